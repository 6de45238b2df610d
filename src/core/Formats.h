#pragma once

#include <QDate>
#include <QString>

// The program's fixed formats, whatever the system locale says: dates dd/MM/yyyy with leading
// zeros, decimals with a comma.
namespace Formats {

QString date(const QDate& date);

constexpr QChar kDecimalSeparator = u',';

// Installs the process-wide default locale the widgets use (Italian, comma decimals).
void applyProcessWide();

} // namespace Formats
