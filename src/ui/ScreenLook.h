#pragma once

#include <QColor>
#include <QSize>
#include <QString>

class ClickableLabel;
class QFrame;
class QLabel;
class QPushButton;
class QRect;
class QWidget;

// The shared look of the screens: gradients, fixed dialogs, the centred panel of the working
// screens and the yellow focus marks behind edit fields.
namespace ScreenLook {

inline const QColor kSteelBlue{0x46, 0x82, 0xB4};
inline const QColor kDarkBlue{0x00, 0x00, 0x8B};
inline const QColor kOrange{0xFF, 0xA5, 0x00};

// Vertical gradient, top colour to bottom colour, painted as the widget's background.
void setGradient(QWidget* widget, const QColor& top, const QColor& bottom);
// The background nearly every screen has: steel blue at the top to white at the bottom.
inline void setStandardBackground(QWidget* widget) {
    setGradient(widget, kSteelBlue, Qt::white);
}

// A fixed-size dialog without title-bar buttons (client area w x h).
void makeFixedDialog(QWidget* dialog, int width, int height, const QString& title);

// A panel of the given size kept centred in a maximised working screen.
QWidget* centredPanel(QWidget* screen, QSize size, const QString& objectName);

// A named white panel at a fixed place.
QFrame* whitePanel(QWidget* parent, const QString& objectName, const QRect& place);

// A yellow rectangle behind `field`, visible only while the field has the focus.
QFrame* addFocusMark(QWidget* field, const QString& objectName, int margin = 3);

// A link label (dark blue, underlined, Tahoma 14) that turns orange while the mouse button is
// held on it or on any of `pictures`, and dark blue again on release and when clicked.
ClickableLabel* makeLink(QWidget* parent, const QString& text, const QString& objectName);
void linkPictureTo(ClickableLabel* picture, ClickableLabel* link);

// A named push button at a fixed place that never takes Enter as a default button.
QPushButton* pushButton(QWidget* parent, const QString& objectName, const QString& text, const QRect& place);

// A named label at a fixed place in that font.
QLabel* label(QWidget* parent, const QString& objectName, const QString& text, const QRect& place,
              const QFont& font);

// Fonts by the names the screens give; fontconfig substitutes where a family is missing.
QFont font(const QString& family, int pointSize, bool bold = false);
// The fixed-pitch font of the list rows.
QFont listFont(int pointSize);

} // namespace ScreenLook
