#pragma once

#include <QDate>
#include <QString>

// The program's fixed formats, whatever the system locale says: dates dd/MM/yyyy with leading
// zeros, decimals with a comma.
namespace Formats {

QString date(const QDate& date);
// A date typed day/month/year with '/' between (day and month of one or two digits, a four-digit
// year), blanks around it ignored. Anything else, or a day the calendar lacks, is invalid.
QDate parseDate(const QString& text);

constexpr QChar kDecimalSeparator = u',';

// Installs the process-wide default locale the widgets use (Italian, comma decimals). The
// application object calls it once at start; no screen needs to.
void applyProcessWide();

} // namespace Formats
