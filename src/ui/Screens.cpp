/*
 * Keeps a fixed table of seven slots, indexed by the Screen value, each holding a resident widget
 * and whether it opens maximised. unregisterAll empties every slot. show does nothing for an empty
 * slot. handOver shows the target before hiding the source.
 */
#include "Screens.h"

#include <QScreen>
#include <QWidget>

#include <array>

namespace {
struct Entry {
    QWidget* widget = nullptr;
    bool maximised = false;
};
std::array<Entry, 7>& entries() {
    static std::array<Entry, 7> e;
    return e;
}
} // namespace

namespace Screens {

void registerScreen(Screen screen, QWidget* w, bool maximised) {
    entries()[int(screen)] = {w, maximised};
}

void unregisterAll() {
    entries() = {};
}

QWidget* widget(Screen screen) {
    return entries()[int(screen)].widget;
}

void show(Screen screen) {
    const Entry& e = entries()[int(screen)];
    if (!e.widget)
        return;
    const QScreen* display = e.widget->screen();
    if (e.maximised) {
        // Sized to the screen first, so the screen fills it even where no window manager
        // honours the maximised state.
        if (display)
            e.widget->setGeometry(display->availableGeometry());
        e.widget->showMaximized();
    } else {
        // Centred only while hidden, so showing a window that is already visible does not move it.
        if (display && !e.widget->isVisible()) {
            QRect frame = e.widget->frameGeometry();
            frame.moveCenter(display->availableGeometry().center());
            e.widget->move(frame.topLeft());
        }
        e.widget->show();
    }
    e.widget->raise();
    e.widget->activateWindow();
}

void handOver(QWidget* source, Screen target) {
    show(target);
    // When the source is the target itself, it stays shown.
    if (source && source != widget(target))
        source->hide();
}

} // namespace Screens
