/*
 * Resolves the program folder: a path set by setPathForTesting wins, otherwise the executable's
 * folder; both carry exactly one trailing slash so names append directly.
 */
#include "ProgramFolder.h"

#include <QCoreApplication>

namespace {
QString& overridden() {
    static QString folder;
    return folder;
}
QString withSeparator(QString folder) {
    if (!folder.endsWith(u'/'))
        folder += u'/';
    return folder;
}
} // namespace

namespace ProgramFolder {

QString path() {
    if (!overridden().isEmpty())
        return overridden();
    return withSeparator(QCoreApplication::applicationDirPath());
}

void setPathForTesting(const QString& folder) {
    overridden() = folder.isEmpty() ? QString() : withSeparator(folder);
}

} // namespace ProgramFolder
