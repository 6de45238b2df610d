#pragma once

#include "PreparedReport.h"

class QPagedPaintDevice;
class QPrinter;

// The last step shared by preview, print and PDF: draws laid-out pages on a paged device.
// Failures raise ReportError.
namespace ReportPainter {

// Pages `fromPage` to `toPage` (1-based; 0 for either end means from the first or to the last),
// `copies` times over. The printer prints from the corner of the sheet.
void paint(QPrinter& printer, const PreparedReport& report, int fromPage = 0, int toPage = 0, int copies = 1);
void paint(QPagedPaintDevice& device, const PreparedReport& report);

// The whole report as a PDF file at `path`.
void writePdf(const PreparedReport& report, const QString& path);

} // namespace ReportPainter
