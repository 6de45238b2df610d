#pragma once

#include "PreparedReport.h"

#include <QString>

#include <functional>

class QWidget;

// Shows a prepared report in the preview window or prints it through the print dialog.
// Engine and printer failures raise ReportError; cancelling the print dialog is no failure.
namespace PrintService {

enum class Request { Preview, Print };

// The modal preview window at 100 % zoom; returns when the user closes it.
void preview(QWidget* parent, const PreparedReport& report);
// The print dialog, starting from the default printer; prints unless the user cancels. Without
// a printer the dialog offers the PDF file named after the document in the documents folder.
void print(QWidget* parent, const PreparedReport& report);

// Where the PDF output of a document goes unless the user names another file.
QString defaultPdfPath(const QString& documentName);

// Tests take every request here instead of any window or printer; the handler may raise to act
// as a failing printer. An empty handler restores the real service.
using Handler = std::function<void(Request request, const PreparedReport& report)>;
void setHandlerForTesting(Handler handler);

} // namespace PrintService
