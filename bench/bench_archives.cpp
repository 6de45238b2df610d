// Scans of the two archive kinds, decoding every card, against a plain block read of the same
// file: member archives of 1,000 / 10,000 / 100,000 cards and a course of 10,000 lessons.
// Read the figures as ratios within one run.
#include "BenchFiles.h"
#include "CourseFile.h"
#include "MemberArchive.h"
#include "MemberRecord.h"
#include "ProgramFolder.h"

#include <benchmark/benchmark.h>

namespace {

using BenchFiles::folder;
using BenchFiles::plainRead;

// Each card has its own name, "Rossi Maria i", but the same other fields, and 200 characters of
// notes give every record a real body. The archive is written once per size and then reused by
// every benchmark at that size in this process.
QString memberFolder(qint64 cards) {
    return BenchFiles::memberFolder(cards, [](qint64 i) {
        TSchedaIscritto card;
        card.setValue(MemberRecord::Tiratore, QStringLiteral("Rossi Maria %1").arg(i));
        card.setValue(MemberRecord::Studio, QStringLiteral("Salsa, bachata e tango argentino"));
        card.setValue(MemberRecord::Cel, QStringLiteral("3331234567"));
        card.setValue(MemberRecord::FineTes, QStringLiteral("31/08/2026"));
        card.setValue(MemberRecord::Note, QString(200, u'n'));
        return card;
    });
}

// The index is ignored, so all the lessons are identical. Their participant text is 20 CRLF-ended
// lines, which makes each lesson noticeably larger than a member card.
QString courseFile(qint64 lessons) {
    return BenchFiles::courseFile(lessons, [](qint64) {
        TSchedaLezione card;
        card.Tipo = QStringLiteral("Sequenze di passi");
        card.Data = QStringLiteral("12/12/2026");
        card.Istruttore = QStringLiteral("Bianchi Luca");
        card.Partecipanti = QStringLiteral("Rossi Maria (cel. 3331234567)\r\n").repeated(20);
        card.Confermata = QStringLiteral("No");
        return card;
    });
}

// This is the yardstick: the archive's bytes are read without decoding. Items are counted as
// cards, so its items per second compare directly with the two scans.
void BM_MemberPlainRead(benchmark::State& state) {
    const QString dir = memberFolder(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(dir + MemberArchive::fileName()));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MemberScanDecodeAll(benchmark::State& state) {
    // The archive is found through ProgramFolder, so the folder for this size must be set before
    // any MemberArchive is built.
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    for (auto _ : state) {
        // The archive is built inside the loop, so opening it is part of every iteration.
        const MemberArchive archive;
        qint64 n = 0;
        // Returning true keeps the scan going to the last card. Adding up the name lengths keeps
        // the decoded cards in use.
        archive.scan([&](qint64, const TSchedaIscritto& card) {
            n += card.value(MemberRecord::Tiratore).size();
            return true;
        });
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_MemberScanTwoFields(benchmark::State& state) {
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    for (auto _ : state) {
        const MemberArchive archive;
        qint64 n = 0;
        // Only two fields are taken from each raw record. The gap to BM_MemberScanDecodeAll is
        // therefore the cost of decoding whole cards.
        archive.scanRecords([&](qint64, const char* record) {
            n += MemberRecord::readField(record, MemberRecord::Tiratore).size() +
                 MemberRecord::readField(record, MemberRecord::FineTes).size();
            return true;
        });
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CoursePlainRead(benchmark::State& state) {
    const QString path = courseFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(path));
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_CourseScanDecodeAll(benchmark::State& state) {
    const QString path = courseFile(state.range(0));
    for (auto _ : state) {
        // CourseFile takes the path directly, so ProgramFolder plays no part here.
        const CourseFile course(path);
        qint64 n = 0;
        course.scan([&](qint64, const TSchedaLezione& card) {
            n += card.Partecipanti.size();
            return true;
        });
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

} // namespace

// Each Arg runs the benchmark once with that card count, readable in the body as state.range(0).
BENCHMARK(BM_MemberPlainRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberScanDecodeAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberScanTwoFields)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// The course benchmarks run only at 10,000 lessons.
BENCHMARK(BM_CoursePlainRead)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CourseScanDecodeAll)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
