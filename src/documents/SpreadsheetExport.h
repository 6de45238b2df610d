#pragma once

#include "SpreadsheetDocument.h"

class QWidget;

// What both export screens run: ask, write the document to its file in the program folder,
// offer to open it. The file is put in place only once whole, so a failed export (the file
// open in a spreadsheet program, a full disk) leaves the previous export as it was; the
// failure is told in a plain box and nothing more is asked.
namespace SpreadsheetExport {

void run(QWidget* parent, const SpreadsheetDefinition& definition, const SpreadsheetRows& rows);

} // namespace SpreadsheetExport
