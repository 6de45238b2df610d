#pragma once

#include <QApplication>

// The application object. Its notify() is the general error handler: an error that no screen
// caught shows its own text in a plain message box and the program goes on.
class VelvantaApplication final : public QApplication {
    Q_OBJECT
public:
    VelvantaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;

    // The error's text with a full stop added, unless it already ends in a character of code
    // 46 ('.') or lower.
    static QString withFullStop(const QString& text);
};
