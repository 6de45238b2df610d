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
