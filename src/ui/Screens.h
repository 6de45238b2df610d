#pragma once

class QWidget;

// The seven resident screens, created once and shown and hidden in place. A hand-over shows
// the target first and hides the source second, so the program always has a visible window.
enum class Screen { Password, Avvio, CambiaPassword, Tiratori, CreaCatalogo, ApriCatalogo, Corsi };

namespace Screens {

// maximised: working screens open maximised, the password screens as fixed dialogs.
void registerScreen(Screen screen, QWidget* widget, bool maximised);
void unregisterAll();
QWidget* widget(Screen screen);
void show(Screen screen);
void handOver(QWidget* source, Screen target);

} // namespace Screens
