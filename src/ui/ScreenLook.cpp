/*
 * Supplies the screens' shared building blocks: backgrounds, fixed dialogs, a centred panel, named
 * buttons, labels and fonts. Two event filters add behaviour without subclassing. FocusMarkFilter
 * shows, hides and moves a yellow frame kept under an edit field. LinkColourFilter recolours a
 * link on press and release, and can watch the link or a picture tied to it. Each filter is
 * parented to the object it watches and returns false, so events still reach the widget.
 */
#include "ScreenLook.h"

#include "ClickableLabel.h"

#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPalette>
#include <QPushButton>
#include <QWidget>

namespace {

// Shows the mark while its field has the focus; keeps it just behind the field.
class FocusMarkFilter final : public QObject {
public:
    FocusMarkFilter(QWidget* field, QFrame* mark, int margin)
        : QObject(field), m_mark(mark), m_margin(margin) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* field = static_cast<QWidget*>(watched);
        switch (event->type()) {
        case QEvent::FocusIn:
            m_mark->setVisible(true);
            break;
        case QEvent::FocusOut:
            m_mark->setVisible(false);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            // Keeps the mark in step with the field in parent coordinates: a field at (100, 50,
            // 200, 24) with margin 3 gets a mark at (97, 47, 206, 30), restacked below the field.
            m_mark->setGeometry(field->geometry().adjusted(-m_margin, -m_margin, m_margin, m_margin));
            m_mark->stackUnder(field);
            break;
        default:
            break;
        }
        return false;
    }

private:
    QFrame* m_mark;
    int m_margin;
};

// Presses colour a link orange; release and activation bring back dark blue.
class LinkColourFilter final : public QObject {
public:
    LinkColourFilter(QObject* parent, QLabel* link) : QObject(parent), m_link(link) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress)
            setColour(m_link, ScreenLook::kOrange);
        else if (event->type() == QEvent::MouseButtonRelease)
            setColour(m_link, ScreenLook::kDarkBlue);
        return false;
    }

private:
    QLabel* m_link;

public:
    static void setColour(QLabel* label, const QColor& colour) {
        QPalette p = label->palette();
        p.setColor(QPalette::WindowText, colour);
        label->setPalette(p);
    }
};

} // namespace

namespace ScreenLook {

void setGradient(QWidget* widget, const QColor& top, const QColor& bottom) {
    // ObjectMode maps 0 to 1 onto the widget's own rectangle, so the gradient spans its full
    // height at any size.
    QLinearGradient gradient(0, 0, 0, 1);
    gradient.setCoordinateMode(QGradient::ObjectMode);
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    QPalette p = widget->palette();
    p.setBrush(QPalette::Window, QBrush(gradient));
    widget->setPalette(p);
    widget->setAutoFillBackground(true);
}

void makeFixedDialog(QWidget* dialog, int width, int height, const QString& title) {
    // CustomizeWindowHint with only WindowTitleHint keeps the title bar but drops its minimise,
    // maximise and close buttons.
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    dialog->setFixedSize(width, height);
    dialog->setWindowTitle(title);
}

QWidget* centredPanel(QWidget* screen, QSize size, const QString& objectName) {
    auto* grid = new QGridLayout(screen);
    grid->setContentsMargins(0, 0, 0, 0);
    auto* panel = new QWidget(screen);
    panel->setObjectName(objectName);
    panel->setFixedSize(size);
    grid->addWidget(panel, 0, 0, Qt::AlignCenter);
    return panel;
}

QFrame* whitePanel(QWidget* parent, const QString& objectName, const QRect& place) {
    auto* panel = new QFrame(parent);
    panel->setObjectName(objectName);
    panel->setGeometry(place);
    panel->setAutoFillBackground(true);
    QPalette p = panel->palette();
    p.setColor(QPalette::Window, Qt::white);
    panel->setPalette(p);
    return panel;
}

QFrame* addFocusMark(QWidget* field, const QString& objectName, int margin) {
    // The mark is a sibling of the field, so the field needs its parent and geometry before this
    // call.
    auto* mark = new QFrame(field->parentWidget());
    mark->setObjectName(objectName);
    mark->setStyleSheet(QStringLiteral("background-color: #FFFF00; border: none;"));
    mark->setGeometry(field->geometry().adjusted(-margin, -margin, margin, margin));
    mark->stackUnder(field);
    // Shown at once if the field already has the focus, because no FocusIn will arrive for it.
    mark->setVisible(field->hasFocus());
    field->installEventFilter(new FocusMarkFilter(field, mark, margin));
    return mark;
}

ClickableLabel* makeLink(QWidget* parent, const QString& text, const QString& objectName) {
    auto* link = new ClickableLabel(parent);
    link->setText(text);
    link->setObjectName(objectName);
    QFont f = font(QStringLiteral("Tahoma"), 14);
    f.setUnderline(true);
    link->setFont(f);
    link->setCursor(Qt::PointingHandCursor);
    LinkColourFilter::setColour(link, kDarkBlue);
    link->installEventFilter(new LinkColourFilter(link, link));
    // A clicked signal, from the link or relayed from a linked picture, also brings back dark
    // blue.
    QObject::connect(link, &ClickableLabel::clicked, link,
                     [link] { LinkColourFilter::setColour(link, kDarkBlue); });
    return link;
}

void linkPictureTo(ClickableLabel* picture, ClickableLabel* link) {
    // The filter sits on the picture but colours the link. The picture's clicks are re-emitted as
    // the link's clicked, so they reach the link's handler.
    picture->installEventFilter(new LinkColourFilter(picture, link));
    QObject::connect(picture, &ClickableLabel::clicked, link, &ClickableLabel::clicked);
}

QPushButton* pushButton(QWidget* parent, const QString& objectName, const QString& text, const QRect& place) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(objectName);
    b->setGeometry(place);
    // With autoDefault off, taking the focus inside a dialog never makes this the default button
    // that Enter presses.
    b->setAutoDefault(false);
    return b;
}

QLabel* label(QWidget* parent, const QString& objectName, const QString& text, const QRect& place,
              const QFont& font) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(objectName);
    l->setGeometry(place);
    l->setFont(font);
    return l;
}

QFont font(const QString& family, int pointSize, bool bold) {
    QFont f(family, pointSize);
    f.setBold(bold);
    return f;
}

QFont listFont(int pointSize) {
    QFont f(QStringLiteral("Courier New"), pointSize);
    // The TypeWriter hint and fixed pitch let font matching fall back to another monospaced
    // family, so the list columns stay aligned.
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    return f;
}

} // namespace ScreenLook
