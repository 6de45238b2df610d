#include "SummaryRows.h"

#include "Cp1252.h"
#include "TextRules.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace SummaryRows {

QString fitted(const QString& value, int width) {
    QString text = TextRules::trimmed(value);
    if (text.size() > width)
        text.truncate(width);
    else
        text.append(QString(width - text.size(), u' '));
    return text;
}

namespace {
QByteArrayView trimmedBytes(QByteArrayView text) {
    // The code page keeps codes 0-32 where they are, so trimming bytes trims the text.
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && static_cast<unsigned char>(text[first]) <= 32)
        ++first;
    while (last > first && static_cast<unsigned char>(text[last - 1]) <= 32)
        --last;
    return text.sliced(first, last - first);
}

char folded(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}
} // namespace

void appendFitted(QString& row, QByteArrayView stored, int width) {
    const QByteArrayView text = trimmedBytes(stored);
    const qsizetype kept = std::min<qsizetype>(text.size(), width);
    Cp1252::appendDecoded(row, text.data(), kept);
    row.resize(row.size() + width - kept, u' ');
}

void appendTrimmed(QString& row, QByteArrayView stored) {
    const QByteArrayView text = trimmedBytes(stored);
    Cp1252::appendDecoded(row, text.data(), text.size());
}

bool containsFolded(QByteArrayView stored, QByteArrayView needle) {
    const qsizetype n = needle.size();
    if (n == 0)
        return true;
    const char first = needle[0];
    for (qsizetype i = 0; i + n <= stored.size(); ++i) {
        if (folded(stored[i]) != first)
            continue;
        qsizetype k = 1;
        while (k < n && folded(stored[i + k]) == needle[k])
            ++k;
        if (k == n)
            return true;
    }
    return false;
}

void sort(QStringList& rows) {
    // Keys once per row, in the codes the archives store, so accented letters sort where the
    // 8-bit code page puts them.
    std::vector<QByteArray> keys;
    keys.reserve(size_t(rows.size()));
    for (const QString& row : std::as_const(rows))
        keys.push_back(Cp1252::encode(TextRules::sortKey(row)));
    std::vector<qsizetype> order(size_t(rows.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&keys](qsizetype a, qsizetype b) { return keys[size_t(a)] < keys[size_t(b)]; });
    QStringList sorted;
    sorted.reserve(rows.size());
    for (const qsizetype i : order)
        sorted.append(std::move(rows[i]));
    rows = std::move(sorted);
}

qsizetype find(const QStringList& rows, qsizetype selected, const QString& typed, QString& remembered) {
    const QString text = TextRules::lowerAscii(typed);
    const auto matches = [&](qsizetype i) {
        return !text.isEmpty() && TextRules::lowerAscii(rows.at(i)).contains(text);
    };
    const qsizetype count = rows.size();
    qsizetype found = -1;
    if (count > 0) {
        const bool again = text == remembered;
        const qsizetype start = again ? std::clamp<qsizetype>(selected, 0, count - 1) : 0;
        if (!again && matches(start))
            found = start;
        for (qsizetype i = start; found < 0;) {
            i = (i + 1) % count;
            if (matches(i))
                found = i;
            if (i == start)
                break;
        }
    }
    remembered = text;
    return found;
}

} // namespace SummaryRows
