/*
 * Builds the shared export dialog: a white panel holding a banner, three image buttons and a table
 * view bound to an ExportGridModel, with panInfo as the hint line below it. The constructor takes
 * everything from the Setup at once: the grid model gets the number column plus the value columns,
 * and m_definition gets the file, the sheet and each column's heading and export width. The rows
 * come from the subclass's fillRows, run through the model's fill on the first show under a wait
 * cursor. Export first commits any open cell editor, then hands the definition and the model, as
 * spreadsheet rows, to SpreadsheetExport::run.
 */
#include "ExportScreen.h"

#include "FileError.h"
#include "HintLine.h"
#include "ImageButtons.h"
#include "ScreenLook.h"
#include "SpreadsheetExport.h"
#include "TfrmGuida.h"
#include "WaitCursor.h"

#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QToolButton>

namespace {

// Used as both the minimum and the default section size while the vertical header is in Fixed
// mode, so every row stays exactly this tall.
constexpr int kRowHeight = 21;

// A cell being edited when Export is pressed is taken as typed: the image buttons never take the
// focus, so the editor would otherwise still hold its text.
class ExportGrid final : public QTableView {
public:
    using QTableView::QTableView;
    // Returns at once when no cell is being edited; otherwise the delegate writes the editor's
    // text into the model and the editor closes, so the model holds the typed value before the
    // export reads it.
    void commitEdit() {
        if (state() != EditingState)
            return;
        // The editor is looked up at the current index; if none is found there, the edit is left
        // open.
        if (QWidget* editor = indexWidget(currentIndex())) {
            commitData(editor);
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }
};

// The number column comes first and is not editable. The component names are read as Latin-1 and
// the headings as UTF-8; two screen columns give a grid of three, numbered 0 to 2.
QList<ExportGridModel::Column> gridColumns(std::span<const ExportScreen::Column> columns) {
    QList<ExportGridModel::Column> grid{{QStringLiteral("colNum"), QStringLiteral("N."), false}};
    for (const ExportScreen::Column& column : columns)
        grid.append(
            {QString::fromLatin1(column.component), QString::fromUtf8(column.heading), column.editable});
    return grid;
}

} // namespace

// The model has the dialog as its parent, so it is deleted with it. m_definition is built from the
// same Setup columns, so export column i matches grid column i + 1, as SpreadsheetRows maps them.
ExportScreen::ExportScreen(QWidget* parent, const Setup& setup)
    : QDialog(parent), m_model(new ExportGridModel(gridColumns(setup.columns), this)), m_help(setup.help) {
    setObjectName(setup.objectName);
    ScreenLook::makeFixedDialog(this, 862, 560, setup.caption);
    ScreenLook::setStandardBackground(this);

    m_definition.fileName = setup.fileName;
    m_definition.sheetName = setup.sheetName;
    for (const Column& column : setup.columns)
        m_definition.columns.append({QString::fromUtf8(column.heading), column.exportWidth});

    QFrame* area = ScreenLook::whitePanel(this, QStringLiteral("panSfondo"), {12, 12, 838, 496});

    auto* banner = new QLabel(area);
    banner->setObjectName(QStringLiteral("imgTitolo"));
    banner->setGeometry(8, 8, 560, 64);
    banner->setPixmap(ImageButtons::art(QStringLiteral("documents/excel_banner"), banner->size()));

    cmdEsporta =
        ImageButtons::button(area, QStringLiteral("cmdEsporta"), setup.exportArt, QRect(630, 8, 64, 64));
    cmdGuida = ImageButtons::button(area, QStringLiteral("cmdGuida"), setup.helpArt, QRect(698, 8, 64, 64));
    cmdEsci = ImageButtons::button(area, QStringLiteral("cmdEsci"), setup.exitArt, QRect(766, 8, 64, 64));

    // grdRecords is declared as a QTableView; cmdEsportaClick casts it back to ExportGrid to reach
    // commitEdit, which relies on this line always storing an ExportGrid.
    auto* grid = new ExportGrid(area);
    grdRecords = grid;
    grdRecords->setObjectName(QStringLiteral("grdRecords"));
    grdRecords->setGeometry(8, 80, 821, 409);
    grdRecords->setModel(m_model);
    grdRecords->setAlternatingRowColors(true);
    grdRecords->verticalHeader()->hide();
    grdRecords->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grdRecords->verticalHeader()->setMinimumSectionSize(kRowHeight);
    grdRecords->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grdRecords->horizontalHeader()->setHighlightSections(false);
    grdRecords->setWordWrap(false);
    // Column 0 holds the row numbers at 60 px; value column i takes setup.columns[i].gridWidth at
    // grid column i + 1.
    grdRecords->setColumnWidth(0, 60);
    for (int i = 0; i < int(setup.columns.size()); ++i)
        grdRecords->setColumnWidth(i + 1, setup.columns[i].gridWidth);

    panInfo = ScreenLook::label(this, QStringLiteral("panInfo"),
                                QStringLiteral("Esportazione archivio in Microsoft Excel."),
                                QRect(12, 516, 838, 32), ScreenLook::font(QStringLiteral("Tahoma"), 12));
    panInfo->setFrameShape(QFrame::Panel);
    panInfo->setFrameShadow(QFrame::Sunken);
    panInfo->setContentsMargins(8, 0, 8, 0);

    HintLine::setHint(cmdEsporta, panInfo, QStringLiteral("Esporta l'archivio in formato Microsoft Excel."));
    HintLine::setHint(cmdGuida, panInfo,
                      QStringLiteral("Visualizza la pagina della guida sensibile al contesto."));
    HintLine::setHint(cmdEsci, panInfo, QStringLiteral("Esci da questo ambiente di lavoro."));
    // The casts give the initializer list a single element type. The viewport and the header are
    // widgets of their own beside the view, so each one is listed.
    for (QWidget* background :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(area), static_cast<QWidget*>(banner),
          static_cast<QWidget*>(grdRecords), grdRecords->viewport(),
          static_cast<QWidget*>(grdRecords->horizontalHeader()), static_cast<QWidget*>(panInfo)})
        HintLine::clearOver(background, panInfo);

    connect(cmdEsporta, &QToolButton::clicked, this, &ExportScreen::cmdEsportaClick);
    connect(cmdGuida, &QToolButton::clicked, this, &ExportScreen::cmdGuidaClick);
    // Esci closes through reject, with no handler of its own.
    connect(cmdEsci, &QToolButton::clicked, this, &QDialog::reject);
}

void ExportScreen::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // m_filled is set before fill(), so showing the screen again never reloads it, even after a
    // failed fill; a reload needs an explicit call to fill().
    if (m_filled)
        return;
    m_filled = true;
    fill();
}

void ExportScreen::fill() {
    // The wait cursor lasts for the whole fill and through the catch below.
    const WaitCursor wait;
    try {
        // The model's fill runs the lambda, which lets the subclass append rows. A FileError stops
        // it with the rows appended so far kept; any other exception leaves fill().
        m_model->fill([this] { fillRows(*m_model); });
    } catch (const FileError&) {
        // The rows read until the failure stay; nothing is said.
    }
}

void ExportScreen::cmdEsportaClick() {
    // The commit has to come before run, or a value still being typed would be missing from the
    // export.
    static_cast<ExportGrid*>(grdRecords)->commitEdit();
    SpreadsheetExport::run(this, m_definition, *m_model);
}

void ExportScreen::cmdGuidaClick() {
    TfrmGuida::showTopic(this, m_help);
}
