#pragma once

#include "SpreadsheetDocument.h"

#include <QByteArray>
#include <QList>
#include <QStringList>

// The bytes of an export document, written out by hand from the format rather than by the code
// under test, and rows to export given as lists of texts.
namespace ExportBytes {

// Everything before the heading row, for the sheet `name` (Windows-1252 bytes).
inline QByteArray head(const QByteArray& name) {
    return "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\" "
           "xmlns:x=\"urn:schemas-microsoft-com:office:excel\" "
           "xmlns=\"http://www.w3.org/TR/REC-html40\">"
           "<head>"
           "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
           "<!--[if gte mso 9]><xml>"
           "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
           "<x:Name>" +
           name +
           "</x:Name>"
           "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
           "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
           "<x:ProtectContents>False</x:ProtectContents>"
           "<x:ProtectObjects>False</x:ProtectObjects>"
           "<x:ProtectScenarios>False</x:ProtectScenarios>"
           "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
           "</xml><![endif]--></head><body><table x:str>";
}

inline const QByteArray kHeadingCell = "<td style=\"text-align: left; font-weight: bold;\" width=";
inline const QByteArray kCell = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
inline const QByteArray kTail = "</table></body></html>";

class ListRows final : public SpreadsheetRows {
public:
    explicit ListRows(QList<QStringList> rows) : m_rows(std::move(rows)) {}
    qsizetype count() const override { return m_rows.size(); }
    QStringView value(qsizetype row, int column) const override { return m_rows.at(row).at(column); }

private:
    QList<QStringList> m_rows;
};

} // namespace ExportBytes
