// A program that starts like Velvanta and ends as soon as its first window is on the screen, for
// bench_startup to time whole processes: "bare" shows a plain window of the login window's size,
// "login" starts as the program does (the login window, the other screens right after it),
// "all" builds every screen before the login window.
#include "ScreenSet.h"
#include "TfrmPassword.h"
#include "VelvantaApplication.h"

#include <QWindow>

#include <cstring>
#include <memory>

namespace {

class QuitWhenExposed final : public QObject {
public:
    explicit QuitWhenExposed(QWidget* widget) {
        widget->createWinId();
        widget->windowHandle()->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && static_cast<QWindow*>(watched)->isExposed())
            QCoreApplication::exit(0);
        return false;
    }
};

} // namespace

int main(int argc, char** argv) {
    const char* mode = argc > 1 ? argv[1] : "login";
    VelvantaApplication app(argc, argv);
    if (std::strcmp(mode, "bare") == 0) {
        QWidget window;
        window.resize(450, 300);
        QuitWhenExposed quit(&window);
        window.show();
        return app.exec();
    }
    ScreenSet screens(std::strcmp(mode, "all") == 0 ? ScreenSet::Build::All : ScreenSet::Build::LoginFirst);
    QuitWhenExposed quit(screens.password());
    screens.start();
    return app.exec();
}
