/*
 * Runs the leavers' screen. A month count, read from a school database setting and written back
 * when edited, is passed with today's date to MemberPrivacy::leavers. The returned rows fill the
 * grid and stay in m_rows. Anonymising reads the selected grid rows as indices into m_rows,
 * collects their positions, asks for confirmation, hands them to PrivacyActions::anonymise, then
 * lists again.
 */
#include "TfrmSociCessati.h"

#include "Clock.h"
#include "FileError.h"
#include "Formats.h"
#include "ListDialog.h"
#include "Messages.h"
#include "PrivacyActions.h"
#include "SchoolDatabase.h"
#include "ScreenLook.h"
#include "TfrmGuida.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// The key of the month count in the school database settings.
const QString kMonths = QStringLiteral("cessati_mesi");
const QStringList kHeadings = {QStringLiteral("Nome"), QStringLiteral("Cellulare"),
                               QStringLiteral("Tessera n."), QStringLiteral("Scadenza"),
                               QStringLiteral("Scheda n.")};

} // namespace

TfrmSociCessati::TfrmSociCessati(QWidget* parent) : QDialog(parent) {
    QWidget* panel =
        ListDialog::panel(this, QStringLiteral("TfrmSociCessati"), QStringLiteral(" Soci cessati"));
    const QFont bold = ScreenLook::font(QStringLiteral("Verdana"), 9, true);
    lblTitolo = ListDialog::title(panel, QStringLiteral("SOCI CESSATI"));
    ScreenLook::label(panel, QStringLiteral("lblMesi"), QStringLiteral("Tessera scaduta da più di mesi:"),
                      QRect(16, 46, 260, 26), bold)
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    spnMesi = new QSpinBox(panel);
    spnMesi->setObjectName(QStringLiteral("spnMesi"));
    spnMesi->setRange(1, 600);
    spnMesi->setGeometry(280, 46, 80, 26);
    spnMesi->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));

    grdCessati = ListDialog::grid(panel, QStringLiteral("grdCessati"), kHeadings, {300, 150, 150, 100, 80},
                                  {16, 82, 801, 332}, QAbstractItemView::ExtendedSelection);
    lblStato = ListDialog::status(panel, QStringLiteral("lblStato"), {16, 420, 801, 50});
    btnAnonimizza = ScreenLook::pushButton(panel, QStringLiteral("btnAnonimizza"),
                                           QStringLiteral("Anonimizza selezionati..."), {16, 478, 260, 34});
    btnChiudi = ScreenLook::pushButton(panel, QStringLiteral("btnChiudi"), QStringLiteral("Chiudi"),
                                       {691, 478, 126, 34});

    // Keeps 24 months when the database file is absent or reading the setting throws.
    int months = 24;
    if (QFileInfo::exists(SchoolDatabase::path())) {
        try {
            months = SchoolDatabase().setting(kMonths, months);
        } catch (const SchoolDatabaseError&) {
        }
    }
    spnMesi->setValue(months);
    // Stores the edited count when it can, then lists again with it either way.
    connect(spnMesi, &QSpinBox::editingFinished, this, [this] {
        try {
            SchoolDatabase().setSetting(kMonths, spnMesi->value());
        } catch (const SchoolDatabaseError&) {
            // Not remembered: the list is still right for this opening.
        }
        refresh();
    });
    connect(btnAnonimizza, &QPushButton::clicked, this, &TfrmSociCessati::btnAnonimizzaClick);
    connect(btnChiudi, &QPushButton::clicked, this, &QDialog::reject);
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Privacy); });
    refresh();
}

void TfrmSociCessati::open(QWidget* owner) {
    TfrmSociCessati screen(owner);
    screen.exec();
}

// On an unreadable archive, m_rows is cleared so the grid empties and stays in step with m_rows,
// which btnAnonimizzaClick indexes.
void TfrmSociCessati::refresh() {
    try {
        m_rows = MemberPrivacy::leavers(Clock::today(), spnMesi->value());
        lblStato->setText(QStringLiteral("Soci cessati: %1.").arg(m_rows.size()));
    } catch (const FileError&) {
        m_rows.clear();
        lblStato->setText(QStringLiteral("L'archivio degli iscritti non è leggibile."));
    }
    // Grid row r shows m_rows at r.
    grdCessati->setRowCount(int(m_rows.size()));
    for (int r = 0; r < int(m_rows.size()); ++r) {
        const MemberPrivacy::Leaver& row = m_rows.at(r);
        const QStringList cells = {row.name, row.mobile, row.card, Formats::date(row.expiry),
                                   QString::number(row.position)};
        for (int c = 0; c < int(cells.size()); ++c)
            grdCessati->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
}

void TfrmSociCessati::btnAnonimizzaClick() {
    // Several rows can be selected; each one adds the position of its leaver.
    QList<qint64> chosen;
    for (const QModelIndex& index : grdCessati->selectionModel()->selectedRows())
        chosen.append(m_rows.at(index.row()).position);
    if (chosen.isEmpty()) {
        Messages::warning(this,
                          QStringLiteral("Attenzione: selezionare dall'elenco i soci da anonimizzare."));
        return;
    }
    // Positions are handed over in ascending order. One row gives "del socio selezionato", three
    // give "dei 3 soci selezionati".
    std::sort(chosen.begin(), chosen.end());
    const QString who = chosen.size() == 1 ? QStringLiteral("del socio selezionato")
                                           : QStringLiteral("dei %1 soci selezionati").arg(chosen.size());
    if (!Messages::confirm(
            this, QStringLiteral("Attenzione: i dati %1 saranno cancellati dalle schede, dalle lezioni, "
                                 "dalle foto, dai documenti allegati e dal database della scuola. "
                                 "L'operazione non potrà essere annullata; prima verrà fatta una "
                                 "copia di sicurezza.\r\n\r\nSi conferma l'anonimizzazione?")
                      .arg(who)))
        return;
    // The list is rebuilt after the action, whatever its outcome.
    PrivacyActions::anonymise(this, chosen);
    refresh();
}
