#include "Formats.h"

#include <QLocale>

namespace Formats {

QString date(const QDate& d) {
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

void applyProcessWide() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

} // namespace Formats
