#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

// The archives' 8-bit character set. Every text that crosses a file boundary goes through here.
// A character the code page lacks becomes '?' (0x3F). The five bytes Windows-1252 leaves
// undefined (81 8D 8F 90 9D) map to the C1 controls of the same number, so any byte sequence
// decodes and encodes back unchanged.
namespace Cp1252 {

QByteArray encode(QStringView text);
// The same bytes written at `out`, which has room for text.size() bytes; returns where they end.
// For writers of large documents.
char* encodeTo(char* out, QStringView text);
QString decode(const char* bytes, qsizetype length);
// The decoded text added at the end of `out`, for readers that gather many values in one text.
void appendDecoded(QString& out, QByteArrayView bytes);
// The decoded text written at `out`, one unit per byte; returns the end of what was written.
char16_t* decodeTo(char16_t* out, QByteArrayView bytes);
inline QString decode(const QByteArray& bytes) {
    return decode(bytes.constData(), bytes.size());
}

// The byte of one character, '?' for one the code page lacks.
char byteOf(QChar c);

// Whether every character of the text has a byte of its own in the code page.
bool canEncode(const QString& text);

} // namespace Cp1252
