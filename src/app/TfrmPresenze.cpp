/*
 * Shows one lesson's attendance register as a grid with a tick, a photo and the register's marks
 * for each participant, and keeps m_reg in step with the ticks. Every itemChanged copies all ticks
 * into m_reg through takeTicks and updates the present count, so preview and print always use the
 * current ticks. Salva writes m_reg through Attendance::save and sets m_saved. Chiudi returns
 * Accepted only after a successful save, and only then does open() give the number present.
 */
#include "TfrmPresenze.h"

#include "FileError.h"
#include "ListDialog.h"
#include "MemberPhoto.h"
#include "Messages.h"
#include "PrintService.h"
#include "ReportTemplate.h"
#include "SchoolDatabase.h"
#include "ScreenLook.h"
#include "TfrmGuida.h"

#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QTableWidget>

namespace {

// The three columns hold the participant line with its tick, the photo thumbnail, and the text
// Attendance::marks returns for the row.
const QStringList kHeadings = {QStringLiteral("Partecipante (presente)"), QStringLiteral("Foto"),
                               QStringLiteral("Segnalazioni")};
constexpr int kThumbHeight = 52;

} // namespace

TfrmPresenze::TfrmPresenze(QWidget* parent, Attendance::Register reg, const QString& courseName)
    : QDialog(parent), m_reg(std::move(reg)), m_courseName(courseName) {
    QWidget* panel =
        ListDialog::panel(this, QStringLiteral("TfrmPresenze"), QStringLiteral(" Registro presenze"));
    lblTitolo = ListDialog::title(panel, QStringLiteral("REGISTRO PRESENZE"));
    const TSchedaLezione& l = m_reg.card;
    lblLezione = ScreenLook::label(
        panel, QStringLiteral("lblLezione"),
        QStringLiteral("%1 - %2 - %3 dalle %4 alle %5")
            .arg(courseName, l.Tipo.trimmed(), l.Data.trimmed(), l.OraInizio.trimmed(), l.OraFine.trimmed()),
        QRect(16, 44, 801, 26), ScreenLook::font(QStringLiteral("Verdana"), 9, true));
    grdPresenze = ListDialog::grid(panel, QStringLiteral("grdPresenze"), kHeadings, {420, 60, 300},
                                   {16, 76, 801, 330}, QAbstractItemView::SingleSelection);
    // Rows are 56 pixels high: the 52-pixel thumbnail plus 4 of margin.
    grdPresenze->verticalHeader()->setDefaultSectionSize(kThumbHeight + 4);
    // The icon box is 52 high and 52*307/394 wide, which integer division makes 40.
    grdPresenze->setIconSize(QSize(kThumbHeight * 307 / 394, kThumbHeight));
    lblPresenti = ScreenLook::label(panel, QStringLiteral("lblPresenti"), QString(), QRect(16, 412, 300, 24),
                                    ScreenLook::font(QStringLiteral("Verdana"), 10, true));
    lblStato = ListDialog::status(panel, QStringLiteral("lblStato"), {16, 438, 801, 34});

    const QString captions[] = {QStringLiteral("Tutti presenti"),
                                QStringLiteral("Nessuno"),
                                QStringLiteral("Salva"),
                                QStringLiteral("Anteprima foglio"),
                                QStringLiteral("Stampa foglio presenze"),
                                QStringLiteral("Chiudi")};
    QPushButton** buttons[] = {&btnTutti, &btnNessuno, &btnSalva, &btnAnteprima, &btnStampa, &btnChiudi};
    const char* names[] = {"btnTutti", "btnNessuno", "btnSalva", "btnAnteprima", "btnStampa", "btnChiudi"};
    const int widths[] = {130, 90, 90, 160, 200, 90};
    // Buttons run left to right with 8-pixel gaps, at x 16, 154, 252, 350, 518 and 726, the last
    // ending at 816.
    for (int i = 0, x = 16; i < 6; x += widths[i] + 8, ++i)
        *buttons[i] = ScreenLook::pushButton(panel, QString::fromLatin1(names[i]), captions[i],
                                             {x, 478, widths[i], 34});

    grdPresenze->setRowCount(int(m_reg.rows.size()));
    for (int r = 0; r < int(m_reg.rows.size()); ++r) {
        const Attendance::Row& row = m_reg.rows.at(r);
        auto* line = new QTableWidgetItem(row.line);
        // Only the first column is checkable, and its tick starts from the row's present flag.
        line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        line->setCheckState(row.present ? Qt::Checked : Qt::Unchecked);
        grdPresenze->setItem(r, 0, line);
        auto* photo = new QTableWidgetItem;
        // A row whose member number is not above zero gets an empty photo cell. A member whose
        // picture reads as null gets the placeholder, scaled to the same 52-pixel height.
        if (row.member > 0) {
            const QImage picture = MemberPhoto::readFile(QString::number(row.member));
            photo->setIcon(QPixmap::fromImage(picture.isNull() ? MemberPhoto::placeholder() : picture)
                               .scaledToHeight(kThumbHeight, Qt::SmoothTransformation));
        }
        photo->setFlags(Qt::ItemIsEnabled);
        grdPresenze->setItem(r, 1, photo);
        auto* said = new QTableWidgetItem(Attendance::marks(row));
        said->setFlags(Qt::ItemIsEnabled);
        said->setForeground(Qt::darkRed);
        grdPresenze->setItem(r, 2, said);
    }
    if (!m_reg.notRead.isEmpty())
        lblStato->setText(QStringLiteral("Non è stato possibile leggere: %1.")
                              .arg(m_reg.notRead.join(QStringLiteral("; "))));

    // Connected only after every row has its items, because takeTicks reads item(r, 0) of each
    // row. countPresent is then called once to show the starting count.
    connect(grdPresenze, &QTableWidget::itemChanged, this, [this] { countPresent(); });
    connect(btnTutti, &QPushButton::clicked, this, [this] { setAll(true); });
    connect(btnNessuno, &QPushButton::clicked, this, [this] { setAll(false); });
    connect(btnSalva, &QPushButton::clicked, this, &TfrmPresenze::btnSalvaClick);
    // Preview and print build a new sheet from m_reg each time, so they show the current ticks
    // even before Salva.
    connect(btnAnteprima, &QPushButton::clicked, this,
            [this] { PrintService::preview(this, Attendance::sheet(m_reg, m_courseName)->prepare()); });
    connect(btnStampa, &QPushButton::clicked, this,
            [this] { PrintService::print(this, Attendance::sheet(m_reg, m_courseName)->prepare()); });
    // Escape and the window's close button give Rejected, as in any QDialog.
    connect(btnChiudi, &QPushButton::clicked, this, [this] { done(m_saved ? Accepted : Rejected); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Attendance); });
    countPresent();
}

// The screen works on its own copy of reg, since the constructor takes it by value. The caller
// gets back only the present count, and only when the dialog was accepted.
std::optional<int> TfrmPresenze::open(QWidget* owner, const Attendance::Register& reg,
                                      const QString& courseName) {
    TfrmPresenze screen(owner, reg, courseName);
    if (screen.exec() != Accepted)
        return std::nullopt;
    return screen.reg().present();
}

// Rows of the grid and of m_reg share indices because the grid was filled in m_reg.rows order.
void TfrmPresenze::takeTicks() {
    for (int r = 0; r < int(m_reg.rows.size()); ++r)
        m_reg.rows[r].present = grdPresenze->item(r, 0)->checkState() == Qt::Checked;
}

void TfrmPresenze::countPresent() {
    takeTicks();
    lblPresenti->setText(QStringLiteral("Presenti: %1 su %2").arg(m_reg.present()).arg(m_reg.rows.size()));
}

// Each setCheckState emits itemChanged, so the count is recomputed once per row.
void TfrmPresenze::setAll(bool present) {
    for (int r = 0; r < grdPresenze->rowCount(); ++r)
        grdPresenze->item(r, 0)->setCheckState(present ? Qt::Checked : Qt::Unchecked);
}

// Ticks are taken again first so m_reg matches the grid. On FileError or SchoolDatabaseError,
// m_saved keeps its previous value and only a warning is shown.
void TfrmPresenze::btnSalvaClick() {
    takeTicks();
    try {
        Attendance::save(m_reg);
        m_saved = true;
        lblStato->setText(QStringLiteral("Registro salvato: presenti %1.").arg(m_reg.present()));
    } catch (const FileError&) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: il registro non è stato salvato perché il sistema non "
                                         "permette di accedere all'archivio del corso."));
    } catch (const SchoolDatabaseError& e) {
        Messages::warning(
            this, QStringLiteral("Attenzione: il registro non è stato salvato (%1).").arg(e.reason()));
    }
}
