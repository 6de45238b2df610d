// The member export at 1,000 / 10,000 / 100,000 cards: filling the export grid's model against
// decoding the same cards, and writing the export against writing the same bytes to a file in
// one call. Read the figures as ratios within one run. BM_OpenExportScreen reports the memory of
// the screen open on the archive; run it alone (--benchmark_filter=OpenExportScreen) so the
// process peak is its own.
#include "BenchFiles.h"
#include "ExportGridModel.h"
#include "MemberArchive.h"
#include "MemberRecord.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "SpreadsheetDocument.h"
#include "SpreadsheetExport.h"
#include "TfrmExpTiratori.h"
#include "WholeFile.h"

#include <QApplication>
#include <QFile>

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <unistd.h>

#include <fstream>

namespace {

using BenchFiles::folder;

// A folder per size, holding Archivio_Iscritti.pro with that many complete cards.
QString memberFolder(qint64 cards) {
    // Every card gets the same 23 values plus its own name and card number. The values include
    // accented letters and a note with &, < and >, so the export meets such characters on every
    // row.
    return BenchFiles::memberFolder(cards, [](qint64 i) {
        TSchedaIscritto card;
        const std::pair<MemberRecord::Field, QString> values[] = {
            {MemberRecord::DataNasc, u"14/02/1990"_qs},
            {MemberRecord::Cittadinanza, u"Italiana"_qs},
            {MemberRecord::LuogoNasc, u"Forlì"_qs},
            {MemberRecord::Indirizzo, u"Via Roma, 12"_qs},
            {MemberRecord::Citta, u"Città di Castello"_qs},
            {MemberRecord::Cap, u"06012"_qs},
            {MemberRecord::Nazione, u"Italia"_qs},
            {MemberRecord::CodFisc, u"RSSMRA90B54D704X"_qs},
            {MemberRecord::Gruppo, u"58"_qs},
            {MemberRecord::Professione, u"165"_qs},
            {MemberRecord::Studio, u"Salsa, bachata e tango argentino"_qs},
            {MemberRecord::Ente, u"Intermedio"_qs},
            {MemberRecord::Email, u"maria.rossi@example.it"_qs},
            {MemberRecord::Tel, u"0758523456"_qs},
            {MemberRecord::Cel, u"3331234567"_qs},
            {MemberRecord::Quota, u"120,00"_qs},
            {MemberRecord::InizioTes, u"01/09/2025"_qs},
            {MemberRecord::FineTes, u"31/08/2026"_qs},
            {MemberRecord::Armi, u"Bianchi Luca"_qs},
            {MemberRecord::Porto, u"Perugia"_qs},
            {MemberRecord::InizioPor, u"03/07/1988"_qs},
            {MemberRecord::FinePor, u"Via Garibaldi, 4 - Perugia"_qs},
            {MemberRecord::Note, u"Preferisce i corsi serali & il sabato <mattina>."_qs}};
        for (const auto& [field, value] : values)
            card.setValue(field, value);
        card.setValue(MemberRecord::Tiratore, QStringLiteral("Rossi Maria %1").arg(i));
        // The number is zero-padded to six digits: i = 42 gives "T-000042". The largest index here
        // is 99,999, so the width always holds.
        card.setValue(MemberRecord::Tessera, QStringLiteral("T-%1").arg(i, 6, 10, QLatin1Char('0')));
        return card;
    });
}

// What the comparisons are made against: the archive scanned and every card decoded.
void BM_DecodeCards(benchmark::State& state) {
    // This is the baseline for the grid fill: the archive is scanned with every card decoded, and
    // the same items per second are reported.
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    for (auto _ : state) {
        qint64 n = 0;
        // A fresh MemberArchive is built every iteration, so opening the archive is included, as
        // it is in the screen.
        MemberArchive().scan([&](qint64, const TSchedaIscritto& record) {
            n += record.value(MemberRecord::Note).size();
            return true;
        });
        benchmark::DoNotOptimize(n);
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void BM_FillExportGrid(benchmark::State& state) {
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    // The screen is built once outside the loop, so only fill() is timed. Each iteration refills
    // the same model.
    TfrmExpTiratori screen;
    for (auto _ : state) {
        screen.fill();
        benchmark::DoNotOptimize(screen.model()->count());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// The export as the screen runs it: both questions answered, the second with No.
void BM_WriteExport(benchmark::State& state) {
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    TfrmExpTiratori screen;
    screen.fill();
    // The handler answers true on odd calls and false on even ones. Call 1 gives 1 % 2 == 1, Yes;
    // call 2 gives No; call 3 gives Yes again. This pairs up correctly only if each export asks
    // exactly two questions.
    int asked = 0;
    Messages::setHandlerForTesting(
        [&](Messages::Kind, const QString&, const QString&) { return ++asked % 2 == 1; });
    for (auto _ : state)
        SpreadsheetExport::run(&screen, screen.definition(), *screen.model());
    Messages::setHandlerForTesting({});
    // Bytes are taken from the export file's size after the last run, so the size of one export
    // times the iterations.
    state.SetBytesProcessed(state.iterations() *
                            QFileInfo(ProgramFolder::file(u"Archivio_Iscritti.xls"_qs)).size());
}

void BM_WriteSameBytesInOneCall(benchmark::State& state) {
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    TfrmExpTiratori screen;
    screen.fill();
    // The bytes are built once from the same definition and model as the export, so the loop times
    // only the write.
    const QByteArray bytes = SpreadsheetDocument::bytes(screen.definition(), *screen.model());
    // The file has a different name, so it never touches the export's Archivio_Iscritti.xls.
    const QString path = ProgramFolder::file(u"Plain.xls"_qs);
    for (auto _ : state) {
        QFile file(path);
        // Truncate makes every iteration rewrite the file from empty rather than overwrite part of
        // it.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
            state.SkipWithError("write failed");
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The same bytes through the same safe replacement the export uses (temporary file, sync, rename).
void BM_WriteSameBytesWholeFile(benchmark::State& state) {
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    TfrmExpTiratori screen;
    screen.fill();
    const QByteArray bytes = SpreadsheetDocument::bytes(screen.definition(), *screen.model());
    for (auto _ : state)
        WholeFile::write(ProgramFolder::file(u"Plain.xls"_qs), bytes);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

// The second field of /proc/self/statm is resident pages. For example, 25,600 pages of 4,096 bytes
// is 100 MiB. If the file cannot be read, resident stays 0.
double residentMiB() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

void BM_OpenExportScreen(benchmark::State& state) {
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    // This is taken before any screen exists, as the base for rss_open_MiB.
    const double before = residentMiB();
    double open = 0;
    for (auto _ : state) {
        TfrmExpTiratori screen;
        screen.show();
        // Pending events are handled so the shown screen has finished setting up before memory is
        // read.
        QApplication::processEvents();
        open = residentMiB();
    }
    rusage usage{};
    // On Linux, ru_maxrss is in kilobytes, so dividing by 1024 gives MiB. It is the whole
    // process's peak, which is why the header asks for this benchmark to be run alone.
    getrusage(RUSAGE_SELF, &usage);
    state.counters["rss_before_MiB"] = before;
    state.counters["rss_open_MiB"] = open;
    state.counters["peak_rss_MiB"] = double(usage.ru_maxrss) / 1024.0;
}

} // namespace

BENCHMARK(BM_DecodeCards)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FillExportGrid)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteExport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBytesInOneCall)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBytesWholeFile)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
// A single iteration is enough, since memory is measured rather than time.
BENCHMARK(BM_OpenExportScreen)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);

VELVANTA_BENCHMARK_GUI_MAIN()
