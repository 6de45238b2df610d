// Record file scans against a plain read of the same bytes, on synthetic archives of
// 1,000 / 10,000 / 100,000 member-sized records. Compare the two as a ratio within one run.
#include "BenchFiles.h"
#include "RecordFile.h"

#include <QFile>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

using BenchFiles::folder;

// Every record is this many bytes, and the scan is given the same size, so it sees exactly
// `records` whole records.
constexpr int kRecordSize = 3189;

// Builds each size once and reuses it: a file that already exists at the path is returned as it
// is. An empty path means the file could not be created.
QString makeArchive(qint64 records) {
    const QString path = folder().filePath(QStringLiteral("archive_%1.pro").arg(records));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    QByteArray record(kRecordSize, '\0');
    for (qint64 i = 0; i < records; ++i) {
        // Only the first byte differs between records (0 to 49), so the scan's sum depends on
        // every record it visits.
        record[0] = char(i % 50);
        file.write(record);
    }
    return path;
}

void BM_PlainRead(benchmark::State& state) {
    const QString path = makeArchive(state.range(0));
    // One 1 MiB buffer is reused across iterations, so the timing covers reading and not
    // allocation.
    QByteArray block(1 << 20, '\0');
    for (auto _ : state) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            state.SkipWithError("cannot open");
        qint64 sum = 0;
        qint64 n;
        while ((n = file.read(block.data(), block.size())) > 0)
            sum += block[0] + n;
        benchmark::DoNotOptimize(sum);
    }
    // Items are records, so the rate gives the time per record for both benchmarks and all three
    // sizes.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_RecordFileScan(benchmark::State& state) {
    const QString path = makeArchive(state.range(0));
    for (auto _ : state) {
        RecordFile file(path, kRecordSize);
        qint64 sum = 0;
        // The position is not used; returning true keeps the scan going to the last record.
        file.scan([&](qint64, const char* data) {
            sum += data[0];
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

BENCHMARK(BM_PlainRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RecordFileScan)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
