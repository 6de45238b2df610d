// Any texts as the values of an export: the document is one line, every "<", ">" and "&" of a
// value is written as an entity (the markup around the values is the same as with no values at
// all).
#include "ExportBytes.h"
#include "FuzzSupport.h"

namespace {

using Rows = ExportBytes::ListRows;

const SpreadsheetDefinition kDefinition{QStringLiteral("Prova.xls"),
                                        QStringLiteral("Foglio"),
                                        {{QStringLiteral("A"), 100}, {QStringLiteral("B"), 200}}};

// The markup characters that are not part of a value's entities.
QByteArray markup(QByteArray document) {
    for (const char* entity : {"&amp;", "&lt;", "&gt;"})
        document.replace(entity, "");
    QByteArray kept;
    for (char c : document)
        if (c == '<' || c == '>' || c == '&' || c == '\n' || c == '\r')
            kept += c;
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The input, as text, is cut into values at every 0x1f byte, two values a row.
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    QStringList values = text.split(QChar(0x1f));
    if (values.size() % 2)
        values.append(QString());
    QList<QStringList> rows;
    QList<QStringList> empty;
    for (qsizetype i = 0; i < values.size(); i += 2) {
        rows.append({values[i], values[i + 1]});
        empty.append({QString(), QString()});
    }
    const QByteArray document = SpreadsheetDocument::bytes(kDefinition, Rows(rows));
    FuzzSupport::require(!document.contains('\n') && !document.contains('\r'));
    FuzzSupport::require(markup(document) == markup(SpreadsheetDocument::bytes(kDefinition, Rows(empty))));
    return 0;
}
