#include "VelvantaApplication.h"

#include "Messages.h"

#include <exception>

VelvantaApplication::VelvantaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Velvanta"));
}

QString VelvantaApplication::withFullStop(const QString& text) {
    if (!text.isEmpty() && text.back().unicode() <= 46)
        return text;
    return text + u'.';
}

bool VelvantaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& e) {
        Messages::plain(activeWindow(), withFullStop(QString::fromUtf8(e.what())));
    } catch (...) {
        Messages::plain(activeWindow(), withFullStop(QStringLiteral("Errore imprevisto")));
    }
    return false;
}
