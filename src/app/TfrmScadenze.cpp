/*
 * Builds and runs the deadlines screen. Four kind tick boxes and three day windows make a
 * Deadlines::Choice. refresh passes that choice with today's date to Deadlines::collect and keeps
 * the result in m_found. The grid, the printout, the spreadsheet export, the clipboard copies and
 * the double click all read m_found, so each acts on the rows from the last refresh. The day
 * windows are written to the school database only when they differ from m_stored; a failed write
 * is reported in the status line and the list is still rebuilt.
 */
#include "TfrmScadenze.h"

#include "ArchiveTexts.h"
#include "CallerTargets.h"
#include "CardArchive.h"
#include "Clock.h"
#include "FileError.h"
#include "Formats.h"
#include "ListDialog.h"
#include "ListPrintout.h"
#include "MemberArchive.h"
#include "Messages.h"
#include "SchoolDatabase.h"
#include "ScreenLook.h"
#include "Screens.h"
#include "SpreadsheetExport.h"
#include "TfrmCorsi.h"
#include "TfrmGuida.h"
#include "TfrmSociCessati.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// The six headings are shared by the grid and the export. kColumnWidths holds one width per
// heading in the same order, because btnEsportaClick indexes both lists with the same c.
const QStringList kHeadings = {QStringLiteral("Tipo"),      QStringLiteral("Nome"),
                               QStringLiteral("Data"),      QStringLiteral("Giorni"),
                               QStringLiteral("Cellulare"), QStringLiteral("E-mail")};
const QList<int> kColumnWidths = {150, 250, 85, 55, 110, 140};

// The texts of a row, column by column.
QStringList cells(const Deadlines::Row& row) {
    // A row without a valid date leaves both Data and Giorni blank, so a day count is shown only
    // beside a date. The six texts follow kHeadings' order, and fillGrid and btnStampaClick index
    // them by position, where 3 is Giorni.
    const bool dated = row.date.isValid();
    return {Deadlines::kindText(row.kind),
            row.name,
            dated ? Formats::date(row.date) : QString(),
            dated ? QString::number(row.days) : QString(),
            row.mobile,
            row.email};
}

// Feeds the export the same texts the grid shows, built once in the constructor. value returns a
// view into m_cells, so the views stay valid only while this object exists.
class GridRows final : public SpreadsheetRows {
public:
    explicit GridRows(const QList<Deadlines::Row>& rows) {
        for (const Deadlines::Row& row : rows)
            m_cells.append(cells(row));
    }
    qsizetype count() const override { return m_cells.size(); }
    QStringView value(qsizetype row, int column) const override { return m_cells.at(row).at(column); }

private:
    QList<QStringList> m_cells;
};

// Builds a right-aligned bold caption 120 pixels wide and, 6 pixels to its right, a spin box for 0
// to 3650 days. The caption's object name swaps the box's first three letters, so
// "spnGiorniPassati" gives "lblGiorniPassati".
QSpinBox* daysBox(QWidget* parent, const QString& name, const QString& caption, int x, int y) {
    auto* label =
        ScreenLook::label(parent, QStringLiteral("lbl") + name.mid(3), caption, QRect(x, y, 120, 26),
                          ScreenLook::font(QStringLiteral("Verdana"), 9, true));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    auto* box = new QSpinBox(parent);
    box->setObjectName(name);
    box->setRange(0, 3650);
    box->setGeometry(x + 126, y, 70, 26);
    box->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));
    return box;
}

QCheckBox* kindBox(QWidget* parent, const QString& name, const QString& caption, const QRect& place) {
    auto* box = new QCheckBox(caption, parent);
    box->setObjectName(name);
    box->setGeometry(place);
    box->setFont(ScreenLook::font(QStringLiteral("Verdana"), 9, true));
    return box;
}

} // namespace

TfrmScadenze::TfrmScadenze(QWidget* parent) : QDialog(parent) {
    QWidget* panel = ListDialog::panel(this, QStringLiteral("TfrmScadenze"), QStringLiteral(" Scadenze"));
    lblTitolo = ListDialog::title(panel, QStringLiteral("SCADENZE"));

    chkTessere = kindBox(panel, QStringLiteral("chkTessere"), QStringLiteral("Tessere"), {16, 46, 120, 24});
    chkCertificati = kindBox(panel, QStringLiteral("chkCertificati"), QStringLiteral("Certificati medici"),
                             {140, 46, 180, 24});
    chkLezioni = kindBox(panel, QStringLiteral("chkLezioni"), QStringLiteral("Lezioni da confermare"),
                         {324, 46, 210, 24});
    chkSenzaCertificato = kindBox(panel, QStringLiteral("chkSenzaCertificato"),
                                  QStringLiteral("Iscritti senza certificato"), {538, 46, 279, 24});
    spnGiorniPassati =
        daysBox(panel, QStringLiteral("spnGiorniPassati"), QStringLiteral("Giorni passati:"), 16, 78);
    spnGiorniFuturi =
        daysBox(panel, QStringLiteral("spnGiorniFuturi"), QStringLiteral("Giorni futuri:"), 286, 78);
    spnGiorniLezioni =
        daysBox(panel, QStringLiteral("spnGiorniLezioni"), QStringLiteral("Giorni lezioni:"), 556, 78);

    grdScadenze = ListDialog::grid(panel, QStringLiteral("grdScadenze"), kHeadings, kColumnWidths,
                                   {16, 114, 801, 300}, QAbstractItemView::SingleSelection);
    lblSaltate = ListDialog::status(panel, QStringLiteral("lblSaltate"), {16, 420, 650, 50});

    const QString captions[] = {QStringLiteral("Stampa"),          QStringLiteral("Esporta"),
                                QStringLiteral("Copia cellulari"), QStringLiteral("Copia e-mail"),
                                QStringLiteral("Aggiorna"),        QStringLiteral("Chiudi")};
    QPushButton** buttons[] = {&btnStampa,     &btnEsporta,  &btnCopiaCellulari,
                               &btnCopiaEmail, &btnAggiorna, &btnChiudi};
    const char* names[] = {"btnStampa",     "btnEsporta",  "btnCopiaCellulari",
                           "btnCopiaEmail", "btnAggiorna", "btnChiudi"};
    // The three arrays must keep the same order and length as the loop count of 6. Buttons are 135
    // pixels apart, so i = 2 puts "Copia cellulari" at x = 286.
    for (int i = 0; i < 6; ++i)
        *buttons[i] = ScreenLook::pushButton(panel, QString::fromLatin1(names[i]), captions[i],
                                             {16 + i * 135, 478, 126, 34});

    // The members long gone, whose data the school may no longer need.
    btnSociCessati = ScreenLook::pushButton(panel, QStringLiteral("btnSociCessati"),
                                            QStringLiteral("Soci cessati..."), {676, 424, 141, 34});
    // The list is built again after that screen closes, so the rows reflect any change made there.
    connect(btnSociCessati, &QPushButton::clicked, this, [this] {
        TfrmSociCessati::open(this);
        refresh();
    });

    // m_stored takes the database copy first, so refresh can tell whether the windows were
    // changed. The boxes are filled before their signals are connected below, so filling them
    // triggers no refresh.
    const Deadlines::Choice& stored = m_stored = Deadlines::storedChoice();
    chkTessere->setChecked(stored.cards);
    chkCertificati->setChecked(stored.certificates);
    chkLezioni->setChecked(stored.lessons);
    chkSenzaCertificato->setChecked(stored.missingCertificates);
    spnGiorniPassati->setValue(stored.pastDays);
    spnGiorniFuturi->setValue(stored.futureDays);
    spnGiorniLezioni->setValue(stored.lessonDays);

    // A tick refreshes at once. The day boxes wait for editingFinished, so typing 30 does not
    // first list with 3.
    for (QCheckBox* box : {chkTessere, chkCertificati, chkLezioni, chkSenzaCertificato})
        connect(box, &QCheckBox::toggled, this, &TfrmScadenze::refresh);
    // The windows are the school's: remembered once the user has set one.
    for (QSpinBox* box : {spnGiorniPassati, spnGiorniFuturi, spnGiorniLezioni})
        connect(box, &QSpinBox::editingFinished, this, &TfrmScadenze::refresh);
    connect(btnAggiorna, &QPushButton::clicked, this, &TfrmScadenze::refresh);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnStampa, &QPushButton::clicked, this, &TfrmScadenze::btnStampaClick);
    connect(btnEsporta, &QPushButton::clicked, this, &TfrmScadenze::btnEsportaClick);
    connect(btnCopiaCellulari, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(memberValues(&Deadlines::Row::mobile)); });
    connect(btnCopiaEmail, &QPushButton::clicked, this,
            [this] { QApplication::clipboard()->setText(memberValues(&Deadlines::Row::email)); });
    // The screen has no help button of its own: F1 opens its page.
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Deadlines); });
    // openRow uses the grid row as an index into m_found.rows, which fillGrid fills in the same
    // order.
    connect(grdScadenze, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openRow(row); });

    // The first listing uses the stored choice, which equals m_stored, so nothing is written back.
    refresh();
}

// Runs the screen modally and destroys it on return; the result of exec is not used.
void TfrmScadenze::open(QWidget* owner) {
    TfrmScadenze screen(owner);
    screen.exec();
}

Deadlines::Choice TfrmScadenze::choice() const {
    Deadlines::Choice c;
    c.cards = chkTessere->isChecked();
    c.certificates = chkCertificati->isChecked();
    c.lessons = chkLezioni->isChecked();
    c.missingCertificates = chkSenzaCertificato->isChecked();
    c.pastDays = spnGiorniPassati->value();
    c.futureDays = spnGiorniFuturi->value();
    c.lessonDays = spnGiorniLezioni->value();
    return c;
}

// Storing happens only when one of the three windows differs from m_stored. A change of ticks
// alone never triggers it, although storeChoice then receives the whole choice. m_stored changes
// only on success, so a failed store is tried again at the next refresh.
void TfrmScadenze::refresh() {
    const Deadlines::Choice now = choice();
    QString notRemembered;
    if (now.pastDays != m_stored.pastDays || now.futureDays != m_stored.futureDays ||
        now.lessonDays != m_stored.lessonDays) {
        try {
            Deadlines::storeChoice(now);
            m_stored = now;
        } catch (const SchoolDatabaseError& e) {
            notRemembered = QStringLiteral("I giorni scelti non sono stati ricordati: %1.").arg(e.reason());
        }
    }
    // Today is read on each refresh, so the days count from the date of the last refresh. The
    // print title uses this same date.
    m_today = Clock::today();
    m_found = Deadlines::collect(now, m_today);
    fillGrid();
    // The store failure, if any, follows the skipped-items summary after a space.
    lblSaltate->setText(skippedLine() + (notRemembered.isEmpty() ? QString() : u' ' + notRemembered));
}

void TfrmScadenze::fillGrid() {
    // Each refresh resizes the grid to the found rows and puts a new item in every cell. Column 3,
    // the day count, is right-aligned.
    grdScadenze->setRowCount(int(m_found.rows.size()));
    for (int r = 0; r < int(m_found.rows.size()); ++r) {
        const QStringList texts = cells(m_found.rows.at(r));
        for (int c = 0; c < int(texts.size()); ++c) {
            auto* item = new QTableWidgetItem(texts.at(c));
            if (c == 3)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdScadenze->setItem(r, c, item);
        }
    }
}

// Joins one sentence per problem in a fixed order and returns an empty string when there are none.
// The card count picks singular or plural: 1 gives "1 scheda ... non è", 3 gives "3 schede ... non
// sono".
QString TfrmScadenze::skippedLine() const {
    QStringList parts;
    if (m_found.skippedCards > 0)
        parts << (m_found.skippedCards == 1
                      ? QStringLiteral("1 scheda senza una data di scadenza valida non è in elenco.")
                      : QStringLiteral("%1 schede senza una data di scadenza valida non sono in elenco.")
                            .arg(m_found.skippedCards));
    if (!m_found.memberProblem.isEmpty())
        parts << QStringLiteral("Tessere e certificati non sono in elenco: %1.").arg(m_found.memberProblem);
    if (!m_found.databaseProblem.isEmpty())
        parts << QStringLiteral("I certificati medici non sono in elenco: %1.").arg(m_found.databaseProblem);
    if (!m_found.unreadable.isEmpty())
        parts
            << QStringLiteral("Corsi non leggibili: %1.").arg(m_found.unreadable.join(QStringLiteral(", ")));
    return parts.join(u' ');
}

// The member pointer selects the mobile or the e-mail column. Lesson rows and blank values are
// skipped, and a repeated value is kept once, at its first place. A member listed for both card
// and certificate with the same mobile therefore gives one line. With nothing found, the clipboard
// receives an empty string.
QString TfrmScadenze::memberValues(QString Deadlines::Row::*value) const {
    QStringList values;
    for (const Deadlines::Row& row : m_found.rows) {
        const QString text = row.*value;
        if (row.kind != Deadlines::Kind::Lesson && !text.isEmpty() && !values.contains(text))
            values.append(text);
    }
    return values.join(u'\n');
}

// As the summaries do: the screen closes and the card shows in its editor, which comes to the front.
void TfrmScadenze::openRow(int row) {
    // Guards against a row index outside the list.
    if (row < 0 || row >= m_found.rows.size())
        return;
    const Deadlines::Row found = m_found.rows.at(row);
    const bool lesson = found.kind == Deadlines::Kind::Lesson;
    QByteArray record;
    // A lesson is read from its course file with the lesson record size; every other row is read
    // from the member archive with the member record size. Both reads use found.position.
    try {
        record = lesson ? CardArchive(found.courseFile, LessonRecord::kSize).read(found.position)
                        : CardArchive(MemberArchive::path(), MemberRecord::kSize).read(found.position);
    } catch (const FileError&) {
        // On a read failure the screen stays open, shows the error and hands nothing over.
        Messages::error(this, ArchiveTexts::accessFailure());
        return;
    }
    // The owner's top-level window, or null without an owner, is where the handover starts.
    QWidget* start = parentWidget() ? parentWidget()->window() : nullptr;
    // accept ends exec in open only after this handler returns, so the editors below are prepared
    // while this object still exists.
    accept();
    if (lesson) {
        auto* editor = qobject_cast<TfrmCorsi*>(Screens::widget(Screen::Corsi));
        // The screen is already closed here, so without the courses editor the click just closes
        // the list.
        if (!editor)
            return;
        // The editor is set to the row's course file and name before the handover and before the
        // card is shown.
        editor->lblFile->setText(found.courseFile);
        editor->lblNome->setText(found.courseName);
        Screens::handOver(start, Screen::Corsi);
        // Without a registered target, only the switch of screen happens.
        if (LessonCardTarget* target = CallerTargets::lessonCard())
            target->showLessonCard(found.position, record.constData());
    } else {
        Screens::handOver(start, Screen::Tiratori);
        if (MemberCardTarget* target = CallerTargets::memberCard())
            target->showMemberCard(found.position, record.constData());
    }
}

// Builds fixed-width text columns: kind 22, name 40, date 10, days right-aligned in 5, mobile 16,
// then the e-mail unpadded. Kind, name and mobile are cut to their width. A day count of 7 prints
// as four spaces then 7.
void TfrmScadenze::btnStampaClick() {
    QStringList lines;
    for (const Deadlines::Row& row : m_found.rows) {
        const QStringList texts = cells(row);
        lines << texts.at(0).leftJustified(22, u' ', true) + u' ' +
                     texts.at(1).leftJustified(40, u' ', true) + u' ' + texts.at(2).leftJustified(10) + u' ' +
                     texts.at(3).rightJustified(5) + QStringLiteral("  ") +
                     texts.at(4).leftJustified(16, u' ', true) + u' ' + texts.at(5);
    }
    ListPrintout::print(this, QStringLiteral("Scadenze al ") + Formats::date(m_today), lines);
}

void TfrmScadenze::btnEsportaClick() {
    // The columns come from kHeadings and kColumnWidths. GridRows reads the same m_found.rows, so
    // the export matches the grid.
    SpreadsheetDefinition definition{QStringLiteral("Scadenze.xls"), QStringLiteral("Scadenze"), {}};
    for (int c = 0; c < int(kHeadings.size()); ++c)
        definition.columns.append({kHeadings.at(c), kColumnWidths[c]});
    SpreadsheetExport::run(this, definition, GridRows(m_found.rows));
}
