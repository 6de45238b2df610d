/*
 * Turns a navigation button, the shown position and the card count into a Step without touching
 * the archive; callers read the count themselves and act on the result.
 */
#include "CardNavigation.h"

#include "TextRules.h"

#include <algorithm>

namespace CardNavigation {

qint64 position(const QString& label) {
    bool ok = false;
    const qint64 p = TextRules::trimmed(label).toLongLong(&ok);
    return ok && p > 0 ? p : 0;
}

bool opensFile(Move move, qint64 p) {
    return !(move == Move::Previous && p == 1);
}

Step step(Move move, qint64 p, qint64 count) {
    if (count <= 0) {
        if (move == Move::Previous && p == 1)
            return {};
        return {0, true, move == Move::Next};
    }
    switch (move) {
    case Move::First:
        return {1};
    case Move::Last:
        return {count};
    case Move::Next:
        return {p < count ? p + 1 : 0}; // on the last card (or past it) nothing happens
    case Move::Previous:
        if (p == 1)
            return {};
        // From a new card (0), Previous shows card 1; from position 7 in 5 cards it shows min(6,
        // 5) = 5.
        return {p == 0 ? 1 : std::min(p - 1, count)};
    }
    return {};
}

} // namespace CardNavigation
