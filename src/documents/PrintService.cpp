/*
 * Routes each preview or print request either to the test handler, when one is set, or to the real
 * preview window and print dialog. Printing checks for an installed printer and sets up a
 * high-resolution, full-page QPrinter from the report's layout. Without a printer it uses PDF
 * output at defaultPdfPath, or on platforms whose dialog offers no PDF it only shows a message.
 * Once the dialog is accepted, the chosen page range and copy count go to ReportPainter.
 */
#include "PrintService.h"

#include "Messages.h"
#include "ReportPainter.h"
#include "ReportPreview.h"
#include "ReportTemplate.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace {

// A function-local static, shared by every call; it is empty until a test sets it.
PrintService::Handler& handler() {
    static PrintService::Handler h;
    return h;
}

// Qt's own print dialog on Linux always offers printing to a PDF file; elsewhere the system's
// dialog only lists the printers installed.
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
constexpr bool kDialogOffersPdf = true;
#else
constexpr bool kDialogOffersPdf = false;
#endif

bool anyPrinter() {
    return !QPrinterInfo::defaultPrinter().isNull() || !QPrinterInfo::availablePrinterNames().isEmpty();
}

// When the user turns to the PDF file entry, Qt proposes a folder (or a name in the working
// folder); the document's own name in the documents folder lets Print work at once.
void offerPdfName(QPrintDialog& dialog, const QString& path) {
    // The dialog's children are found by object name; if either is absent, nothing is offered.
    auto* printers = dialog.findChild<QComboBox*>(QStringLiteral("printers"));
    auto* fileName = dialog.findChild<QLineEdit*>(QStringLiteral("filename"));
    if (!printers || !fileName)
        return;
    const auto offer = [fileName, path] {
        const QString shown = fileName->text().trimmed();
        // Only an empty text, a path ending in '/' or an existing folder is replaced, so a file
        // name already typed stays. The connection uses fileName as context and ends when that
        // editor is destroyed.
        if (shown.isEmpty() || shown.endsWith(u'/') || QFileInfo(shown).isDir())
            fileName->setText(path);
    };
    QObject::connect(printers, &QComboBox::currentIndexChanged, fileName, offer);
    offer();
}

} // namespace

namespace PrintService {

void preview(QWidget* parent, const PreparedReport& report) {
    if (handler()) {
        handler()(Request::Preview, report);
        return;
    }
    ReportPreview window(report, parent);
    window.exec();
    // The preview window records a paint failure instead of raising it; it is raised here, after
    // the window has closed.
    if (!window.failure().isEmpty())
        throw ReportError(window.failure());
}

void print(QWidget* parent, const PreparedReport& report) {
    if (handler()) {
        handler()(Request::Print, report);
        return;
    }
    const bool printerInstalled = anyPrinter();
    // With no printer and no PDF entry in the dialog, a message is shown and the call returns
    // without raising.
    if (!printerInstalled && !kDialogOffersPdf) {
        Messages::plain(
            parent, QStringLiteral("Nessuna stampante installata: il documento non può essere stampato."));
        return;
    }
    QPrinter printer(QPrinter::HighResolution);
    printer.setDocName(report.documentName);
    printer.setCreator(QStringLiteral("Velvanta"));
    printer.setPageLayout(report.layout);
    // Full-page mode puts the origin at the sheet corner, which is where LaidItem rectangles are
    // measured from.
    printer.setFullPage(true);
    const QString pdf = defaultPdfPath(report.documentName);
    if (!printerInstalled) {
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
    }
    QPrintDialog dialog(&printer, parent);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintCollateCopies | QAbstractPrintDialog::PrintShowPageSize);
    // The maximum is at least 1, so an empty report still gives the dialog a valid range.
    dialog.setMinMax(1, int(qMax<qsizetype>(1, report.pages.size())));
    offerPdfName(dialog, pdf);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // 0 for both ends means the whole report to ReportPainter::paint.
    int from = 0;
    int to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    }
    // A printer that makes copies itself gets one; a PDF file gets every copy asked for.
    const int copies = printer.supportsMultipleCopies() ? 1 : printer.copyCount();
    ReportPainter::paint(printer, report, from, to, copies);
}

QString defaultPdfPath(const QString& documentName) {
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    // " Report: 3/4 " becomes "Report_ 3_4", giving "Report_ 3_4.pdf" in the documents folder, or
    // in the home folder when that is missing.
    QString name = documentName.trimmed();
    static const QString unsafe = QStringLiteral("/\\:*?\"<>|");
    for (QChar& c : name)
        if (unsafe.contains(c) || c.unicode() < 32)
            c = u'_';
    if (name.isEmpty())
        name = QStringLiteral("Documento");
    return QDir(folder).filePath(name + QStringLiteral(".pdf"));
}

void setHandlerForTesting(Handler h) {
    handler() = std::move(h);
}

} // namespace PrintService
