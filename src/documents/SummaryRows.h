#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <algorithm>

// The text rules of the summary list rows: the fixed-width columns, the order of a sorted list
// and the find-in-list step. Pure, so the screens stay thin.
namespace SummaryRows {

// Writes a row's pieces at the end of `row` through a pointer: the string is opened to its
// capacity once and cut to what was written when the writer goes, so a row of a hundred
// thousand costs no library call per piece.
class RowWriter {
public:
    explicit RowWriter(QString& row);
    ~RowWriter();
    RowWriter(const RowWriter&) = delete;
    RowWriter& operator=(const RowWriter&) = delete;

    // A stored 8-bit text trimmed, padded with spaces on the right and cut to exactly `width`
    // characters.
    void fitted(QByteArrayView stored, int width);
    // A stored text trimmed, not fitted.
    void trimmed(QByteArrayView stored);
    template <std::size_t N> void text(const char16_t (&literal)[N]) {
        std::copy_n(literal, N - 1, room(N - 1));
    }

private:
    char16_t* room(qsizetype units) {
        if (m_used + units > m_size)
            grow(units);
        char16_t* at = m_data + m_used;
        m_used += units;
        return at;
    }
    void grow(qsizetype units);

    QString& m_row;
    char16_t* m_data = nullptr;
    qsizetype m_used = 0;
    qsizetype m_size = 0;
};

// Whether a row that begins with `stored` fitted to `width` can, trimmed, be `key` (a trimmed
// row): false only when its first characters already differ, so a lookup skips building rows
// that cannot match. A value blank to the width decides nothing.
bool fittedMayLead(QStringView key, QByteArrayView stored, int width);

// The stored text holds `needle`, folding only A-Z to a-z on both sides; `needle` is the
// stored form of a filter text already folded.
bool containsFolded(QByteArrayView stored, QByteArrayView needle);

// Ascending by character codes of the archives' 8-bit code page after mapping only a-z to A-Z;
// rows with equal keys keep their order.
void sort(QStringList& rows);

// One press of "Trova" on a list with rows. `selected` is the selected row (the first when none
// was selected); `typed` the find box as typed; `remembered` the text of the previous find, which
// becomes the new one. Returns the row to select, or -1 to leave the selection as it is.
qsizetype find(const QStringList& rows, qsizetype selected, const QString& typed, QString& remembered);

} // namespace SummaryRows
