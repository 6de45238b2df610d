#pragma once

#include <QByteArrayView>
#include <QString>
#include <QStringList>

// The text rules of the summary list rows: the fixed-width columns, the order of a sorted list
// and the find-in-list step. Pure, so the screens stay thin.
namespace SummaryRows {

// A stored 8-bit text trimmed, padded with spaces on the right and cut to exactly `width`
// characters, appended to `row` without a string per piece; and a stored text trimmed, not
// fitted.
void appendFitted(QString& row, QByteArrayView stored, int width);
void appendTrimmed(QString& row, QByteArrayView stored);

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
