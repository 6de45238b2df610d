/*
 * Builds a three-band report template in code, with a title, a data band holding a single list
 * memo and a footer, then fills it and prints it. print sets the title, a footer with the print
 * date and the long time, and one memo line per row. It then sizes the memo and its band to the
 * line count and passes the prepared report to PrintService. The template is built anew on each
 * call and is freed when print returns.
 */
#include "ListPrintout.h"

#include "Clock.h"
#include "Formats.h"
#include "PrintService.h"
#include "ReportTemplate.h"
#include "ScreenLook.h"

#include <QLocale>

namespace {

// Height of one list line in 1/96 inch, also the distance between lines, so that the text
// object grows by exactly one line per row.
constexpr double kLineUnits = 12.822;
// What the data band adds below the list.
constexpr double kBandExtraUnits = 10;

const QColor kSlateGrey(0x70, 0x80, 0x90);

// The operating system's long time format, without the time zone a bare time cannot show.
QString longTime(const QTime& time) {
    // The 't' characters are removed from the system format, then the format and the result are
    // trimmed: "HH:mm:ss t" becomes "HH:mm:ss".
    QString format = QLocale::system().timeFormat(QLocale::LongFormat);
    format.remove(u't');
    return QLocale::system().toString(time, format.trimmed()).trimmed();
}

std::unique_ptr<ReportTemplate> listTemplate(const QString& title) {
    auto report = std::make_unique<ReportTemplate>(title, QPageSize::A4, QPageLayout::Landscape, 10);
    const QFont banner = ScreenLook::font(QStringLiteral("Verdana"), 9, true);

    report->addBand(QStringLiteral("Titolo"), 8);
    ReportObject& heading =
        report->addMemo(QStringLiteral("Titolo"), QStringLiteral("txtTitolo"), QRectF(2, 1, 273, 5), banner);
    heading.background = kSlateGrey;
    heading.color = Qt::white;
    heading.alignment = Qt::AlignCenter;

    // The data band and the list memo start at height 0; print() sets both from the number of
    // rows.
    report->addBand(QStringLiteral("MasterData"), 0, true);
    ReportObject& list = report->addMemo(QStringLiteral("MasterData"), QStringLiteral("txtRiepilogo"),
                                         QRectF(3, 0, 273, 0), ScreenLook::listFont(8));
    // The line pitch is converted from 1/96-inch units to millimetres by dividing by kUnitsPerMm.
    list.lineHeight = kLineUnits / ReportTemplate::kUnitsPerMm;

    report->addBand(QStringLiteral("Pie"), 8);
    ReportObject& footer =
        report->addMemo(QStringLiteral("Pie"), QStringLiteral("txtPagina"), QRectF(3, 2, 272, 5),
                        ScreenLook::font(QStringLiteral("Verdana"), 8, true));
    footer.background = kSlateGrey;
    footer.color = Qt::white;
    footer.alignment = Qt::AlignCenter;
    return report;
}

} // namespace

namespace ListPrintout {

void print(QWidget* parent, const QString& title, const QStringList& rows) {
    const auto report = listTemplate(title);
    report->memo(QStringLiteral("txtTitolo")).setText(title);
    const QDateTime now = Clock::now();
    report->memo(QStringLiteral("txtPagina"))
        .setText(QStringLiteral("Stampa eseguita in data ") + Formats::date(now.date()) +
                 QStringLiteral(" alle ore ") + longTime(now.time()));
    ReportObject& list = report->memo(QStringLiteral("txtRiepilogo"));
    // The lines are cleared first, so the memo holds exactly the given rows, in order.
    list.clearLines();
    for (const QString& row : rows)
        list.appendLine(row);
    // For 40 rows: 40 × 12.822 = 512.88 units for the memo and 522.88 for the band, which also
    // gets kBandExtraUnits.
    const double listUnits = double(list.lines.size()) * kLineUnits;
    list.setHeightUnits(listUnits);
    report->band(QStringLiteral("MasterData")).setHeightUnits(listUnits + kBandExtraUnits);
    PrintService::print(parent, report->prepare());
}

} // namespace ListPrintout
