/*
 * Builds the attendance statistics dialog. refresh passes one course or all catalogue course
 * files, today's date and the weeks of absence to Attendance::statistics, then spreads the result
 * over three tabs: participants, months as a grid and a bar chart, and absentees. Printing and
 * exporting act on whichever tab is showing and read the texts back from its grid, so they follow
 * the grid's current row order. Cells given a number sort by that number instead of their text.
 */
#include "TfrmStatistiche.h"

#include "Clock.h"
#include "CourseCatalogue.h"
#include "Formats.h"
#include "ListDialog.h"
#include "ListPrintout.h"
#include "ScreenLook.h"
#include "SpreadsheetExport.h"
#include "TfrmGuida.h"

#include <QCheckBox>
#include <QLabel>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

namespace {

// Each heading list is paired with a width list of the same length.
const QStringList kPeople = {QStringLiteral("Partecipante"), QStringLiteral("Prenotate"),
                             QStringLiteral("Presenze"), QStringLiteral("Quota presenze"),
                             QStringLiteral("Ultima presenza")};
const QList<int> kPeopleWidths = {330, 90, 90, 120, 120};
const QStringList kMonths = {QStringLiteral("Mese"), QStringLiteral("Lezioni"),
                             QStringLiteral("Media presenti"), QStringLiteral("Donne"),
                             QStringLiteral("Uomini")};
const QList<int> kMonthWidths = {110, 70, 110, 60, 60};
const QStringList kAbsent = {QStringLiteral("Partecipante")};
const QList<int> kAbsentWidths = {740};

// A cell shown as text; one given a number sorts by it.
class Cell final : public QTableWidgetItem {
public:
    // A valid order is stored under Qt::UserRole and the cell is right-aligned. Without an order,
    // the cell sorts as text.
    Cell(const QString& text, const QVariant& order) : QTableWidgetItem(text) {
        if (order.isValid()) {
            setData(Qt::UserRole, order);
            setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
    }
    // Compares numbers only when this cell has an order; a cell without one reads as 0. As text
    // "10" sorts before "9", but with orders 9 comes first.
    bool operator<(const QTableWidgetItem& other) const override {
        const QVariant mine = data(Qt::UserRole);
        return mine.isValid() ? mine.toDouble() < other.data(Qt::UserRole).toDouble()
                              : QTableWidgetItem::operator<(other);
    }
};

QTableWidgetItem* cell(const QString& text, const QVariant& order = {}) {
    return new Cell(text, order);
}

QString monthName(const QDate& month) {
    // Gives the Italian month name and a four-digit year.
    return QLocale(QLocale::Italian).toString(month, QStringLiteral("MMMM yyyy"));
}

QString decimal(double value) {
    // One decimal with the Italian comma, so 3.14 becomes "3,1".
    return QLocale(QLocale::Italian).toString(value, 'f', 1);
}

// The monthly average present as bars, oldest month on the left.
class MonthChart final : public QWidget {
public:
    explicit MonthChart(QWidget* parent) : QWidget(parent) {}
    void setMonths(const QList<Attendance::MonthFigures>& months) {
        m_months = months;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        painter.setPen(Qt::darkGray);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (m_months.isEmpty()) {
            painter.drawText(rect(), Qt::AlignCenter, QStringLiteral("Nessun registro salvato"));
            return;
        }
        // top starts at 1, so all-zero months cause no division by zero and averages below 1 are
        // not stretched to full height.
        double top = 1;
        for (const Attendance::MonthFigures& month : m_months)
            top = std::max(top, month.average());
        // The 20-pixel top margin holds the value texts and the 24-pixel bottom margin holds the
        // month labels.
        const QRect area = rect().adjusted(10, 20, -10, -24);
        const double slot = double(area.width()) / double(m_months.size());
        painter.setFont(ScreenLook::font(QStringLiteral("Verdana"), 7));
        for (int i = 0; i < int(m_months.size()); ++i) {
            const Attendance::MonthFigures& month = m_months.at(i);
            // Bars are scaled to the highest average. In the 369-wide chart the area is 349 wide,
            // so five months give slots of 69.8 and bars 48 wide, with 15% of the slot on each
            // side. In the 264-high area, an average of 6 against a top of 12 draws 132 pixels.
            const int height = int(area.height() * month.average() / top);
            const QRect bar(int(area.left() + i * slot + slot * 0.15), area.bottom() - height,
                            int(slot * 0.7), height);
            painter.fillRect(bar, QColor(0x46, 0x82, 0xB4));
            painter.setPen(Qt::black);
            painter.drawText(QRect(bar.left() - 10, bar.top() - 16, bar.width() + 20, 14), Qt::AlignCenter,
                             decimal(month.average()));
            painter.drawText(QRect(int(area.left() + i * slot), area.bottom() + 4, int(slot), 16),
                             Qt::AlignCenter, month.month.toString(QStringLiteral("MM/yy")));
        }
    }

private:
    QList<Attendance::MonthFigures> m_months;
};

class TableRows final : public SpreadsheetRows {
public:
    // Copies the texts in the grid's displayed row order. refresh sets an item in every cell.
    explicit TableRows(const QTableWidget* grid) {
        for (int r = 0; r < grid->rowCount(); ++r) {
            QStringList row;
            for (int c = 0; c < grid->columnCount(); ++c)
                row << grid->item(r, c)->text();
            m_cells.append(row);
        }
    }
    qsizetype count() const override { return m_cells.size(); }
    QStringView value(qsizetype row, int column) const override { return m_cells.at(row).at(column); }

private:
    QList<QStringList> m_cells;
};

} // namespace

TfrmStatistiche::TfrmStatistiche(QWidget* parent, const QString& course, const QString& courseName)
    : QDialog(parent), m_course(course), m_courseName(courseName) {
    QWidget* panel =
        ListDialog::panel(this, QStringLiteral("TfrmStatistiche"), QStringLiteral(" Statistiche presenze"));
    lblTitolo = ListDialog::title(panel, QStringLiteral("STATISTICHE PRESENZE - ") + courseName.toUpper());
    chkTuttiCorsi = new QCheckBox(QStringLiteral("tutti i corsi"), panel);
    chkTuttiCorsi->setObjectName(QStringLiteral("chkTuttiCorsi"));
    chkTuttiCorsi->setGeometry(16, 44, 200, 26);
    chkTuttiCorsi->setFont(ScreenLook::font(QStringLiteral("Verdana"), 9, true));
    ScreenLook::label(panel, QStringLiteral("lblSettimane"), QStringLiteral("Assenti da settimane:"),
                      QRect(500, 44, 220, 26), ScreenLook::font(QStringLiteral("Verdana"), 9, true))
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnSettimane = new QSpinBox(panel);
    spnSettimane->setObjectName(QStringLiteral("spnSettimane"));
    spnSettimane->setRange(1, 52);
    spnSettimane->setValue(3);
    spnSettimane->setGeometry(737, 44, 80, 26);

    tabStatistiche = new QTabWidget(panel);
    tabStatistiche->setObjectName(QStringLiteral("tabStatistiche"));
    tabStatistiche->setGeometry(16, 76, 801, 340);
    // The two grids have no parent yet; addTab reparents them to the tab widget.
    grdPartecipanti = ListDialog::grid(nullptr, QStringLiteral("grdPartecipanti"), kPeople, kPeopleWidths, {},
                                       QAbstractItemView::SingleSelection);
    auto* monthsPage = new QWidget;
    grdMesi = ListDialog::grid(monthsPage, QStringLiteral("grdMesi"), kMonths, kMonthWidths, {0, 0, 420, 308},
                               QAbstractItemView::SingleSelection);
    auto* chart = new MonthChart(monthsPage);
    chart->setObjectName(QStringLiteral("imgGrafico"));
    chart->setGeometry(426, 0, 369, 308);
    // The chart is kept as a QWidget, and refresh casts it back to MonthChart.
    imgGrafico = chart;
    grdAssenti = ListDialog::grid(nullptr, QStringLiteral("grdAssenti"), kAbsent, kAbsentWidths, {},
                                  QAbstractItemView::SingleSelection);
    tabStatistiche->addTab(grdPartecipanti, QStringLiteral("Partecipanti"));
    tabStatistiche->addTab(monthsPage, QStringLiteral("Mesi"));
    tabStatistiche->addTab(grdAssenti, QStringLiteral("Assenti"));
    lblStato = ListDialog::status(panel, QStringLiteral("lblStato"), {16, 420, 801, 50});

    btnStampa = ScreenLook::pushButton(panel, QStringLiteral("btnStampa"), QStringLiteral("Stampa"),
                                       {16, 478, 126, 34});
    btnEsporta = ScreenLook::pushButton(panel, QStringLiteral("btnEsporta"), QStringLiteral("Esporta"),
                                        {151, 478, 126, 34});
    btnChiudi = ScreenLook::pushButton(panel, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                       {691, 478, 126, 34});

    connect(chkTuttiCorsi, &QCheckBox::toggled, this, &TfrmStatistiche::refresh);
    connect(spnSettimane, &QSpinBox::editingFinished, this, &TfrmStatistiche::refresh);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmStatistiche::btnStampaClick);
    connect(btnEsporta, &QPushButton::clicked, this, &TfrmStatistiche::btnEsportaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Attendance); });
    refresh();
}

void TfrmStatistiche::open(QWidget* owner, const QString& course, const QString& courseName) {
    TfrmStatistiche screen(owner, course, courseName);
    screen.exec();
}

void TfrmStatistiche::refresh() {
    // Either every course file in the catalogue or only the course this screen was opened for.
    const QStringList courses =
        chkTuttiCorsi->isChecked() ? CourseCatalogue::courseFiles() : QStringList{m_course};
    m_figures = Attendance::statistics(courses, Clock::today(), spnSettimane->value());

    // Sorting stays off while filling; with it on, each setItem could move a half-filled row and
    // scatter its cells.
    for (QTableWidget* grid : {grdPartecipanti, grdMesi, grdAssenti}) {
        grid->setSortingEnabled(false);
        grid->setRowCount(0);
    }
    grdPartecipanti->setRowCount(int(m_figures.participants.size()));
    for (int r = 0; r < int(m_figures.participants.size()); ++r) {
        const Attendance::ParticipantFigures& p = m_figures.participants.at(r);
        // The share is shown as a whole percent, so 0.756 shows "76 %", but it sorts by the raw
        // fraction.
        const QString share =
            QLocale(QLocale::Italian).toString(p.share() * 100, 'f', 0) + QStringLiteral(" %");
        grdPartecipanti->setItem(r, 0, cell(p.line));
        grdPartecipanti->setItem(r, 1, cell(QString::number(p.booked), p.booked));
        grdPartecipanti->setItem(r, 2, cell(QString::number(p.attended), p.attended));
        grdPartecipanti->setItem(r, 3, cell(share, p.share()));
        // With no attendance, the cell is blank and sorts as 0, first in ascending order.
        grdPartecipanti->setItem(r, 4,
                                 cell(p.lastAttended.isValid() ? Formats::date(p.lastAttended) : QString(),
                                      p.lastAttended.isValid() ? p.lastAttended.toJulianDay() : 0));
    }
    grdMesi->setRowCount(int(m_figures.months.size()));
    for (int r = 0; r < int(m_figures.months.size()); ++r) {
        const Attendance::MonthFigures& m = m_figures.months.at(r);
        // Months sort by Julian day, so they sort in calendar order, not alphabetically by name.
        grdMesi->setItem(r, 0, cell(monthName(m.month), m.month.toJulianDay()));
        grdMesi->setItem(r, 1, cell(QString::number(m.held), m.held));
        grdMesi->setItem(r, 2, cell(decimal(m.average()), m.average()));
        grdMesi->setItem(r, 3, cell(QString::number(m.women), m.women));
        grdMesi->setItem(r, 4, cell(QString::number(m.men), m.men));
    }
    grdAssenti->setRowCount(int(m_figures.absent.size()));
    for (int r = 0; r < int(m_figures.absent.size()); ++r)
        grdAssenti->setItem(r, 0, cell(m_figures.absent.at(r)));
    // Every refresh sorts each grid ascending by its first column again, dropping any sort the
    // user chose.
    for (QTableWidget* grid : {grdPartecipanti, grdMesi, grdAssenti}) {
        grid->setSortingEnabled(true);
        grid->sortByColumn(0, Qt::AscendingOrder);
    }
    // The chart receives the months in the figures' order, not the grid's order.
    static_cast<MonthChart*>(imgGrafico)->setMonths(m_figures.months);
    lblStato->setText(m_figures.notRead.isEmpty() ? QString()
                                                  : QStringLiteral("Non è stato possibile leggere: %1.")
                                                        .arg(m_figures.notRead.join(QStringLiteral("; "))));
}

QTableWidget* TfrmStatistiche::shownGrid() const {
    // Any tab index other than 0 or 1 gives the absentees' grid.
    return tabStatistiche->currentIndex() == 0   ? grdPartecipanti
           : tabStatistiche->currentIndex() == 1 ? grdMesi
                                                 : grdAssenti;
}

void TfrmStatistiche::btnStampaClick() {
    const QTableWidget* grid = shownGrid();
    QStringList lines;
    for (int r = 0; r < grid->rowCount(); ++r) {
        QString line;
        for (int c = 0; c < grid->columnCount(); ++c)
            line += grid->item(r, c)->text().leftJustified(c == 0 ? 40 : 16, u' ', true) + u' ';
        lines << line.trimmed();
    }
    // With the tick set, the title reads, for example, "Statistiche presenze (tutti i corsi) -
    // Mesi".
    const QString scope = chkTuttiCorsi->isChecked() ? QStringLiteral("tutti i corsi") : m_courseName;
    ListPrintout::print(this,
                        QStringLiteral("Statistiche presenze (%1) - %2")
                            .arg(scope, tabStatistiche->tabText(tabStatistiche->currentIndex())),
                        lines);
}

void TfrmStatistiche::btnEsportaClick() {
    const QTableWidget* grid = shownGrid();
    SpreadsheetDefinition definition{
        QStringLiteral("Statistiche_presenze.xls"), QStringLiteral("Statistiche"), {}};
    for (int c = 0; c < grid->columnCount(); ++c)
        definition.columns.append({grid->horizontalHeaderItem(c)->text(), grid->columnWidth(c)});
    SpreadsheetExport::run(this, definition, TableRows(grid));
}
