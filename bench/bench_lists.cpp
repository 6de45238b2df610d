// The search and summary lists against a plain block read of the same file: the member search
// listing every card (rows built, sorted, list filled), with a filter matching 1 % of the cards,
// the double-click lookup, and the same for a course of 10,000 lessons. Read the figures as
// ratios within one run; list_MB is the memory the filled list holds.
#include "BenchFiles.h"
#include "CourseFile.h"
#include "LessonRecord.h"
#include "MemberRecord.h"
#include "ProgramFolder.h"
#include "TfrmCorsi.h"
#include "TfrmTrovaLezioni.h"
#include "TfrmTrovaTiratori.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <benchmark/benchmark.h>
#include <malloc.h>

namespace {

using BenchFiles::folder;
using BenchFiles::plainRead;

// One card in a hundred is a "Bianchi"; the rest are "Rossi", each name different.
QString memberFolder(qint64 cards) {
    // Cards with i % 100 == 0 are Bianchi: 10 of 1,000. Because 7919 shares no factor with 1,000,
    // 10,000 or 100,000, (i × 7919) % cards runs over every number once but out of file order, so
    // sorting has real work. For example, i = 1 with 1,000 cards gives 919.
    return BenchFiles::memberFolder(cards, [cards](qint64 i) {
        TSchedaIscritto card;
        const QString surname = i % 100 == 0 ? QStringLiteral("Bianchi") : QStringLiteral("Rossi");
        card.setValue(MemberRecord::Tiratore,
                      QStringLiteral("%1 Maria %2").arg(surname).arg((i * 7919) % cards));
        card.setValue(MemberRecord::Studio, QStringLiteral("Salsa, bachata e tango argentino"));
        card.setValue(MemberRecord::Tel, QStringLiteral("06 1234567"));
        card.setValue(MemberRecord::Cel, QStringLiteral("333 %1").arg(i));
        card.setValue(MemberRecord::Tessera, QStringLiteral("T-%1").arg(i));
        card.setValue(MemberRecord::FineTes, QStringLiteral("31/08/2026"));
        card.setValue(MemberRecord::Quota, QStringLiteral("120,00"));
        card.setValue(MemberRecord::Note, QString(200, u'n'));
        return card;
    });
}

QString courseFile(qint64 lessons) {
    // This uses the same scheme as the members: each Tipo is different and out of order, and one
    // lesson in a hundred has Bianchi as instructor.
    return BenchFiles::courseFile(lessons, [lessons](qint64 i) {
        TSchedaLezione card;
        card.Data = QStringLiteral("12/12/2026");
        card.OraInizio = QStringLiteral("20:00");
        card.OraFine = QStringLiteral("21:30");
        card.Partecipanti = QStringLiteral("Rossi Maria (cel. 3331234567)\r\n").repeated(20);
        card.Confermata = QStringLiteral("No");
        card.Tipo = QStringLiteral("Sequenze di passi %1").arg((i * 7919) % lessons);
        card.Istruttore = i % 100 == 0 ? QStringLiteral("Bianchi Luca") : QStringLiteral("Verdi Ugo");
        card.Totale = QString::number(i % 30);
        return card;
    });
}

// Bytes the allocator has handed out and not yet taken back.
double heapInUse() {
    // These are the glibc counters: uordblks is bytes in allocated heap chunks, and hblkhd is
    // bytes in blocks mapped separately. Their sum covers both kinds of allocation.
    const struct mallinfo2 info = mallinfo2();
    return double(info.uordblks + info.hblkhd);
}

// Unlike bench_archives, no items are reported; the figures are read as times.
void BM_MemberPlainRead(benchmark::State& state) {
    const QString dir = memberFolder(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(dir + MemberArchive::fileName()));
}

// "Cerca" with `filter` in the name box, on a fresh screen each time.
void memberSearch(benchmark::State& state, const QString& filter) {
    // Only the click is timed. Building the screen, setting the filter, reading the rows and
    // destroying the screen all happen while timing is paused. The heap is measured while the
    // screen is still alive, so list_MB is what the filled list holds. It is overwritten each
    // iteration, so the last one is reported.
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<TfrmTrovaTiratori>();
        screen->txtTiratore->setText(filter);
        const double before = heapInUse();
        state.ResumeTiming();
        screen->btnCerca->click();
        state.PauseTiming();
        rows = screen->rows().size();
        state.counters["list_MB"] = (heapInUse() - before) / (1024.0 * 1024.0);
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void BM_MemberSearchAll(benchmark::State& state) {
    // An empty filter lists every card.
    memberSearch(state, {});
}

void BM_MemberSearchOnePercent(benchmark::State& state) {
    // Lower-case text is given against names written "Bianchi", the one card in a hundred.
    memberSearch(state, QStringLiteral("bianchi"));
}

void BM_MemberLookup(benchmark::State& state) {
    ProgramFolder::setPathForTesting(memberFolder(state.range(0)));
    TfrmTrovaTiratori screen;
    // Card 0 is "Bianchi Maria 0", because (0 × 7919) % cards = 0, so the search yields a row to
    // look up. If no row came back, value(0) would give an empty string.
    screen.txtTiratore->setText(QStringLiteral("bianchi maria 0"));
    screen.btnCerca->click();
    const QString row = screen.rows().value(0);
    for (auto _ : state)
        screen.lookUp(row);
}

void BM_CoursePlainRead(benchmark::State& state) {
    const QString path = courseFile(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(plainRead(path));
}

// A single static editor is shared by every lesson benchmark. Each call only sets its file label
// to the course path, which the search screens then take from courseFilePath().
TfrmCorsi& lessonEditor(const QString& path) {
    static TfrmCorsi editor;
    editor.lblFile->setText(path);
    return editor;
}

void lessonSearch(benchmark::State& state, const QString& filter) {
    TfrmCorsi& editor = lessonEditor(courseFile(state.range(0)));
    qint64 rows = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto screen = std::make_unique<TfrmTrovaLezioni>(&editor, editor.courseFilePath());
        screen->txtIstruttore->setText(filter);
        state.ResumeTiming();
        screen->btnCerca->click();
        state.PauseTiming();
        rows = screen->rows().size();
        screen.reset();
        state.ResumeTiming();
    }
    state.counters["rows"] = double(rows);
}

void BM_LessonSearchAll(benchmark::State& state) {
    lessonSearch(state, {});
}

void BM_LessonSearchOnePercent(benchmark::State& state) {
    lessonSearch(state, QStringLiteral("bianchi"));
}

void BM_LessonLookup(benchmark::State& state) {
    TfrmCorsi& editor = lessonEditor(courseFile(state.range(0)));
    TfrmTrovaLezioni screen(&editor, editor.courseFilePath());
    // This matches the lessons with i % 100 == 0, so the first row exists for the lookup.
    screen.txtIstruttore->setText(QStringLiteral("bianchi"));
    screen.btnCerca->click();
    const QString row = screen.rows().value(0);
    for (auto _ : state)
        screen.lookUp(row);
}

} // namespace

// The benchmarks are registered in this order, and by default Google Benchmark runs them in that
// order.
BENCHMARK(BM_MemberPlainRead)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberSearchAll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberSearchOnePercent)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MemberLookup)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CoursePlainRead)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LessonSearchAll)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LessonSearchOnePercent)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LessonLookup)->Arg(10000)->Unit(benchmark::kMillisecond);

VELVANTA_BENCHMARK_GUI_MAIN()
