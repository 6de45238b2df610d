#pragma once

#include <QString>

class ClickableLabel;
class QLabel;
class QToolButton;
class QWidget;

// The image buttons and pictures of the lesson screens, drawn from :/art/lessons/<art>.svg.
// Image buttons never take the keyboard focus, so pressing one leaves the field being edited
// as it was (its leave rule runs only when the focus really moves).
namespace ImageButtons {

QToolButton* button(QWidget* parent, const QString& objectName, const QString& art, int side);
// A larger image button with its caption under the picture.
QToolButton* captionedButton(QWidget* parent, const QString& objectName, const QString& art,
                             const QString& caption);
ClickableLabel* clickablePicture(QWidget* parent, const QString& objectName, const QString& art, int side);
QLabel* picture(QWidget* parent, const QString& objectName, const QString& art, int side);

} // namespace ImageButtons
