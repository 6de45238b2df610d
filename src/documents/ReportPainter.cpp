/*
 * Converts laid items, measured in millimetres from the sheet corner, to device coordinates and
 * paints them page by page with one QPainter. Both paint overloads settle a page range and call
 * paintPages. paintPages begins the painter, calls newPage between pages but never before the
 * first, and ends the painter; a failure at any of these steps raises ReportError. writePdf sets
 * up a QPdfWriter with zero margins and reuses the device overload.
 */
#include "ReportPainter.h"

#include "ReportTemplate.h"

#include <QPagedPaintDevice>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>

namespace {

class Scale {
public:
    // Dots per millimetre, from 25.4 mm per inch: at 1200 dpi, about 47.24 dots per millimetre.
    explicit Scale(const QPaintDevice& device)
        : m_x(device.logicalDpiX() / 25.4), m_y(device.logicalDpiY() / 25.4) {}
    QRectF rect(const QRectF& mm) const {
        return {mm.left() * m_x, mm.top() * m_y, mm.width() * m_x, mm.height() * m_y};
    }
    QPointF point(const QPointF& mm) const { return {mm.x() * m_x, mm.y() * m_y}; }
    // Pen widths use the horizontal scale only.
    double length(double mm) const { return mm * m_x; }

private:
    double m_x;
    double m_y;
};

void paintPage(QPainter& painter, const Scale& scale, const LaidPage& page) {
    for (const LaidItem& item : page.items) {
        // Each item is drawn between save and restore, so its clip, pen, brush and render hints
        // never reach the next item.
        painter.save();
        switch (item.kind) {
        case LaidItem::Kind::Rectangle:
            // The fill and the outline are independent; an invalid colour skips that part.
            if (item.fill.isValid())
                painter.fillRect(scale.rect(item.rect), item.fill);
            if (item.pen.isValid()) {
                painter.setPen(QPen(item.pen, scale.length(item.penWidth)));
                painter.setBrush(Qt::NoBrush);
                painter.drawRect(scale.rect(item.rect));
            }
            break;
        case LaidItem::Kind::Line:
            painter.setPen(QPen(item.pen, scale.length(item.penWidth)));
            painter.drawLine(scale.point(item.line.p1()), scale.point(item.line.p2()));
            break;
        case LaidItem::Kind::Picture:
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(scale.rect(item.rect), item.image);
            break;
        case LaidItem::Kind::Text:
            if (item.clip.isValid())
                painter.setClipRect(scale.rect(item.clip));
            painter.setFont(item.font);
            painter.setPen(item.color);
            // Plain single-line drawing: no markup, no mnemonics, no wrapping.
            painter.drawText(scale.rect(item.rect),
                             int(item.alignment | Qt::AlignVCenter | Qt::TextSingleLine), item.text);
            break;
        }
        painter.restore();
    }
}

void paintPages(QPagedPaintDevice& device, const PreparedReport& report, int first, int last, int copies) {
    QPainter painter;
    if (!painter.begin(&device))
        throw ReportError(QStringLiteral("Il documento non può essere inviato alla stampa."));
    const Scale scale(device);
    // Only the first page of the whole job skips newPage. Each copy repeats the full range, so
    // copies come out collated.
    bool started = false;
    for (int copy = 0; copy < copies; ++copy) {
        for (int i = first; i <= last; ++i) {
            if (started && !device.newPage())
                throw ReportError(QStringLiteral("La stampa del documento si è interrotta."));
            started = true;
            paintPage(painter, scale, report.pages.at(i));
        }
    }
    if (!painter.end())
        throw ReportError(QStringLiteral("La stampa del documento non è stata completata."));
}

} // namespace

namespace ReportPainter {

void paint(QPrinter& printer, const PreparedReport& report, int fromPage, int toPage, int copies) {
    const int count = int(report.pages.size());
    // With 5 pages, from 2 to 9 gives indexes 1 to 4; from 7 gives first = 4, clamped to the last
    // page. A toPage below fromPage leaves last < first, so nothing prints.
    const int first = fromPage > 0 ? qMin(fromPage, count) - 1 : 0;
    const int last = toPage > 0 ? qMin(toPage, count) - 1 : count - 1;
    if (count == 0 || last < first)
        return;
    printer.setFullPage(true);
    // A copy count of 0 or less still prints once.
    paintPages(printer, report, first, last, qMax(1, copies));
}

void paint(QPagedPaintDevice& device, const PreparedReport& report) {
    if (!report.pages.isEmpty())
        paintPages(device, report, 0, int(report.pages.size()) - 1, 1);
}

void writePdf(const PreparedReport& report, const QString& path) {
    QPdfWriter writer(path);
    writer.setTitle(report.documentName);
    writer.setCreator(QStringLiteral("Velvanta"));
    QPageLayout layout = report.layout;
    // Zero margins put the origin at the sheet corner, as full-page mode does for the printer.
    layout.setMinimumMargins(QMarginsF());
    layout.setMargins(QMarginsF());
    writer.setPageLayout(layout);
    paint(writer, report);
}

} // namespace ReportPainter
