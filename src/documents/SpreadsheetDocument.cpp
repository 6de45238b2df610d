#include "SpreadsheetDocument.h"

#include "Cp1252.h"
#include "TextRules.h"

namespace {

// Pieces are handed on once this much has gathered: a large archive is never held whole.
constexpr qsizetype kPieceSize = 1 << 20;

// Encoded text with the three characters that would be read as markup written as entities.
void appendText(QByteArray& out, QStringView text) {
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const char* entity = c == u'&' ? "&amp;" : c == u'<' ? "&lt;" : c == u'>' ? "&gt;" : nullptr;
        if (!entity)
            continue;
        Cp1252::append(out, text.sliced(from, i - from));
        out.append(entity);
        from = i + 1;
    }
    Cp1252::append(out, text.sliced(from));
}

} // namespace

namespace SpreadsheetDocument {

void write(const SpreadsheetDefinition& definition, const SpreadsheetRows& rows,
           const std::function<void(QByteArrayView piece)>& put) {
    QByteArray out;
    out.reserve(kPieceSize + 64 * 1024);
    const auto handOnWhenFull = [&] {
        if (out.size() >= kPieceSize) {
            put(out);
            out.resize(0);
        }
    };

    out.append("<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""
               " xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
               " xmlns=\"http://www.w3.org/TR/REC-html40\">"
               "<head>"
               "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
               "<!--[if gte mso 9]><xml>"
               "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
               "<x:Name>");
    appendText(out, definition.sheetName);
    out.append("</x:Name>"
               "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
               "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
               "<x:ProtectContents>False</x:ProtectContents>"
               "<x:ProtectObjects>False</x:ProtectObjects>"
               "<x:ProtectScenarios>False</x:ProtectScenarios>"
               "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
               "</xml><![endif]--></head><body><table x:str>");

    out.append("<tr>");
    for (const SpreadsheetColumn& column : definition.columns) {
        out.append("<td style=\"text-align: left; font-weight: bold;\" width=");
        out.append(QByteArray::number(column.width));
        out.append(">");
        appendText(out, column.heading);
        out.append("</td>");
    }
    out.append("</tr>");

    const int columns = int(definition.columns.size());
    const qsizetype count = rows.count();
    for (qsizetype row = 0; row < count; ++row) {
        out.append("<tr>");
        for (int column = 0; column < columns; ++column) {
            // sdnum: the text cell format of LibreOffice, which ignores the table's x:str.
            out.append("<td style=\"text-align: left;\" sdnum=\"1040;0;@\">");
            appendText(out, TextRules::trimmedView(rows.value(row, column)));
            out.append("</td>");
        }
        out.append("</tr>");
        handOnWhenFull();
    }
    out.append("</table></body></html>");
    put(out);
}

QByteArray bytes(const SpreadsheetDefinition& definition, const SpreadsheetRows& rows) {
    QByteArray document;
    write(definition, rows, [&](QByteArrayView piece) { document.append(piece); });
    return document;
}

} // namespace SpreadsheetDocument
