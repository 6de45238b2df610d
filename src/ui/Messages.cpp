#include "Messages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QWidget>

namespace {

Messages::Handler& handler() {
    static Messages::Handler h;
    return h;
}

} // namespace

bool Messages::show(QWidget* parent, Kind kind, const QString& text) {
    const QString title = parent ? parent->window()->windowTitle() : QString();
    if (handler())
        return handler()(kind, title, text);

    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(text);
    switch (kind) {
    case Messages::Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Messages::Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    case Messages::Kind::Error:
        box.setIcon(QMessageBox::Critical);
        break;
    case Messages::Kind::Confirmation:
        box.setIcon(QMessageBox::Question);
        break;
    case Messages::Kind::Plain:
        box.setIcon(QMessageBox::NoIcon);
        break;
    }
    if (kind == Messages::Kind::Confirmation) {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        box.setDefaultButton(QMessageBox::Yes);
    } else if (kind == Messages::Kind::Plain) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
        box.setDefaultButton(QMessageBox::Ok);
    }
    // The boxes speak Italian whatever translations the system has.
    const std::pair<QMessageBox::StandardButton, const char16_t*> captions[] = {
        {QMessageBox::Yes, u"Sì"},
        {QMessageBox::No, u"No"},
        {QMessageBox::Ok, u"OK"},
        {QMessageBox::Cancel, u"Annulla"}};
    for (const auto& [button, caption] : captions)
        if (QAbstractButton* b = box.button(button))
            b->setText(QString::fromUtf16(caption));
    const bool yes = box.exec() == QMessageBox::Yes;
    // The keyboard goes back to the window on top, the dialog still open or else the screen that
    // asked, so the field that takes the focus after a message shows its focus mark without the
    // user having to click it first.
    QWidget* back = QApplication::activeModalWidget();
    if (!back && parent)
        back = parent->window();
    if (back && back->isVisible())
        back->activateWindow();
    return yes;
}

namespace Messages {

void warning(QWidget* parent, const QString& text) {
    show(parent, Kind::Warning, text);
}
void information(QWidget* parent, const QString& text) {
    show(parent, Kind::Information, text);
}
void error(QWidget* parent, const QString& text) {
    show(parent, Kind::Error, text);
}
bool confirm(QWidget* parent, const QString& text) {
    return show(parent, Kind::Confirmation, text);
}
void plain(QWidget* parent, const QString& text) {
    show(parent, Kind::Plain, text);
}
void setHandlerForTesting(Handler h) {
    handler() = std::move(h);
}

} // namespace Messages
