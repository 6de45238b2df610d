#include "SpreadsheetDocument.h"

#include "Cp1252.h"
#include "TextRules.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

// Pieces are handed on once this much has gathered: a large archive is never held whole.
constexpr qsizetype kPieceSize = 1 << 20;

// The longest a character can become: "&amp;".
constexpr qsizetype kLongestEntity = 5;

// A growing block of bytes written through a pointer: a row is sized once, then copied in
// without a check per piece.
class Output {
public:
    // Room for `bytes` more; the returned pointer is where writing goes on.
    char* room(qsizetype bytes) {
        if (m_used + bytes > m_bytes.size())
            m_bytes.resize(std::max(m_used + bytes, 2 * m_bytes.size()));
        return m_bytes.data() + m_used;
    }
    void done(const char* end) { m_used = end - m_bytes.constData(); }
    qsizetype size() const { return m_used; }
    QByteArrayView bytes() const { return QByteArrayView(m_bytes.constData(), m_used); }
    void clear() { m_used = 0; }

private:
    QByteArray m_bytes;
    qsizetype m_used = 0;
};

template <std::size_t N> char* copy(char* to, const char (&text)[N]) {
    std::memcpy(to, text, N - 1);
    return to + N - 1;
}

// The three characters that would be read as markup are written as entities, so every value
// reads back as typed. A line break (only a damaged archive holds one inside a value) is
// written as the blank a spreadsheet shows for it, so the document stays one line. ASCII is its own byte; a
// run of other characters goes to the codec whole (a surrogate pair stays together). Needs room for
// kLongestEntity * text.size() bytes.
char* writeText(char* to, QStringView text) {
    const char16_t* units = text.utf16();
    const qsizetype size = text.size();
    for (qsizetype i = 0; i < size;) {
        const char16_t c = units[i];
        if (c >= 0x80) {
            qsizetype end = i + 1;
            while (end < size && units[end] >= 0x80)
                ++end;
            to = Cp1252::encodeTo(to, text.sliced(i, end - i));
            i = end;
            continue;
        }
        switch (c) {
        case u'&':
            to = copy(to, "&amp;");
            break;
        case u'<':
            to = copy(to, "&lt;");
            break;
        case u'>':
            to = copy(to, "&gt;");
            break;
        case u'\r':
        case u'\n':
            *to++ = ' ';
            break;
        default:
            *to++ = char(c);
        }
        ++i;
    }
    return to;
}

constexpr char kHead1[] = "<html xmlns:o=\"urn:schemas-microsoft-com:office:office\""
                          " xmlns:x=\"urn:schemas-microsoft-com:office:excel\""
                          " xmlns=\"http://www.w3.org/TR/REC-html40\">"
                          "<head>"
                          "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=windows-1252\">"
                          "<!--[if gte mso 9]><xml>"
                          "<x:ExcelWorkbook><x:ExcelWorksheets><x:ExcelWorksheet>"
                          "<x:Name>";
constexpr char kHead2[] = "</x:Name>"
                          "<x:WorksheetOptions><x:Selected/><x:Panes><x:Pane><x:Number>1</x:Number>"
                          "<x:ActiveRow>3</x:ActiveRow></x:Pane></x:Panes>"
                          "<x:ProtectContents>False</x:ProtectContents>"
                          "<x:ProtectObjects>False</x:ProtectObjects>"
                          "<x:ProtectScenarios>False</x:ProtectScenarios>"
                          "</x:WorksheetOptions></x:ExcelWorksheet></x:ExcelWorksheets></x:ExcelWorkbook>"
                          "</xml><![endif]--></head><body><table x:str>";
constexpr char kHeadingCell[] = "<td style=\"text-align: left; font-weight: bold;\" width=";
// sdnum: the text cell format of LibreOffice, which ignores the table's x:str.
constexpr char kDataCell[] = "<td style=\"text-align: left;\" sdnum=\"1040;0;@\">";
constexpr char kTail[] = "</table></body></html>";

} // namespace

namespace SpreadsheetDocument {

void write(const SpreadsheetDefinition& definition, const SpreadsheetRows& rows,
           const std::function<void(QByteArrayView piece)>& put) {
    Output out;
    const auto room = [&](QStringView text) { return kLongestEntity * text.size(); };

    char* to = out.room(sizeof kHead1 + sizeof kHead2 + room(definition.sheetName));
    to = copy(to, kHead1);
    to = writeText(to, definition.sheetName);
    to = copy(to, kHead2);
    out.done(to);

    to = copy(out.room(4), "<tr>");
    out.done(to);
    for (const SpreadsheetColumn& column : definition.columns) {
        const QByteArray width = QByteArray::number(column.width);
        to = out.room(sizeof kHeadingCell + width.size() + 1 + room(column.heading) + 5);
        to = copy(to, kHeadingCell);
        std::memcpy(to, width.constData(), width.size());
        to += width.size();
        *to++ = '>';
        to = writeText(to, column.heading);
        to = copy(to, "</td>");
        out.done(to);
    }
    out.done(copy(out.room(5), "</tr>"));

    const int columns = int(definition.columns.size());
    const qsizetype count = rows.count();
    QVarLengthArray<QStringView, 32> values(columns);
    for (qsizetype row = 0; row < count; ++row) {
        qsizetype needed = 4 + 5 + columns * (sizeof kDataCell + 5);
        for (int column = 0; column < columns; ++column) {
            values[column] = TextRules::trimmedView(rows.value(row, column));
            needed += room(values[column]);
        }
        to = copy(out.room(needed), "<tr>");
        for (const QStringView value : values) {
            to = copy(to, kDataCell);
            to = writeText(to, value);
            to = copy(to, "</td>");
        }
        out.done(copy(to, "</tr>"));
        if (out.size() >= kPieceSize) {
            put(out.bytes());
            out.clear();
        }
    }
    out.done(copy(out.room(sizeof kTail), kTail));
    put(out.bytes());
}
QByteArray bytes(const SpreadsheetDefinition& definition, const SpreadsheetRows& rows) {
    QByteArray document;
    write(definition, rows, [&](QByteArrayView piece) { document.append(piece); });
    return document;
}

} // namespace SpreadsheetDocument
