#include "SpreadsheetExport.h"

#include "FileError.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "TMisc.h"
#include "WholeFile.h"

#include <QGuiApplication>

namespace {

// Writing a large archive takes a while: the pointer says so.
class WaitCursor {
public:
    WaitCursor() { QGuiApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QGuiApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};

} // namespace

namespace SpreadsheetExport {

QString failureText() {
    return QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                          "Accertarsi che il file di Excel non sia già aperto.");
}

void run(QWidget* parent, const SpreadsheetDefinition& definition, const SpreadsheetRows& rows) {
    if (!Messages::confirm(parent, QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi "
                                                  "minuti a seconda del numero di schede presenti in "
                                                  "archivio.\r\n\r\nSi vuole esportare i dati adesso?")))
        return;

    const QString path = ProgramFolder::file(definition.fileName);
    try {
        const WaitCursor wait;
        WholeFile::write(path,
                         [&](const WholeFile::Writer& put) { SpreadsheetDocument::write(definition, rows, put); });
    } catch (const FileError&) {
        Messages::plain(parent, failureText());
        return;
    }

    if (Messages::confirm(parent, QStringLiteral("Le schede in archivio sono state esportate con successo."
                                                 "\r\n\r\nSi vuole aprire il file di Excel?")))
        TMisc::Open(TMisc::quoted(path));
}

} // namespace SpreadsheetExport
