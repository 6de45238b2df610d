#pragma once

#include <QAbstractItemView>
#include <QList>
#include <QRect>
#include <QStringList>

class QDialog;
class QLabel;
class QTableWidget;
class QWidget;

// What the school's list screens beyond the archives share (deadlines, backups, members who
// left): an 862 x 560 dialog with its panel, a title banner, a grid of rows and a status line.
namespace ListDialog {

// Sizes and names the dialog, and returns its panel "panContainer" (833 x 529).
QWidget* panel(QDialog* dialog, const QString& objectName, const QString& caption);
// "lblTitolo": white on dark blue across the top of the panel.
QLabel* title(QWidget* panel, const QString& text);
// A read-only grid selecting whole rows.
QTableWidget* grid(QWidget* panel, const QString& objectName, const QStringList& headings,
                   const QList<int>& widths, const QRect& place, QAbstractItemView::SelectionMode selection);
// A word-wrapped line of small text under the grid.
QLabel* status(QWidget* panel, const QString& objectName, const QRect& place);

} // namespace ListDialog
