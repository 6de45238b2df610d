/*
 * Keeps, for each Screen value below seven, a widget and whether it opens maximised, in one static
 * table indexed by that value. show brings a registered screen to the front; handOver shows the
 * target before hiding the source.
 */
#include "Screens.h"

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
    if (e.maximised)
        e.widget->showMaximized();
    else
        e.widget->show();
    e.widget->raise();
    e.widget->activateWindow();
}

void handOver(QWidget* source, Screen target) {
    show(target);
    // A source that is the target itself stays shown.
    if (source && source != widget(target))
        source->hide();
}

} // namespace Screens
