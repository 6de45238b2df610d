#pragma once

#include <QByteArray>
#include <QString>

// The archives' 8-bit character set. Every text that crosses a file boundary goes through here.
// A character the code page lacks becomes '?' (0x3F). The five bytes Windows-1252 leaves
// undefined (81 8D 8F 90 9D) map to the C1 controls of the same number, so any byte sequence
// decodes and encodes back unchanged.
namespace Cp1252 {

QByteArray encode(const QString& text);
QString decode(const char* bytes, qsizetype length);
inline QString decode(const QByteArray& bytes) {
    return decode(bytes.constData(), bytes.size());
}

// The byte of one character, '?' for one the code page lacks.
char byteOf(QChar c);

// Appends the decoded bytes to `out`, for texts built piece by piece without a string per piece.
void appendDecoded(QString& out, const char* bytes, qsizetype length);

// Whether every character of the text has a byte of its own in the code page.
bool canEncode(const QString& text);

} // namespace Cp1252
