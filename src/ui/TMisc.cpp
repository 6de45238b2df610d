/*
 * Opens a command with the desktop's default action, or passes the raw command to the test handler
 * when one is set. One pair of enclosing quotes is dropped. mailto, http and https prefixes, in
 * any case, open as URLs; anything else opens as a local path.
 */
#include "TMisc.h"

#include <QDesktopServices>
#include <QUrl>

namespace {
TMisc::Handler& handler() {
    static TMisc::Handler h;
    return h;
}
} // namespace

void TMisc::Open(const QString& sCommand) {
    if (handler()) {
        handler()(sCommand);
        return;
    }
    QString target = sCommand;
    // A lone quote character both starts and ends with one, so the length check keeps it from
    // being cut to nothing.
    if (target.size() >= 2 && target.startsWith(u'"') && target.endsWith(u'"'))
        target = target.mid(1, target.size() - 2);
    const bool isUrl = target.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) ||
                       target.startsWith(QLatin1String("http://"), Qt::CaseInsensitive) ||
                       target.startsWith(QLatin1String("https://"), Qt::CaseInsensitive);
    QDesktopServices::openUrl(isUrl ? QUrl(target) : QUrl::fromLocalFile(target));
}

void TMisc::setHandlerForTesting(Handler h) {
    handler() = std::move(h);
}
