#include "TaxCode.h"

#include "TextRules.h"

#include <array>

namespace {

// The published conversion tables, indexed by character code from 48 ('0') to 90 ('Z'). The
// seven codes between '9' and 'A' have no value of their own and hold 0.
constexpr int kFirstCode = 48;
constexpr int kLastCode = 90;
using Table = std::array<unsigned char, kLastCode - kFirstCode + 1>;

constexpr Table kOdd = {
    1, 0, 5,  7,  9,  13, 15, 17, 19, 21,                      // 0-9
    0, 0, 0,  0,  0,  0,  0,                                   // : ; < = > ? @
    1, 0, 5,  7,  9,  13, 15, 17, 19, 21, 2, 4, 18, 20, 11, 3, // A-P
    6, 8, 12, 14, 16, 10, 22, 25, 24, 23,                      // Q-Z
};

constexpr Table kEven = {
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,                          // 0-9
    0,  0,  0,  0,  0,  0,  0,                                      // : ; < = > ? @
    0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, // A-P
    16, 17, 18, 19, 20, 21, 22, 23, 24, 25,                         // Q-Z
};

bool inTables(QChar c) {
    return c.unicode() >= kFirstCode && c.unicode() <= kLastCode;
}

} // namespace

namespace TaxCode {

QChar expectedCheckCharacter(const QString& code) {
    if (code.size() < kLength - 1)
        return {};
    int sum = 0;
    for (int i = 0; i < kLength - 1; ++i) {
        const QChar c = code.at(i);
        if (!inTables(c))
            return {};
        // Positions count from 1: index 0 is the first, odd, position.
        const Table& table = (i % 2 == 0) ? kOdd : kEven;
        sum += table[c.unicode() - kFirstCode];
    }
    return QChar(char16_t(u'A' + sum % 26));
}

Verdict check(const QString& code) {
    const QString upper = TextRules::upperAscii(code);
    if (upper.size() != kLength)
        return Verdict::WrongLength;
    const QChar expected = expectedCheckCharacter(upper);
    if (expected.isNull() || upper.at(kLength - 1) != expected)
        return Verdict::Wrong;
    return Verdict::Valid;
}

} // namespace TaxCode
