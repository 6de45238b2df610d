#pragma once

#include "ExportGridModel.h"
#include "HelpTopic.h"
#include "SpreadsheetDocument.h"

#include <QDialog>

#include <span>

class QLabel;
class QTableView;
class QToolButton;

// What the two export screens share: a fixed dialog with the archive in a grid, one row per
// card, and the buttons that export it, show the help page and close. The grid is filled once,
// when the screen first shows; the archive is only read. A screen gives its columns, its export
// file and sheet, its help page and how it reads its archive.
class ExportScreen : public QDialog {
    Q_OBJECT
public:
    struct Column {
        const char* component; // "colTiratore"
        const char* heading;   // the grid's and the export's heading
        int gridWidth;
        bool editable;
        int exportWidth;
    };
    struct Setup {
        QString objectName;
        QString caption;
        QString fileName;
        QString sheetName;
        HelpTopic help;
        QString exportArt; // the button pictures, "members/esporta"
        QString helpArt;
        QString exitArt;
        std::span<const Column> columns; // the value columns; the number column comes first
    };

    QTableView* grdRecords;
    QToolButton* cmdEsporta;
    QToolButton* cmdGuida;
    QToolButton* cmdEsci;
    QLabel* panInfo;

    ExportGridModel* model() const { return m_model; }
    // Fills the grid from the archive, replacing what it held; showing the screen does it once.
    void fill();
    SpreadsheetDefinition definition() const { return m_definition; }

protected:
    ExportScreen(QWidget* parent, const Setup& setup);

    // Appends the archive's rows to the model with appendStoredRow(), in file order. A FileError ends
    // the filling without a message; the rows appended until then stay.
    virtual void fillRows(ExportGridModel& model) = 0;

    void showEvent(QShowEvent* event) override;

private:
    void cmdEsportaClick();
    void cmdGuidaClick();

    ExportGridModel* m_model;
    SpreadsheetDefinition m_definition;
    HelpTopic m_help;
    bool m_filled = false;
};
