#include "VelvantaApplication.h"

#include "Formats.h"
#include "Messages.h"

#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <exception>

VelvantaApplication::VelvantaApplication(int& argc, char** argv) : QApplication(argc, argv) {
    setApplicationName(QStringLiteral("Velvanta"));
    setDesktopFileName(QStringLiteral("velvanta"));
    setWindowIcon(QIcon(QStringLiteral(":/art/app/icon.svg")));
    // Once for the whole program, before any screen exists.
    Formats::applyProcessWide();
    // Qt's own dialogs (file dialogs, standard buttons) in Italian, where the system has the
    // translation; without it they stay in English and nothing else changes.
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                         QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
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
