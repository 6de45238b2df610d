#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The text rules every screen and record shares: trimming removes characters of code 32 or
// below at both ends, and case changes touch only the ASCII letters (accented letters stay).
namespace TextRules {

QString trimmed(const QString& text);
// The same, as a view into `text` (no copy).
QStringView trimmedView(QStringView text);
// The same rule on stored 8-bit text: the archives' code page keeps codes 0-32 where they are,
// so trimming the bytes trims the text they decode to.
QByteArrayView trimmedBytes(QByteArrayView text);
QString upperAscii(const QString& text);
QString lowerAscii(const QString& text);

// Key used by the sorted lists: a-z mapped to A-Z, nothing else changed.
inline QString sortKey(const QString& text) {
    return upperAscii(text);
}

// Case-insensitive containment as the searches do it: only A-Z mapped to a-z.
bool containsAsciiInsensitive(const QString& haystack, const QString& needle);

} // namespace TextRules
