/*
 * Text helpers behind the list screens, working only on the values passed in. RowWriter appends
 * the pieces of a row straight into a QString's buffer: it opens the string to its capacity,
 * tracks the used length itself and cuts the string back in its destructor. The string must
 * therefore not be touched elsewhere while a writer on it lives. sort orders rows by sortCode
 * through packed keys, and find carries out one Trova step.
 */
#include "SummaryRows.h"

#include "Cp1252.h"
#include "TextRules.h"

#include <algorithm>
#include <numeric>
#include <vector>

namespace SummaryRows {

namespace {
using TextRules::trimmedBytes;

// Only ASCII A-Z is folded; every other byte, accented letters included, is compared as stored.
char folded(char c) {
    return c >= 'A' && c <= 'Z' ? char(c + 32) : c;
}
} // namespace

RowWriter::RowWriter(QString& row) : m_row(row), m_used(row.size()) {
    m_row.resize(std::max(m_row.capacity(), m_used));
    m_data = reinterpret_cast<char16_t*>(m_row.data());
    m_size = m_row.size();
}

RowWriter::~RowWriter() {
    m_row.resize(m_used);
}

void RowWriter::grow(qsizetype units) {
    // Example: m_size 100, m_used 98 and units 10 give max(108, 264) = 264 units, so the buffer at
    // least doubles.
    m_row.resize(std::max(m_used + units, 2 * m_size + 64));
    m_data = reinterpret_cast<char16_t*>(m_row.data());
    m_size = m_row.size();
}

void RowWriter::fitted(QByteArrayView stored, int width) {
    const QByteArrayView text = trimmedBytes(stored);
    const qsizetype kept = std::min<qsizetype>(text.size(), width);
    // Example: stored '  Bianchi ' with width 4 trims to 'Bianchi', keeps 4 and writes 'Bian';
    // stored 'Bo' with width 4 writes 'Bo' and then two spaces.
    char16_t* to = Cp1252::decodeTo(room(width), text.first(kept));
    std::fill_n(to, width - kept, u' ');
}

void RowWriter::trimmed(QByteArrayView stored) {
    const QByteArrayView text = trimmedBytes(stored);
    Cp1252::decodeTo(room(text.size()), text);
}

bool fittedMayLead(QStringView key, QByteArrayView stored, int width) {
    const QByteArrayView trimmed = trimmedBytes(stored);
    const QByteArrayView text = trimmed.first(std::min<qsizetype>(trimmed.size(), width));
    // A value longer than the key cannot be its start. Example: key 'Bianchi Luca' and stored
    // 'Bianchi' with width 10 give lead 'Bianchi' and true; stored 'Rossi' gives false.
    if (text.size() > key.size())
        return false;
    thread_local QString lead;
    lead.resize(0);
    Cp1252::appendDecoded(lead, text);
    return key.startsWith(lead);
}

bool containsFolded(QByteArrayView stored, QByteArrayView needle) {
    const qsizetype n = needle.size();
    if (n == 0)
        return true;
    const char first = needle[0];
    for (qsizetype i = 0; i + n <= stored.size(); ++i) {
        // Only the stored side is folded here, because needle arrives folded; for example, stored
        // 'ROSSI' and needle 'oss' match at position 1.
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

namespace {
// A row's character as the sort sees it: a-z as A-Z, then the code the archives store.
unsigned char sortCode(QChar c) {
    const char16_t u = c.unicode();
    if (u >= u'a' && u <= u'z')
        return static_cast<unsigned char>(u - 32);
    return static_cast<unsigned char>(u < 0x80 ? char(u) : Cp1252::byteOf(c));
}

// Negative, zero or positive as x sorts before, with or after y, comparing from `from` on.
int compareRows(const QString& x, const QString& y, qsizetype from) {
    const qsizetype n = std::min(x.size(), y.size());
    const QChar* a = x.constData();
    const QChar* b = y.constData();
    for (qsizetype i = from; i < n; ++i) {
        if (a[i] == b[i])
            continue;
        const int d = int(sortCode(a[i])) - int(sortCode(b[i]));
        if (d != 0)
            return d;
    }
    return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

// The first 16 codes of a row packed big-endian, so most comparisons are two integer ones on
// a compact array; rows equal that far are compared whole.
struct SortEntry {
    quint64 high = 0;
    quint64 low = 0;
    qsizetype index = 0;
};

SortEntry sortEntry(const QString& row, qsizetype index) {
    SortEntry e;
    e.index = index;
    // Code i goes to high for i < 8 and to low otherwise, shifted by 8 * (7 - i % 8). Codes 0 and
    // 8 take the top byte, so comparing the integers compares the codes in order. Positions past
    // the row's end count as 0, so 'AB' sorts before 'AB '.
    for (qsizetype i = 0; i < 16; ++i) {
        const quint64 code = i < row.size() ? sortCode(row.at(i)) : 0;
        (i < 8 ? e.high : e.low) |= code << (8 * (7 - i % 8));
    }
    return e;
}
} // namespace

void sort(QStringList& rows) {
    std::vector<SortEntry> entries;
    entries.reserve(size_t(rows.size()));
    for (qsizetype i = 0; i < rows.size(); ++i)
        entries.push_back(sortEntry(rows.at(i), i));
    // std::sort is not stable; ending the comparison on the original index gives the same result a
    // stable sort would.
    std::sort(entries.begin(), entries.end(), [&rows](const SortEntry& a, const SortEntry& b) {
        if (a.high != b.high)
            return a.high < b.high;
        if (a.low != b.low)
            return a.low < b.low;
        // The first 16 codes are equal: compare from there on.
        const int d = compareRows(rows.at(a.index), rows.at(b.index), 16);
        return d != 0 ? d < 0 : a.index < b.index; // equal rows keep their order
    });
    QStringList sorted;
    sorted.reserve(rows.size());
    for (const SortEntry& e : entries)
        sorted.append(std::move(rows[e.index]));
    rows = std::move(sorted);
}

qsizetype find(const QStringList& rows, qsizetype selected, const QString& typed, QString& remembered) {
    const QString text = TextRules::lowerAscii(typed);
    const auto matches = [&](qsizetype i) {
        return !text.isEmpty() && TextRules::containsAsciiInsensitive(rows.at(i), text);
    };
    const qsizetype count = rows.size();
    qsizetype found = -1;
    if (count > 0) {
        const bool again = text == remembered;
        // The same text as last time continues from the selected row; a new text searches from row
        // 0 and may take row 0 itself.
        const qsizetype start = again ? std::clamp<qsizetype>(selected, 0, count - 1) : 0;
        if (!again && matches(start))
            found = start;
        // The walk is circular and ends back at start after checking it. Example: count 3, the
        // same text and selected 1 check rows 2, 0 and then 1, so the selected row comes back only
        // when nothing else matches.
        for (qsizetype i = start; found < 0;) {
            i = (i + 1) % count;
            if (matches(i))
                found = i;
            if (i == start)
                break;
        }
    }
    // remembered takes the lowered text even when nothing matched, and an empty text never
    // matches.
    remembered = text;
    return found;
}

} // namespace SummaryRows
