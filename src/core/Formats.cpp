#include "Formats.h"

#include <QLocale>
#include <QStringList>

namespace Formats {

QString date(const QDate& d) {
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDate(const QString& text) {
    const QStringList parts = text.trimmed().split(u'/');
    if (parts.size() != 3)
        return {};
    bool okD = false, okM = false, okY = false;
    const int d = parts[0].toInt(&okD), m = parts[1].toInt(&okM), y = parts[2].toInt(&okY);
    if (!okD || !okM || !okY || parts[2].size() != 4 || parts[0].size() > 2 || parts[1].size() > 2)
        return {};
    return QDate(y, m, d);
}

void applyProcessWide() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

} // namespace Formats
