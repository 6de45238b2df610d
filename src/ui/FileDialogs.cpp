/*
 * Routes each open, save and folder request either to the test handler, when one is set, or to a
 * real Qt file dialog. The handler lives in a function-local static, so it exists before first
 * use. setHandlerForTesting replaces it for all later calls, and an empty handler falls through to
 * the real dialogs.
 */
#include "FileDialogs.h"

#include <QFileDialog>

namespace {
FileDialogs::Handler& handler() {
    static FileDialogs::Handler h;
    return h;
}
} // namespace

namespace FileDialogs {

// Request has no folder field, so the starting folder travels in defaultName, as it does for
// folder().
QString openFile(QWidget* parent, const QString& title, const QString& filter, const QString& folder) {
    if (handler())
        return handler()({false, false, title, filter, folder, {}});
    return QFileDialog::getOpenFileName(parent, title, folder, filter);
}

QString saveFile(QWidget* parent, const QString& title, const QString& filter, const QString& defaultName,
                 const QString& defaultSuffix) {
    if (handler())
        return handler()({true, false, title, filter, defaultName, defaultSuffix});
    // An explicit dialog instead of the static helper, so the proposed name and the default suffix
    // can be set; a cancel or an empty selection yields an empty string.
    QFileDialog dialog(parent, title, QString(), filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(defaultSuffix);
    dialog.selectFile(defaultName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

QString folder(QWidget* parent, const QString& title, const QString& start) {
    if (handler())
        return handler()({false, true, title, {}, start, {}});
    return QFileDialog::getExistingDirectory(parent, title, start);
}

void setHandlerForTesting(Handler h) {
    handler() = std::move(h);
}

} // namespace FileDialogs
