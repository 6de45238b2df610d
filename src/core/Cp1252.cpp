/*
 * Converts between UTF-16 text and Windows-1252 bytes. Only 0x80 to 0x9F differ from Latin-1, so
 * both directions pass other values straight through and use the kHigh table for that block.
 * Encoding searches the table linearly, and only characters outside ASCII and Latin-1 reach that
 * search.
 */
#include "Cp1252.h"

#include <array>

namespace {

// 0x80..0x9F; the undefined positions hold their own C1 code.
constexpr std::array<char16_t, 32> kHigh = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

int byteFor(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < int(kHigh.size()); ++i)
        if (kHigh[i] == u)
            return 0x80 + i;
    return -1;
}

} // namespace

namespace Cp1252 {

QByteArray encode(QStringView text) {
    // Each UTF-16 unit yields at most one byte and a surrogate pair yields one, so text.size()
    // bytes always suffice; the tail is then cut to what was written.
    QByteArray out(text.size(), Qt::Uninitialized);
    out.truncate(encodeTo(out.data(), text) - out.constData());
    return out;
}

char* encodeTo(char* out, QStringView text) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char16_t u = units[i];
        if (u < 0x80) { // nearly every character of the archives
            *out++ = char(u);
            continue;
        }
        if (QChar::isHighSurrogate(u) && i + 1 < size && QChar::isLowSurrogate(units[i + 1]))
            ++i; // one character outside the code page, one '?'
        const int b = byteFor(u);
        *out++ = b < 0 ? '?' : char(b);
    }
    return out;
}

char byteOf(QChar c) {
    const int b = byteFor(c.unicode());
    return b < 0 ? '?' : char(b);
}

QString decode(const char* bytes, qsizetype length) {
    QString out;
    appendDecoded(out, QByteArrayView(bytes, length));
    return out;
}

void appendDecoded(QString& out, QByteArrayView bytes) {
    const qsizetype start = out.size();
    out.resize(start + bytes.size());
    // The text is grown first and the decoded units are written straight into it, one per byte, so
    // a 10-byte input adds exactly 10 units.
    decodeTo(reinterpret_cast<char16_t*>(out.data()) + start, bytes);
}

char16_t* decodeTo(char16_t* out, QByteArrayView bytes) {
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        *out++ = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
    }
    return out;
}

// Checks unit by unit, so a surrogate half counts as lacking a byte, and any character outside the
// BMP makes this false.
bool canEncode(const QString& text) {
    for (const QChar c : text)
        if (byteFor(c.unicode()) < 0)
            return false;
    return true;
}

} // namespace Cp1252
