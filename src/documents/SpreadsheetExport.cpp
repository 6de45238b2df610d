/*
 * Runs one spreadsheet export for a screen. After a confirmation, SpreadsheetDocument::write hands
 * the document built from the definition and rows piece by piece to WholeFile's writer for the
 * definition's file in the program folder. A second question then offers to open the result. Only
 * FileError is caught here; any other exception leaves run to its caller.
 */
#include "SpreadsheetExport.h"

#include "FileError.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "TMisc.h"
#include "WaitCursor.h"
#include "WholeFile.h"

namespace {
const QString kFailure = QStringLiteral("Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                                        "Accertarsi che il file di Excel non sia già aperto.");
} // namespace

namespace SpreadsheetExport {

void run(QWidget* parent, const SpreadsheetDefinition& definition, const SpreadsheetRows& rows) {
    if (!Messages::confirm(parent, QStringLiteral("L'esportazione dei dati in Excel può richiedere diversi "
                                                  "minuti a seconda del numero di schede presenti in "
                                                  "archivio.\r\n\r\nSi vuole esportare i dati adesso?")))
        return;

    const QString path = ProgramFolder::file(definition.fileName);
    try {
        // wait lives only inside the try block, so it is gone before either message box shows.
        const WaitCursor wait;
        WholeFile::write(
            path, [&](const WholeFile::Writer& put) { SpreadsheetDocument::write(definition, rows, put); });
    } catch (const FileError&) {
        Messages::plain(parent, kFailure);
        return;
    }

    if (Messages::confirm(parent, QStringLiteral("Le schede in archivio sono state esportate con successo."
                                                 "\r\n\r\nSi vuole aprire il file di Excel?")))
        TMisc::Open(TMisc::quoted(path));
}

} // namespace SpreadsheetExport
