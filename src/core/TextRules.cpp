/*
 * Applies the shared text rules: trimming cuts characters of code 32 or below from both ends, for
 * UTF-16 text and 8-bit bytes alike, and case changes move only a-z and A-Z by 32.
 */
#include "TextRules.h"

namespace TextRules {

QStringView trimmedView(QStringView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text.at(first).unicode() <= 32)
        ++first;
    while (last > first && text.at(last - 1).unicode() <= 32)
        --last;
    return text.sliced(first, last - first);
}

QByteArrayView trimmedBytes(QByteArrayView text) {
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    return text.sliced(first, last - first);
}

QString trimmed(const QString& text) {
    const QStringView kept = trimmedView(text);
    // Returns `text` itself when nothing was cut, so the common case builds no new string.
    return kept.size() == text.size() ? text : kept.toString();
}

QString upperAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        // Only a-z moves, down by 32 code points; an accented letter such as é stays as it is.
        if (u >= u'a' && u <= u'z')
            c = QChar(char16_t(u - 32));
    }
    return result;
}

QString lowerAscii(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        const char16_t u = c.unicode();
        if (u >= u'A' && u <= u'Z')
            c = QChar(char16_t(u + 32));
    }
    return result;
}

bool containsAsciiInsensitive(const QString& haystack, const QString& needle) {
    // Both sides are lowered the same way, so "ABC" contains "b", but "É" never matches "é".
    return lowerAscii(haystack).contains(lowerAscii(needle));
}

} // namespace TextRules
