// The list printout of 1,000 and 10,000 rows: laid out into pages, and laid out and written as
// a PDF file through the painter the printer uses. Read the time per row (the rate counter)
// across the two sizes: it should stay flat.
#include "BenchFiles.h"
#include "ListPrintout.h"
#include "PrintService.h"
#include "ReportPainter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

QStringList rows(qsizetype count) {
    QStringList list;
    list.reserve(count);
    for (qsizetype i = 0; i < count; ++i)
        list.append(
            QStringLiteral("ROSSI MARIO %1              01/01/2026  31/12/2026  Salsa cubana, bachata")
                .arg(i, 6, 10, QChar(u'0')));
    return list;
}

void run(benchmark::State& state, bool writePdf) {
    const QStringList list = rows(state.range(0));
    QTemporaryDir folder;
    const QString pdf = folder.filePath(QStringLiteral("lista.pdf"));
    qsizetype pages = 0;
    PrintService::setHandlerForTesting([&](PrintService::Request, const PreparedReport& report) {
        pages = report.pages.size();
        if (writePdf)
            ReportPainter::writePdf(report, pdf);
    });
    for (auto _ : state)
        ListPrintout::print(nullptr, QStringLiteral("Riepilogo schede iscritti"), list);
    PrintService::setHandlerForTesting({});
    state.SetItemsProcessed(state.iterations() * state.range(0));
    state.counters["pages"] = double(pages);
}

void BM_ListLayout(benchmark::State& state) {
    run(state, false);
}

void BM_ListLayoutAndPdf(benchmark::State& state) {
    run(state, true);
}

} // namespace

BENCHMARK(BM_ListLayout)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ListLayoutAndPdf)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

VELVANTA_BENCHMARK_GUI_MAIN()
