/*
 * Turns a template of bands and objects into pages of positioned items, all lengths in
 * millimetres. prepare() takes the bands in the order they were added. For each band, layOutBand()
 * turns its memos, pictures, rectangles and lines into items relative to the band's corner, and
 * BandItems sorts them by top with the rectangles kept apart. prepare() then stacks the bands down
 * the printable area: a band that may not split moves whole to a new page, and one that may split
 * is cut above the first item that would cross the page end. Text is measured against a private
 * 1200 dpi image. Each prepare() replaces m_prepared, which texts() and find() search by name.
 */
#include "ReportTemplate.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QTextLayout>

#include <algorithm>

namespace {

// Texts are measured at a fine resolution of their own, so layout does not depend on the screen.
constexpr double kMeasureDpi = 1200;
// Pictures keep at most this resolution at their printed size; a camera's photo stays sharp and
// the document stays small.
constexpr double kPictureDpi = 300;
// Tolerance for comparing lengths, so that rounding in sums of line heights does not push an item
// over a page end or a box edge.
constexpr double kEpsilon = 1e-6;
// Used as the lower end of a part that runs to the band's end, beyond any real band height.
constexpr double kWhole = 1e9;

// A 1x1 image whose dots per metre give kMeasureDpi; QFontMetricsF and QTextLayout take their
// resolution from it. It is built once, on the first call.
const QImage& measureDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        // 1200 / 0.0254 is about 47244 dots per metre.
        const int dotsPerMeter = qRound(kMeasureDpi / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

double toMm(double dots) {
    return dots * 25.4 / kMeasureDpi;
}
double toDots(double mm) {
    return mm * kMeasureDpi / 25.4;
}

// A positive lineHeight wins; otherwise the font's spacing at 1200 dpi is converted, e.g. 200 dots
// give 200 * 25.4 / 1200 = 4.23 mm.
double lineHeight(const ReportObject& memo) {
    if (memo.lineHeight > 0)
        return memo.lineHeight;
    return toMm(QFontMetricsF(memo.font, &measureDevice()).lineSpacing());
}

// Only trailing whitespace goes; a wrapped line from QTextLayout includes the blank it broke at,
// which would otherwise stay at its end.
QString withoutTrailingBlanks(QString text) {
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    text.truncate(end);
    return text;
}

// The printed lines of a memo: its own lines, or, with word wrap, each broken to the width.
QStringList printedLines(const ReportObject& memo) {
    // Without word wrap every stored line prints as one line, however wide it is.
    if (!memo.wordWrap)
        return memo.lines;
    QStringList printed;
    // The width inside both insets, never negative: a 50 mm box with a 2 mm inset gives 46 mm,
    // about 2173 dots.
    const double width = toDots(std::max(0.0, memo.rect.width() - 2 * memo.inset));
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    for (const QString& paragraph : memo.lines) {
        // An empty paragraph still takes one line, so blank lines keep their space.
        if (paragraph.isEmpty()) {
            printed.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, memo.font, &measureDevice());
        layout.setTextOption(option);
        layout.beginLayout();
        // Each createLine() takes the next piece of the paragraph, and setLineWidth() decides
        // where it ends; an invalid line means the text is used up.
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            printed.append(withoutTrailingBlanks(paragraph.mid(line.textStart(), line.textLength())));
        }
        layout.endLayout();
    }
    return printed;
}

void layOutMemo(const ReportObject& memo, QList<LaidItem>& out) {
    // The box comes before the text items, so it lies under them.
    if (memo.background.isValid() || memo.frame) {
        LaidItem box;
        box.kind = LaidItem::Kind::Rectangle;
        box.name = memo.name;
        box.rect = memo.rect;
        box.fill = memo.background;
        box.pen = memo.frame ? QColor(Qt::black) : QColor();
        box.penWidth = memo.frame ? 0.2 : 0;
        out.append(box);
    }
    const QStringList lines = printedLines(memo);
    if (lines.isEmpty())
        return;
    const double pitch = lineHeight(memo);
    // Example: 3 lines at 5 mm make a 15 mm block.
    const double block = pitch * lines.size();
    double top = memo.rect.top();
    // A clipped text taller than its box starts at the top, so that its first lines show.
    if (block <= memo.rect.height() + kEpsilon || !memo.clip) {
        if (memo.alignment & Qt::AlignVCenter)
            top += (memo.rect.height() - block) / 2;
        else if (memo.alignment & Qt::AlignBottom)
            top += memo.rect.height() - block;
    }
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QRectF place(memo.rect.left() + memo.inset, top + pitch * double(i),
                           memo.rect.width() - 2 * memo.inset, pitch);
        // The first line always prints, cut by the box if it must; later lines only whole.
        if (memo.clip && i > 0 && place.bottom() > memo.rect.bottom() + kEpsilon)
            break;
        // An empty line keeps its place in the pitch but yields no item.
        if (lines.at(i).isEmpty())
            continue;
        LaidItem text;
        text.kind = LaidItem::Kind::Text;
        text.name = memo.name;
        text.rect = place;
        text.text = lines.at(i);
        text.font = memo.font;
        text.color = memo.color;
        // Only the horizontal flags are kept, since each line's rectangle already fixes its
        // vertical place.
        text.alignment = memo.alignment & Qt::AlignHorizontal_Mask;
        if (memo.clip)
            text.clip = memo.rect;
        out.append(text);
    }
}

void layOutPicture(const ReportObject& picture, QList<LaidItem>& out) {
    // A picture without an image or with an empty box lays out to nothing.
    if (picture.image.isNull() || picture.rect.isEmpty())
        return;
    // Example: a 4000x3000 image in a 60x60 mm box fits to 60x45 mm.
    const QSizeF fitted = QSizeF(picture.image.size()).scaled(picture.rect.size(), Qt::KeepAspectRatio);
    LaidItem item;
    item.kind = LaidItem::Kind::Picture;
    item.name = picture.name;
    item.rect = QRectF(picture.rect.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
    // The pixel limit at kPictureDpi: 60 / 25.4 * 300 rounds up to 709 and 45 mm to 532, so the
    // 4000x3000 image is scaled down within 709x532. Smaller images are used unscaled.
    const QSize most(qCeil(fitted.width() / 25.4 * kPictureDpi), qCeil(fitted.height() / 25.4 * kPictureDpi));
    item.image = picture.image.width() > most.width() || picture.image.height() > most.height()
                     ? picture.image.scaled(most, Qt::KeepAspectRatio, Qt::SmoothTransformation)
                     : picture.image;
    // A null image after scaling is raised as a ReportError that names the picture, instead of
    // printing nothing.
    if (item.image.isNull())
        throw ReportError(QStringLiteral("L'immagine %1 non può essere stampata.").arg(picture.name));
    out.append(item);
}

// The items of one band, relative to the band's top-left corner.
QList<LaidItem> layOutBand(const QString& band, const std::vector<std::unique_ptr<ReportObject>>& objects) {
    QList<LaidItem> items;
    // Every call scans all objects, so the items of a band keep the order in which their objects
    // were added.
    for (const auto& object : objects) {
        if (object->band != band)
            continue;
        switch (object->kind) {
        case ReportObject::Kind::Memo:
            layOutMemo(*object, items);
            break;
        case ReportObject::Kind::Picture:
            layOutPicture(*object, items);
            break;
        case ReportObject::Kind::Rectangle: {
            LaidItem shape;
            shape.kind = LaidItem::Kind::Rectangle;
            shape.name = object->name;
            shape.rect = object->rect;
            shape.fill = object->fill;
            shape.pen = object->pen;
            shape.penWidth = object->penWidth;
            items.append(shape);
            break;
        }
        case ReportObject::Kind::Line: {
            LaidItem line;
            line.kind = LaidItem::Kind::Line;
            line.name = object->name;
            // The endpoints keep the direction given to addLine(); the normalized rectangle gives
            // the top that sorting and cutting use.
            line.line = QLineF(object->rect.topLeft(), object->rect.bottomRight());
            line.rect = object->rect.normalized();
            // A line with an invalid pen is drawn black.
            line.pen = object->pen.isValid() ? object->pen : QColor(Qt::black);
            line.penWidth = object->penWidth;
            items.append(line);
            break;
        }
        // Bands themselves produce no items.
        case ReportObject::Kind::Band:
            break;
        }
    }
    return items;
}

void moveBy(LaidItem& item, double dx, double dy) {
    item.rect.translate(dx, dy);
    if (item.clip.isValid())
        item.clip.translate(dx, dy);
    item.line.translate(dx, dy);
}

// The items of one band in order of their tops, with the rectangles apart: a rectangle is cut
// at page ends, every other item prints whole on the page where its top falls.
struct BandItems {
    QList<LaidItem> items;      // not rectangles, by top
    QList<LaidItem> rectangles; // few: backgrounds and shapes

    explicit BandItems(QList<LaidItem> all) {
        items.reserve(all.size());
        for (LaidItem& item : all)
            (item.kind == LaidItem::Kind::Rectangle ? rectangles : items).append(std::move(item));
        // The lines of a single text come in order already; sorting them anyway would cost more
        // per row the longer the list.
        const auto byTop = [](const LaidItem& a, const LaidItem& b) { return a.rect.top() < b.rect.top(); };
        // stable_sort keeps items with equal tops in their added order.
        if (!std::is_sorted(items.begin(), items.end(), byTop))
            std::stable_sort(items.begin(), items.end(), byTop);
    }

    // The first item whose top is at or below `y`.
    qsizetype firstFrom(double y) const {
        // The sort in the constructor makes lower_bound valid. The tolerance lets an item whose
        // top lies a hair above `y` still count as starting at `y`.
        return std::lower_bound(items.begin(), items.end(), y - kEpsilon,
                                [](const LaidItem& item, double top) { return item.rect.top() < top; }) -
               items.begin();
    }

    // Where the band is cut when only the part from `from` to `from + room` fits: above the
    // first item that would cross the cut (at `from` itself when the first item does not fit).
    double cutOf(double from, double room) const {
        // Example: from 0 with 100 mm of room, an item from 95 to 105 moves the cut to 95, and the
        // item goes whole to the next page.
        double cut = from + room;
        for (qsizetype i = firstFrom(from); i < items.size() && items.at(i).rect.top() < cut - kEpsilon;
             ++i) {
            const QRectF& r = items.at(i).rect;
            if (r.bottom() > cut + kEpsilon)
                cut = r.top();
        }
        return cut;
    }

    // The part from `from` to `to`, moved so that `from` lands at (`left`, `top`).
    void place(double from, double to, double left, double top, LaidPage& page) const {
        // Band coordinates become page coordinates: the part's `from` lands at `top`.
        const double dy = top - from;
        for (const LaidItem& item : rectangles) {
            const double a = std::max(item.rect.top(), from);
            const double b = std::min(item.rect.bottom(), to);
            // A rectangle is skipped when it lies wholly outside the part, or when it only touches
            // the part at an edge while having a height of its own. Example: a rectangle from 80
            // to 130 prints as 80–100 in part 0–100 and as 100–130 in the next part.
            if (b < a - kEpsilon || (b - a < kEpsilon && item.rect.height() > kEpsilon))
                continue;
            LaidItem placed = item;
            placed.rect.setTop(a);
            placed.rect.setBottom(b);
            moveBy(placed, left, dy);
            page.items.append(placed);
        }
        // An item whose top falls inside the part prints whole, even when it reaches past `to`.
        for (qsizetype i = firstFrom(from); i < items.size() && items.at(i).rect.top() < to - kEpsilon; ++i) {
            LaidItem placed = items.at(i);
            if (placed.clip.isValid())
                placed.clip =
                    placed.clip.intersected(QRectF(placed.clip.left(), from, placed.clip.width(), to - from));
            moveBy(placed, left, dy);
            page.items.append(placed);
        }
    }
};

} // namespace

// ---- ReportObject ---------------------------------------------------------------------------

void ReportObject::setText(const QString& text) {
    // The two-character pairs come first in the pattern, so CR LF counts as one break, not two.
    // Empty text gives no lines instead of one empty line.
    static const QRegularExpression breaks(QStringLiteral("\r\n|\n\r|\n|\r"));
    lines = text.isEmpty() ? QStringList() : text.split(breaks);
}

void ReportObject::clearLines() {
    lines.clear();
}

void ReportObject::appendLine(const QString& line) {
    lines.append(line);
}

// 96 units are one inch: 96 / (96 / 25.4) = 25.4 mm.
void ReportObject::setHeightUnits(double units) {
    rect.setHeight(units / ReportTemplate::kUnitsPerMm);
}

void ReportObject::setPicture(const QImage& picture) {
    image = picture;
}

// ---- ReportTemplate -------------------------------------------------------------------------

ReportTemplate::ReportTemplate(const QString& documentName, QPageSize::PageSizeId size,
                               QPageLayout::Orientation orientation, double marginMm)
    : m_documentName(documentName), m_size(size), m_orientation(orientation), m_margin(marginMm) {}

QSizeF ReportTemplate::areaSize() const {
    // Example: A4 is 210x297 mm; with 10 mm margins the area is 190x277, or 277x190 in landscape.
    QSizeF sheet = m_size.size(QPageSize::Millimeter);
    if (m_orientation == QPageLayout::Landscape)
        sheet.transpose();
    return {sheet.width() - 2 * m_margin, sheet.height() - 2 * m_margin};
}

ReportObject& ReportTemplate::add(const QString& band, ReportObject object) {
    // A named band must already exist as a band, or find() raises ReportError. An empty name puts
    // the object at top level, as addBand() does. Objects are held by unique_ptr, so the returned
    // reference stays valid as more are added.
    if (!band.isEmpty())
        find(band, ReportObject::Kind::Band);
    object.band = band;
    m_objects.push_back(std::make_unique<ReportObject>(std::move(object)));
    return *m_objects.back();
}

ReportObject& ReportTemplate::addBand(const QString& name, double heightMm, bool canSplit) {
    ReportObject band;
    band.kind = ReportObject::Kind::Band;
    band.name = name;
    // The width is the printable width at the time of the call; setFirstPageOrientation() refits
    // it later.
    band.rect = QRectF(0, 0, areaSize().width(), heightMm);
    band.canSplit = canSplit;
    return add({}, std::move(band));
}

ReportObject& ReportTemplate::addMemo(const QString& band, const QString& name, const QRectF& rect,
                                      const QFont& font, const QString& text) {
    ReportObject memo;
    memo.kind = ReportObject::Kind::Memo;
    memo.name = name;
    memo.rect = rect;
    memo.font = font;
    memo.setText(text);
    return add(band, std::move(memo));
}

// The picture starts without an image; setPicture() gives it one, and until then it lays out to
// nothing.
ReportObject& ReportTemplate::addPicture(const QString& band, const QString& name, const QRectF& rect) {
    ReportObject picture;
    picture.kind = ReportObject::Kind::Picture;
    picture.name = name;
    picture.rect = rect;
    return add(band, std::move(picture));
}

ReportObject& ReportTemplate::addRectangle(const QString& band, const QRectF& rect, const QColor& fill,
                                           const QColor& pen) {
    ReportObject shape;
    shape.kind = ReportObject::Kind::Rectangle;
    shape.rect = rect;
    shape.fill = fill;
    shape.pen = pen;
    return add(band, std::move(shape));
}

ReportObject& ReportTemplate::addLine(const QString& band, const QPointF& from, const QPointF& to) {
    ReportObject line;
    line.kind = ReportObject::Kind::Line;
    // The rectangle may have a negative width or height; layOutBand() reads its corners back as
    // the endpoints.
    line.rect = QRectF(from, to);
    line.pen = Qt::black;
    return add(band, std::move(line));
}

ReportObject& ReportTemplate::find(const QString& name, ReportObject::Kind kind) {
    for (const auto& object : m_objects) {
        // An empty name never matches, so unnamed rectangles and lines cannot be found. The first
        // object with the name decides: if its kind differs, find() raises ReportError without
        // looking further.
        if (object->name != name || name.isEmpty())
            continue;
        if (object->kind != kind)
            throw ReportError(
                QStringLiteral("L'oggetto %1 del modello di stampa non è del tipo atteso.").arg(name));
        return *object;
    }
    throw ReportError(QStringLiteral("Il modello di stampa non contiene l'oggetto %1.").arg(name));
}

ReportObject& ReportTemplate::memo(const QString& name) {
    return find(name, ReportObject::Kind::Memo);
}

ReportObject& ReportTemplate::picture(const QString& name) {
    return find(name, ReportObject::Kind::Picture);
}

ReportObject& ReportTemplate::band(const QString& name) {
    return find(name, ReportObject::Kind::Band);
}

void ReportTemplate::setFirstPageOrientation(QPageLayout::Orientation orientation) {
    if (orientation == m_orientation)
        return;
    m_orientation = orientation;
    // Only band widths follow the new printable width; the objects inside the bands keep their
    // rectangles.
    for (const auto& object : m_objects)
        if (object->kind == ReportObject::Kind::Band)
            object->rect.setWidth(areaSize().width());
}

const PreparedReport& ReportTemplate::prepare() {
    // The area is empty when the margins take half the sheet or more; nothing is laid out then.
    if (areaSize().width() <= kEpsilon || areaSize().height() <= kEpsilon)
        throw ReportError(
            QStringLiteral("I margini del modello di stampa non lasciano spazio sulla pagina."));
    // Reset, so that items from an earlier call do not mix with the new ones.
    m_prepared = PreparedReport();
    m_prepared.documentName = m_documentName;
    m_prepared.layout = QPageLayout(m_size, m_orientation, QMarginsF(m_margin, m_margin, m_margin, m_margin),
                                    QPageLayout::Millimeter);
    const double left = m_margin;
    const double top = m_margin;
    const double bottom = m_margin + areaSize().height();

    // Layout starts with one empty page. `y` is the next free position, measured from the top of
    // the sheet, margin included.
    QList<LaidPage> pages(1);
    double y = top;
    for (const auto& band : m_objects) {
        if (band->kind != ReportObject::Kind::Band)
            continue;
        const BandItems items(layOutBand(band->name, m_objects));
        const double height = band->rect.height();
        if (!band->canSplit) {
            // Example: with the bottom at 287 and `y` at 270, a 30 mm band moves to a new page at
            // 10. On an empty page it stays, even when taller than the area.
            if (y + height > bottom + kEpsilon && y > top + kEpsilon) {
                pages.append(LaidPage());
                y = top;
            }
            // A band that does not split prints whole, even what reaches below its height.
            items.place(0, kWhole, left, y, pages.last());
            y += height;
            continue;
        }
        double from = 0;
        // Example: at `y` 250 with 37 mm of room, a 100 mm band cut at 30 prints 0–30 there, then
        // 30–100 from 10 on the next page, leaving `y` at 80.
        while (y + (height - from) > bottom + kEpsilon) {
            const double room = bottom - y;
            // A page with no room left gives a cut at `from`, which means that nothing fits.
            double cut = room > kEpsilon ? items.cutOf(from, room) : from;
            if (cut <= from + kEpsilon) {
                if (y > top + kEpsilon) { // nothing fits below what is on this page: go on to the next
                    pages.append(LaidPage());
                    y = top;
                    continue;
                }
                // On an empty page the cut is forced, so the loop always advances.
                cut = from + room; // taller than a whole page: cut where the page ends
            }
            items.place(from, cut, left, y, pages.last());
            pages.append(LaidPage());
            y = top;
            from = cut;
        }
        // The rest is placed to kWhole, so items reaching below the band's height still print.
        items.place(from, kWhole, left, y, pages.last());
        y += height - from;
    }
    // The returned reference stays valid until the next prepare().
    m_prepared.pages = pages;
    return m_prepared;
}

// ---- PreparedReport ---------------------------------------------------------------------------

QStringList PreparedReport::texts(const QString& name) const {
    // A memo's lines in page order, and within a page in line order, across every page.
    QStringList found;
    for (const LaidPage& page : pages)
        for (const LaidItem& item : page.items)
            if (item.kind == LaidItem::Kind::Text && item.name == name)
                found.append(item.text);
    return found;
}

// The first item with the name and kind. The pointer points into `pages` and holds only until the
// next prepare(); without a match it is nullptr.
const LaidItem* PreparedReport::find(const QString& name, LaidItem::Kind kind) const {
    for (const LaidPage& page : pages)
        for (const LaidItem& item : page.items)
            if (item.kind == kind && item.name == name)
                return &item;
    return nullptr;
}
