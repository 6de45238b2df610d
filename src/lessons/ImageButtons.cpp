/*
 * Builds the image buttons and pictures of the lesson screens. Each one loads its SVG from the Qt
 * resource path made by artPath and is rendered at a fixed size given by the caller.
 */
#include "ImageButtons.h"

#include "ClickableLabel.h"

#include <QIcon>
#include <QLabel>
#include <QToolButton>

namespace {
QString artPath(const QString& art) {
    return QStringLiteral(":/art/lessons/%1.svg").arg(art);
}
} // namespace

namespace ImageButtons {

QToolButton* button(QWidget* parent, const QString& objectName, const QString& art, int side) {
    auto* b = new QToolButton(parent);
    b->setObjectName(objectName);
    b->setIcon(QIcon(artPath(art)));
    // The icon is 8 smaller than the button: a side of 40 gives a 32 by 32 icon, leaving 4 on each
    // edge.
    b->setIconSize(QSize(side - 8, side - 8));
    b->setFixedSize(side, side);
    b->setAutoRaise(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

QToolButton* captionedButton(QWidget* parent, const QString& objectName, const QString& art,
                             const QString& caption) {
    // Built from the plain button for its shared settings, then given a 48 icon and a 130 by 80
    // size that leave room for the caption under the picture.
    QToolButton* b = button(parent, objectName, art, 64);
    b->setText(caption);
    b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    b->setIconSize(QSize(48, 48));
    b->setFixedSize(130, 80);
    return b;
}

ClickableLabel* clickablePicture(QWidget* parent, const QString& objectName, const QString& art, int side) {
    auto* l = new ClickableLabel(parent);
    l->setObjectName(objectName);
    l->setPixmap(QIcon(artPath(art)).pixmap(side, side));
    l->setFixedSize(side, side);
    return l;
}

QLabel* picture(QWidget* parent, const QString& objectName, const QString& art, int side) {
    auto* l = new QLabel(parent);
    l->setObjectName(objectName);
    l->setPixmap(QIcon(artPath(art)).pixmap(side, side));
    l->setFixedSize(side, side);
    return l;
}

} // namespace ImageButtons
