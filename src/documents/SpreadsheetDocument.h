#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>

#include <functional>

// The spreadsheet export file: an HTML table with the workbook markup of spreadsheet programs,
// one sheet, saved as ".xls". This is the only place that knows its format.
struct SpreadsheetColumn {
    QString heading;
    int width = 0;
};

struct SpreadsheetDefinition {
    QString fileName; // in the program folder
    QString sheetName;
    QList<SpreadsheetColumn> columns;
};

// The values of an export, one text per row and column of the definition.
class SpreadsheetRows {
public:
    virtual ~SpreadsheetRows() = default;
    virtual qsizetype count() const = 0;
    // The view stays valid while the rows are not changed.
    virtual QStringView value(qsizetype row, int column) const = 0;
};

namespace SpreadsheetDocument {

// The document as pieces of bytes, in order; together they are the file. The document is one
// line of Windows-1252 text without a byte-order mark; a character the code page lacks is a
// '?'. Values are trimmed and "&", "<", ">" written as entities, so every value reads back as
// typed; data cells carry the text cell format, so no spreadsheet turns "06012" into 6012.
void write(const SpreadsheetDefinition& definition, const SpreadsheetRows& rows,
           const std::function<void(QByteArrayView piece)>& put);

// The whole document at once.
QByteArray bytes(const SpreadsheetDefinition& definition, const SpreadsheetRows& rows);

} // namespace SpreadsheetDocument
