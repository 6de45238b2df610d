#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPageLayout>
#include <QRectF>
#include <QString>

// A laid-out report: plain data that tests inspect and the painter draws. Rectangles are in
// millimetres from the top-left corner of the sheet.
struct LaidItem {
    enum class Kind { Text, Picture, Rectangle, Line };

    Kind kind = Kind::Text;
    QString name; // the template object it comes from; empty for unnamed shapes
    QRectF rect;

    // Text: one printed line, drawn in `rect` with the horizontal alignment, vertically centred,
    // cut at `clip` when that is valid.
    QString text;
    QFont font;
    QColor color;
    Qt::Alignment alignment = Qt::AlignLeft;
    QRectF clip;

    // Picture: drawn to fill `rect` (already fitted to keep its proportions).
    QImage image;

    // Rectangle: fill and outline (either may be invalid). Line: `line`.
    QColor fill;
    QColor pen;
    double penWidth = 0;
    QLineF line;
};

struct LaidPage {
    QList<LaidItem> items;
};

struct PreparedReport {
    QString documentName;
    QPageLayout layout; // page size and orientation; the items carry the margins
    QList<LaidPage> pages;

    // The texts of the items named `name`, page by page, in printing order.
    QStringList texts(const QString& name) const;
    // The first item of that name and kind on any page, or nullptr.
    const LaidItem* find(const QString& name, LaidItem::Kind kind = LaidItem::Kind::Text) const;
};
