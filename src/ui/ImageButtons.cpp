/*
 * Builds the screens' image buttons and picture labels from SVG artwork in the Qt resources, found
 * through artPath from a name such as folder/picture. The button overloads build on one another:
 * the square one calls the placed one with a rectangle at the origin and then pins its size.
 * captionedButton starts from a 64-pixel square, then resizes it to 130 by 80 with a 48-pixel icon
 * and the caption below.
 */
#include "ImageButtons.h"

#include "ClickableLabel.h"

#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QSvgRenderer>
#include <QToolButton>

namespace {

QString artPath(const QString& art) {
    return QStringLiteral(":/art/%1.svg").arg(art);
}

void setPicture(QLabel* label, const QString& objectName, const QString& art, int side) {
    label->setObjectName(objectName);
    // QIcon renders the SVG straight at side by side pixels, so the picture is drawn sharp at that
    // size rather than scaled from another bitmap.
    label->setPixmap(QIcon(artPath(art)).pixmap(side, side));
    label->setFixedSize(side, side);
}

} // namespace

namespace ImageButtons {

QToolButton* button(QWidget* parent, const QString& objectName, const QString& art, const QRect& place) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setGeometry(place);
    b->setIcon(QIcon(artPath(art)));
    // Leaves a 4-pixel border on each side: a 40 by 40 place gets a 32 by 32 icon.
    b->setIconSize(place.size() - QSize(8, 8));
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QToolButton* button(QWidget* parent, const QString& objectName, const QString& art, int side) {
    QToolButton* b = button(parent, objectName, art, QRect(0, 0, side, side));
    b->setFixedSize(side, side);
    return b;
}

QToolButton* captionedButton(QWidget* parent, const QString& objectName, const QString& art,
                             const QString& caption) {
    QToolButton* b = button(parent, objectName, art, 64);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(48, 48));
    b->setFixedSize(130, 80);
    return b;
}

ClickableLabel* clickablePicture(QWidget* parent, const QString& objectName, const QString& art, int side) {
    auto* l = new ClickableLabel(parent);
    setPicture(l, objectName, art, side);
    return l;
}

QLabel* picture(QWidget* parent, const QString& objectName, const QString& art, int side) {
    auto* l = new QLabel(parent);
    setPicture(l, objectName, art, side);
    return l;
}

QPixmap art(const QString& art, QSize size) {
    QPixmap pixmap(size);
    // A new QPixmap holds undefined contents, so it is cleared to transparent before the renderer
    // scales the SVG over the whole pixmap.
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(artPath(art));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

} // namespace ImageButtons
