#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The list printout of the summary screens: A4 landscape, `title` on top, every row as one
// fixed-pitch line, the print date and time at the foot. Offers the print dialog; cancelling
// prints nothing. Engine failures are raised to the caller.
namespace ListPrintout {

void print(QWidget* parent, const QString& title, const QStringList& rows);

} // namespace ListPrintout
