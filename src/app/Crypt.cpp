/*
 * Encodes and decodes the stored password with a running 16-bit key. Each step feeds the key with
 * the scrambled byte, so both directions must process the bytes in the same order from the same
 * start key.
 */
#include "Crypt.h"

namespace {

constexpr quint16 kStartKey = 9618;
constexpr quint16 kMultiplier = 30817;
constexpr quint16 kAddend = 28961;

quint16 nextKey(quint16 key, quint8 scrambled) {
    return quint16((scrambled + key) * kMultiplier + kAddend);
}

int hexDigit(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u >= u'A' && u <= u'F')
        return u - u'A' + 10;
    if (u >= u'a' && u <= u'f')
        return u - u'a' + 10;
    return -1;
}

} // namespace

namespace Crypt {

QString encode(const QByteArray& plain) {
    static const char kDigits[] = "0123456789ABCDEF";
    // Only size mod 256 bytes are encoded: a 300-byte input gives 44 bytes, which become 88
    // digits.
    const int n = int(plain.size() % 256);
    QString out;
    out.reserve(2 * n);
    quint16 key = kStartKey;
    for (int i = 0; i < n; ++i) {
        const auto c = quint8(quint8(plain[i]) ^ (key >> 8));
        out.append(QChar::fromLatin1(kDigits[c >> 4]));
        out.append(QChar::fromLatin1(kDigits[c & 0xF]));
        key = nextKey(key, c);
    }
    return out;
}

QByteArray decode(const QString& hex) {
    // Halving drops a trailing odd digit. Then 600 digits give 300 pairs, of which only 44 are
    // decoded.
    const int n = int((hex.size() / 2) % 256);
    QByteArray out;
    out.reserve(n);
    quint16 key = kStartKey;
    for (int i = 0; i < n; ++i) {
        const int hi = hexDigit(hex.at(2 * i));
        const int lo = hexDigit(hex.at(2 * i + 1));
        if (hi < 0 || lo < 0)
            throw Error("not a hexadecimal number: " + hex.mid(2 * i, 2).toStdString());
        const auto c = quint8(hi * 16 + lo);
        out.append(char(c ^ (key >> 8)));
        // The key is fed with the scrambled byte c, as in encode, so it matches the encoder's key
        // at each step.
        key = nextKey(key, c);
    }
    return out;
}

} // namespace Crypt
