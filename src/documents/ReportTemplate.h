#pragma once

#include "PreparedReport.h"

#include <QColor>
#include <QFont>
#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QStringList>

#include <memory>
#include <stdexcept>
#include <vector>

// An engine failure: a missing object, an object of another kind than asked for, a layout error.
class ReportError : public std::runtime_error {
public:
    explicit ReportError(const QString& text) : std::runtime_error(text.toStdString()) {}
    QString text() const { return QString::fromStdString(what()); }
};

// One object of a template. Every length is in millimetres; an object's rectangle is relative to
// the band that holds it, a band's own rectangle spans the printable width at the band's height.
struct ReportObject {
    enum class Kind { Band, Memo, Picture, Rectangle, Line };

    Kind kind = Kind::Memo;
    QString name;
    QString band; // the band holding the object; empty for a band
    QRectF rect;

    // Band: printed once, in the order bands were added; one allowed to split continues on the
    // next page when it does not fit on the current one.
    bool canSplit = false;

    // Memo: the text as lines, printed literally.
    QStringList lines;
    QFont font;
    QColor color = Qt::black;
    QColor background;  // invalid: transparent
    bool frame = false; // a thin black outline around the rectangle
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignTop;
    bool wordWrap = false;
    bool clip = true;      // nothing is printed outside the rectangle
    double inset = 0;      // where the text starts inside the left and right edges
    double lineHeight = 0; // distance between lines; 0: the font's own line spacing

    // Picture: scaled to fit the rectangle, proportions kept, centred.
    QImage image;

    // Rectangle: filled with `fill` (invalid: not filled), outlined with `pen` (invalid: no
    // outline). Line: from the rectangle's top left to its bottom right corner.
    QColor fill;
    QColor pen;
    double penWidth = 0.2;

    // Text operations of a memo. A text with line breaks (CR LF, LF or CR) becomes several lines.
    void setText(const QString& text);
    void clearLines();
    void appendLine(const QString& line);
    // Height in 1/96 inch, the unit callers size memos and bands in.
    void setHeightUnits(double units);
    void setPicture(const QImage& picture);
};

// A page template: page size, orientation and margins, the bands stacked down the page and the
// named objects on them. prepare() lays it out into pages of positioned items.
class ReportTemplate {
public:
    static constexpr double kUnitsPerMm = 96.0 / 25.4;

    ReportTemplate(const QString& documentName, QPageSize::PageSizeId size,
                   QPageLayout::Orientation orientation, double marginMm);
    ReportTemplate(const ReportTemplate&) = delete;
    ReportTemplate& operator=(const ReportTemplate&) = delete;

    QString documentName() const { return m_documentName; }
    // The printable area inside the margins, in the current orientation.
    QSizeF areaSize() const;

    // Building: a band spans the printable width; objects are placed in a band.
    ReportObject& addBand(const QString& name, double heightMm, bool canSplit = false);
    ReportObject& addMemo(const QString& band, const QString& name, const QRectF& rect, const QFont& font,
                          const QString& text = {});
    ReportObject& addPicture(const QString& band, const QString& name, const QRectF& rect);
    ReportObject& addRectangle(const QString& band, const QRectF& rect, const QColor& fill,
                               const QColor& pen = {});
    ReportObject& addLine(const QString& band, const QPointF& from, const QPointF& to);

    // Finding: a missing name or an object of another kind raises ReportError.
    ReportObject& memo(const QString& name);
    ReportObject& picture(const QString& name);
    ReportObject& band(const QString& name);

    void setFirstPageOrientation(QPageLayout::Orientation orientation);

    // Lays the template out into pages, discarding what an earlier call prepared.
    const PreparedReport& prepare();
    const PreparedReport& prepared() const { return m_prepared; }

private:
    ReportObject& find(const QString& name, ReportObject::Kind kind);
    ReportObject& add(const QString& band, ReportObject object);

    QString m_documentName;
    QPageSize m_size;
    QPageLayout::Orientation m_orientation;
    double m_margin;
    std::vector<std::unique_ptr<ReportObject>> m_objects;
    PreparedReport m_prepared;
};
