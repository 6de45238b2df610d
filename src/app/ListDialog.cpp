/*
 * Builds the parts of a fixed-size list screen at set pixel positions. panel sizes the dialog and
 * places a panel inside it, and title, grid and status place their widgets on that panel, so panel
 * must be called first.
 */
#include "ListDialog.h"

#include "ScreenLook.h"

#include <QDialog>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>

namespace ListDialog {

QWidget* panel(QDialog* dialog, const QString& objectName, const QString& caption) {
    dialog->setObjectName(objectName);
    ScreenLook::makeFixedDialog(dialog, 862, 560, caption);
    ScreenLook::setStandardBackground(dialog);
    auto* panel = new QWidget(dialog);
    panel->setObjectName(QStringLiteral("panContainer"));
    // This leaves margins of 14 and 15 pixels across and 15 and 16 down in the 862 x 560 dialog.
    panel->setGeometry(14, 15, 833, 529);
    return panel;
}

QLabel* title(QWidget* panel, const QString& text) {
    QLabel* label = ScreenLook::label(panel, QStringLiteral("lblTitolo"), text, QRect(16, 6, 801, 32),
                                      ScreenLook::font(QStringLiteral("Verdana"), 14, true));
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(QStringLiteral("color: white; background-color: #00008B;"));
    return label;
}

QTableWidget* grid(QWidget* panel, const QString& objectName, const QStringList& headings,
                   const QList<int>& widths, const QRect& place, QAbstractItemView::SelectionMode selection) {
    // The grid starts with no rows and one column per heading.
    auto* grid = new QTableWidget(0, int(headings.size()), panel);
    grid->setObjectName(objectName);
    grid->setGeometry(place);
    grid->setHorizontalHeaderLabels(headings);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setSelectionMode(selection);
    grid->verticalHeader()->hide();
    grid->setFont(ScreenLook::font(QStringLiteral("Verdana"), 9));
    // Widths set the first columns in order; if there are fewer widths than headings, the
    // remaining columns keep the default width.
    for (int c = 0; c < int(widths.size()); ++c)
        grid->setColumnWidth(c, widths[c]);
    return grid;
}

QLabel* status(QWidget* panel, const QString& objectName, const QRect& place) {
    QLabel* label = ScreenLook::label(panel, objectName, QString(), place,
                                      ScreenLook::font(QStringLiteral("Verdana"), 9));
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return label;
}

} // namespace ListDialog
