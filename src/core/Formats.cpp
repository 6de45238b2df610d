/*
 * Formats and parses dd/MM/yyyy dates by hand and sets the process default locale, so neither
 * depends on the system's regional settings.
 */
#include "Formats.h"

#include "TextRules.h"

#include <QLocale>

namespace Formats {

QString date(const QDate& d) {
    return QStringLiteral("%1/%2/%3")
        .arg(d.day(), 2, 10, QLatin1Char('0'))
        .arg(d.month(), 2, 10, QLatin1Char('0'))
        .arg(d.year(), 4, 10, QLatin1Char('0'));
}

QDate parseDate(const QString& text) {
    const QString t = TextRules::trimmed(text);
    int parts[3] = {0, 0, 0};
    int digits[3] = {0, 0, 0};
    int part = 0;
    for (const QChar c : t) {
        // At most two slashes and four digits per part; a third slash, a fifth digit or any other
        // character rejects the text at once. Day 31 with month 2 passes these checks, reaches
        // QDate and comes back invalid.
        if (c == u'/' && part < 2) {
            ++part;
        } else if (c >= u'0' && c <= u'9' && digits[part] < 4) {
            parts[part] = parts[part] * 10 + (c.unicode() - u'0');
            ++digits[part];
        } else {
            return {};
        }
    }
    if (part != 2 || digits[0] < 1 || digits[0] > 2 || digits[1] < 1 || digits[1] > 2 || digits[2] != 4)
        return {};
    return QDate(parts[2], parts[1], parts[0]);
}

void applyProcessWide() {
    QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
}

} // namespace Formats
