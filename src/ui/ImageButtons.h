#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

class ClickableLabel;
class QLabel;
class QRect;
class QToolButton;
class QWidget;

// The image buttons and pictures of every screen, drawn from the built-in artwork
// ":/art/<art>.svg", where art names the picture with its folder ("lessons/nuovo").
// Image buttons never take the keyboard focus, so pressing one leaves the field being edited as
// it was (its leave rule runs only when the focus really moves).
namespace ImageButtons {

// An image button at a fixed place; the picture fills it less a small border.
QToolButton* button(QWidget* parent, const QString& objectName, const QString& art, const QRect& place);
// A square image button of the given side, placed by the caller.
QToolButton* button(QWidget* parent, const QString& objectName, const QString& art, int side);
// A larger image button with its caption under the picture.
QToolButton* captionedButton(QWidget* parent, const QString& objectName, const QString& art,
                             const QString& caption);
ClickableLabel* clickablePicture(QWidget* parent, const QString& objectName, const QString& art, int side);
QLabel* picture(QWidget* parent, const QString& objectName, const QString& art, int side);

// The artwork drawn to exactly this size.
QPixmap art(const QString& art, QSize size);

} // namespace ImageButtons
