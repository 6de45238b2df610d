/*
 * Lists the backup archives in the folder shown in the destination field, and lets the user make a
 * backup, restore one, open the folder or change the automatic-backup settings. Settings are read
 * from BackupPolicy once in the constructor and written back through storeSettings when the
 * checkbox, the spin box or the folder changes. refresh rebuilds m_backups and the grid from disk
 * after operations that can change the folder. A completed restore and a RestoreIncomplete failure
 * both close the dialog as Accepted, which is what makes open() return true.
 */
#include "TfrmCopie.h"

#include "BackupPolicy.h"
#include "FileDialogs.h"
#include "ListDialog.h"
#include "Messages.h"
#include "SchoolDatabase.h"
#include "ScreenLook.h"
#include "TMisc.h"
#include "TfrmGuida.h"

#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QShortcut>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// The column order matches the six cells refresh builds for each row.
const QStringList kHeadings = {QStringLiteral("Data"),       QStringLiteral("Motivo"),
                               QStringLiteral("Dimensione"), QStringLiteral("Iscritti"),
                               QStringLiteral("Lezioni"),    QStringLiteral("File")};

// The moment in a backup's name, as the user reads dates.
QString madeText(const QString& path) {
    // Reads characters 9 to 27 of the file name as yyyy-MM-dd_HH-mm-ss. A name without that
    // pattern there gives an invalid QDateTime, whose toString is empty, so the date cell stays
    // blank.
    const QDateTime made =
        QDateTime::fromString(QFileInfo(path).fileName().mid(9, 19), QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    return made.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}

// A backup with no recorded reason shows as manuale. Otherwise each hyphen becomes a space, so
// a-b-c reads as "a b c".
QString reasonText(const QString& reason) {
    if (reason.isEmpty())
        return QStringLiteral("manuale");
    QString text = reason;
    return text.replace(u'-', u' ');
}

// Below 1048576 bytes the size is whole KB, otherwise MB with one decimal, in Italian number
// format. For example, 512000 bytes gives 500 KB and 1572864 bytes gives 1,5 MB.
QString sizeText(qint64 bytes) {
    const QLocale italian(QLocale::Italian);
    if (bytes < 1024 * 1024)
        return italian.toString(double(bytes) / 1024, 'f', 0) + QStringLiteral(" KB");
    return italian.toString(double(bytes) / (1024 * 1024), 'f', 1) + QStringLiteral(" MB");
}

} // namespace

TfrmCopie::TfrmCopie(QWidget* parent) : QDialog(parent) {
    QWidget* panel =
        ListDialog::panel(this, QStringLiteral("TfrmCopie"), QStringLiteral(" Copie di sicurezza"));
    const QFont bold = ScreenLook::font(QStringLiteral("Verdana"), 9, true);
    lblTitolo = ListDialog::title(panel, QStringLiteral("COPIE DI SICUREZZA"));

    ScreenLook::label(panel, QStringLiteral("lblDestinazione"), QStringLiteral("Cartella delle copie:"),
                      QRect(16, 46, 170, 26), bold)
        ->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    txtDestinazione = new QLineEdit(panel);
    txtDestinazione->setObjectName(QStringLiteral("txtDestinazione"));
    txtDestinazione->setGeometry(190, 46, 501, 26);
    // The field is read-only because the folder changes only through btnDestinazioneClick, which
    // also stores it and refreshes the list.
    txtDestinazione->setReadOnly(true);
    txtDestinazione->setFont(ScreenLook::font(QStringLiteral("Verdana"), 9));
    btnDestinazione = ScreenLook::pushButton(panel, QStringLiteral("btnDestinazione"),
                                             QStringLiteral("Scegli..."), {697, 44, 120, 30});

    chkAutomatica = new QCheckBox(QStringLiteral("Copia automatica alla chiusura"), panel);
    chkAutomatica->setObjectName(QStringLiteral("chkAutomatica"));
    chkAutomatica->setGeometry(16, 80, 330, 26);
    chkAutomatica->setFont(bold);
    ScreenLook::label(panel, QStringLiteral("lblDaTenere"), QStringLiteral("Copie automatiche da tenere:"),
                      QRect(431, 80, 300, 26), bold)
        ->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    spnDaTenere = new QSpinBox(panel);
    spnDaTenere->setObjectName(QStringLiteral("spnDaTenere"));
    spnDaTenere->setRange(1, 999);
    spnDaTenere->setGeometry(737, 80, 80, 26);
    spnDaTenere->setFont(ScreenLook::font(QStringLiteral("Verdana"), 10));

    grdCopie = ListDialog::grid(panel, QStringLiteral("grdCopie"), kHeadings, {150, 300, 100, 80, 80, 70},
                                {16, 114, 801, 300}, QAbstractItemView::SingleSelection);
    lblStato = ListDialog::status(panel, QStringLiteral("lblStato"), {16, 420, 801, 50});

    const QString captions[] = {QStringLiteral("Crea copia adesso"), QStringLiteral("Ripristina..."),
                                QStringLiteral("Apri cartella"), QStringLiteral("Chiudi")};
    QPushButton** buttons[] = {&btnCrea, &btnRipristina, &btnApriCartella, &btnChiudi};
    const char* names[] = {"btnCrea", "btnRipristina", "btnApriCartella", "btnChiudi"};
    // Four buttons 189 wide, every 204 pixels: x 16, 220, 424 and 628, so the last one ends at 817
    // like the grid.
    for (int i = 0; i < 4; ++i)
        *buttons[i] = ScreenLook::pushButton(panel, QString::fromLatin1(names[i]), captions[i],
                                             {16 + i * 204, 478, 189, 34});

    // The controls are filled before the signals below are connected, so loading the stored values
    // does not call storeSettings and write them straight back.
    const BackupPolicy::Settings settings = BackupPolicy::settings();
    txtDestinazione->setText(QDir::toNativeSeparators(settings.destination));
    chkAutomatica->setChecked(settings.atClose);
    spnDaTenere->setValue(settings.keep);

    connect(chkAutomatica, &QCheckBox::toggled, this, &TfrmCopie::storeSettings);
    // The value is stored once, when editing ends, rather than at every arrow step.
    connect(spnDaTenere, &QSpinBox::editingFinished, this, &TfrmCopie::storeSettings);
    connect(btnDestinazione, &QPushButton::clicked, this, &TfrmCopie::btnDestinazioneClick);
    connect(btnCrea, &QPushButton::clicked, this, &TfrmCopie::btnCreaClick);
    connect(btnRipristina, &QPushButton::clicked, this, &TfrmCopie::btnRipristinaClick);
    connect(btnApriCartella, &QPushButton::clicked, this, &TfrmCopie::btnApriCartellaClick);
    connect(btnChiudi, &QPushButton::clicked, this, [this] { done(m_restored ? Accepted : Rejected); });
    connect(new QShortcut(QKeySequence::HelpContents, this), &QShortcut::activated, this,
            [this] { TfrmGuida::showTopic(this, HelpTopic::Backups); });

    refresh();
}

// Runs the dialog modally on the stack. Plain Chiudi without a restore, Escape and the window's
// close button all give Rejected, hence false.
bool TfrmCopie::open(QWidget* owner) {
    TfrmCopie screen(owner);
    return screen.exec() == Accepted;
}

void TfrmCopie::refresh() {
    // The field holds native separators, so it is converted back before listing. Resizing the grid
    // to the new list replaces the previous rows.
    m_backups = Backup::list(QDir::fromNativeSeparators(txtDestinazione->text()));
    grdCopie->setRowCount(int(m_backups.size()));
    int damaged = 0;
    for (int r = 0; r < int(m_backups.size()); ++r) {
        const Backup::Listed& backup = m_backups.at(r);
        const bool readable = backup.readable;
        // An unreadable backup has no manifest to show: the member and lesson cells stay empty,
        // the file count shows ?, and it is counted for the status line.
        damaged += readable ? 0 : 1;
        const QStringList cells = {madeText(backup.path),
                                   reasonText(backup.reason),
                                   sizeText(backup.size),
                                   readable ? QString::number(backup.manifest.members) : QString(),
                                   readable ? QString::number(backup.manifest.lessons) : QString(),
                                   readable ? QString::number(backup.manifest.files.size())
                                            : QStringLiteral("?")};
        for (int c = 0; c < int(cells.size()); ++c) {
            auto* item = new QTableWidgetItem(cells[c]);
            if (c >= 2)
                item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grdCopie->setItem(r, c, item);
        }
    }
    QString state = m_backups.isEmpty() ? QStringLiteral("Nessuna copia di sicurezza nella cartella scelta.")
                                        : QStringLiteral("Copie nella cartella: %1.").arg(m_backups.size());
    // Example: three backups with one unreadable gives "Copie nella cartella: 3. Copie illeggibili
    // (segnate con ?): 1."
    if (damaged > 0)
        state += QStringLiteral(" Copie illeggibili (segnate con ?): %1.").arg(damaged);
    lblStato->setText(state);
}

// Writes all three settings together from the controls' current values. On a SchoolDatabaseError
// the controls keep what the user set, and only the status line reports that nothing was stored.
void TfrmCopie::storeSettings() {
    try {
        BackupPolicy::store({QDir::fromNativeSeparators(txtDestinazione->text()), chkAutomatica->isChecked(),
                             spnDaTenere->value()});
    } catch (const SchoolDatabaseError& e) {
        lblStato->setText(QStringLiteral("Le impostazioni non sono state ricordate: %1.").arg(e.reason()));
    }
}

void TfrmCopie::btnDestinazioneClick() {
    const QString chosen = FileDialogs::folder(this, QStringLiteral("Cartella delle copie di sicurezza"),
                                               QDir::fromNativeSeparators(txtDestinazione->text()));
    if (chosen.isEmpty())
        return;
    txtDestinazione->setText(QDir::toNativeSeparators(QDir::cleanPath(chosen)));
    storeSettings();
    refresh();
}

// The progress window lives in its own block, so it is gone before the list is refreshed and the
// result message appears. The list is refreshed both on success and on BackupError.
void TfrmCopie::btnCreaClick() {
    try {
        QString made;
        {
            BackupPolicy::ProgressWindow window(this, QStringLiteral("Copia di sicurezza in corso..."));
            made = BackupPolicy::make({}, window.progress());
        }
        refresh();
        Messages::information(this, QStringLiteral("La copia di sicurezza è stata creata:\r\n\r\n%1")
                                        .arg(QDir::toNativeSeparators(made)));
    } catch (const BackupError& e) {
        refresh();
        Messages::warning(
            this,
            QStringLiteral("Attenzione: la copia di sicurezza non è stata creata (%1).").arg(e.reason()));
    }
}

void TfrmCopie::btnRipristinaClick() {
    const int row = grdCopie->currentRow();
    // A listed backup is used only when the current row is in range and its first cell is actually
    // selected. Otherwise the user picks a zip with the file dialog, which starts in the backups
    // folder.
    QString zip = row >= 0 && row < int(m_backups.size()) && grdCopie->item(row, 0)->isSelected()
                      ? m_backups.at(row).path
                      : QString();
    if (zip.isEmpty())
        zip = FileDialogs::openFile(this, QStringLiteral("Ripristina una copia di sicurezza"),
                                    QStringLiteral("Copie di sicurezza (*.zip)"),
                                    QDir::fromNativeSeparators(txtDestinazione->text()));
    if (zip.isEmpty())
        return;
    // Nothing is touched unless the user confirms replacing all data with the named file.
    if (!Messages::confirm(this,
                           QStringLiteral("Si sta per sostituire tutti i dati del programma con quelli della "
                                          "copia %1.\r\n\r\nPrima del ripristino verrà fatta una copia "
                                          "dello stato attuale. Si conferma il ripristino?")
                               .arg(QFileInfo(zip).fileName())))
        return;
    try {
        QString before;
        {
            BackupPolicy::ProgressWindow window(this, QStringLiteral("Ripristino in corso..."));
            // restore returns the path of the copy of the previous state, which the message names.
            // That copy's destination comes from the stored settings, not from the text field.
            before = Backup::restore(zip, BackupPolicy::settings().destination, window.progress());
        }
        m_restored = true;
        Messages::information(this,
                              QStringLiteral("Il ripristino è stato completato. Lo stato precedente è stato "
                                             "salvato nella copia %1.")
                                  .arg(QFileInfo(before).fileName()));
        // m_restored is set before this, and Accepted makes open() return true so the caller can
        // show the restored data.
        done(Accepted);
    } catch (const Backup::RestoreIncomplete& e) {
        Messages::error(
            this, QStringLiteral("Attenzione: il ripristino non è stato completato (%1).").arg(e.reason()));
        // An incomplete restore also closes as Accepted, although m_restored stays false. Only a
        // BackupError leaves the dialog open, with a refreshed list.
        done(Accepted);
    } catch (const BackupError& e) {
        refresh();
        Messages::warning(this,
                          QStringLiteral("Attenzione: la copia non è stata ripristinata (%1).\r\n\r\nI dati "
                                         "del programma non sono stati modificati.")
                              .arg(e.reason()));
    }
}

void TfrmCopie::btnApriCartellaClick() {
    const QString folder = QDir::fromNativeSeparators(txtDestinazione->text());
    // Only the default folder is created when missing. Any other folder must already exist, or the
    // warning below is shown.
    if (QDir::cleanPath(folder) == QDir::cleanPath(BackupPolicy::defaultDestination()))
        QDir().mkpath(folder);
    if (!QFileInfo(folder).isDir()) {
        Messages::warning(this, QStringLiteral("Attenzione: la cartella %1 non è disponibile.")
                                    .arg(QDir::toNativeSeparators(folder)));
        return;
    }
    TMisc::Open(TMisc::quoted(QDir::toNativeSeparators(folder)));
}
