#pragma once

#include <QString>

#include <functional>

class QWidget;

// File open and save dialogs. The save dialog asks before overwriting an existing file.
// An empty result means the user cancelled.
namespace FileDialogs {

QString openFile(QWidget* parent, const QString& title, const QString& filter,
                 const QString& folder = QString());
QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& defaultName,
                 const QString& defaultSuffix = QString());

// A folder; `start` is where the dialog opens.
QString folder(QWidget* parent, const QString& title, const QString& start);

struct Request {
    bool save = false;
    bool folder = false;
    QString title;
    QString filter;
    QString defaultName; // save: proposed file name; open: starting folder
    QString defaultSuffix;
};
// Tests answer the dialogs: the handler returns the chosen path (empty = cancelled).
using Handler = std::function<QString(const Request&)>;
void setHandlerForTesting(Handler handler);

} // namespace FileDialogs
