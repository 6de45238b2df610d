#include "FileDialogs.h"

#include <QFileDialog>

namespace {
FileDialogs::Handler& handler() {
    static FileDialogs::Handler h;
    return h;
}
} // namespace

namespace FileDialogs {

QString openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) {
    if (handler())
        return handler()({false, title, filter, folder, {}});
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& defaultName,
                 const QString& defaultSuffix) {
    if (handler())
        return handler()({true, title, filter, defaultName, defaultSuffix});
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

void setHandlerForTesting(Handler h) {
    handler() = std::move(h);
}

} // namespace FileDialogs
