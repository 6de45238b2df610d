#include "ListPrintout.h"

namespace ListPrintout {

void print(QWidget* parent, const QString& title, const QStringList& rows) {
    Q_UNUSED(parent);
    Q_UNUSED(title);
    Q_UNUSED(rows);
}

} // namespace ListPrintout
