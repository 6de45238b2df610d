/*
 * Runs the member data-protection actions: the export gathers what is held on one member and
 * writes it to a zip at a path the user picks, and anonymisation makes a backup first, then
 * anonymises each member and reports in one message what could not be done. anonymiseOne() asks
 * its two questions and then leads into anonymise(), which a caller with its own confirmations may
 * call directly. No data is changed unless the backup was made.
 */
#include "PrivacyActions.h"

#include "ArchiveTexts.h"
#include "BackupPolicy.h"
#include "Clock.h"
#include "FileDialogs.h"
#include "FileError.h"
#include "MemberArchive.h"
#include "MemberDataExport.h"
#include "MemberPrivacy.h"
#include "Messages.h"

#include <QDir>

namespace PrivacyActions {

void exportData(QWidget* parent, qint64 position) {
    MemberPrivacy::Holdings held;
    // A failure to read the archive ends the export here, before any dialog opens.
    try {
        held = MemberPrivacy::collect(position);
    } catch (const FileError&) {
        Messages::warning(parent, ArchiveTexts::accessFailure());
        return;
    }
    // Taken once, so the proposed file name and the written export use the same day.
    const QDate today = Clock::today();
    const QString path = FileDialogs::saveFile(
        parent, QStringLiteral("Esporta tutti i dati del socio"), QStringLiteral("Archivi zip (*.zip)"),
        MemberDataExport::proposedName(held, today), QStringLiteral("zip"));
    // An empty path means the user closed the dialog: nothing is written and no message is shown.
    if (path.isEmpty())
        return;
    try {
        MemberDataExport::write(held, today, path);
        Messages::information(parent,
                              QStringLiteral("I dati del socio sono stati esportati nel file:\r\n\r\n%1")
                                  .arg(QDir::toNativeSeparators(path)));
    } catch (const MemberDataExport::Error& e) {
        Messages::warning(
            parent,
            QStringLiteral("Attenzione: i dati del socio non sono stati esportati (%1).").arg(e.reason()));
    }
}

bool anonymise(QWidget* parent, const QList<qint64>& positions) {
    // The progress window lives only inside this block, so it closes before any message below
    // appears.
    try {
        BackupPolicy::ProgressWindow window(parent, QStringLiteral("Copia di sicurezza in corso..."));
        BackupPolicy::make(QStringLiteral("prima-di-anonimizzare"), window.progress());
    } catch (const BackupError& e) {
        Messages::warning(parent,
                          QStringLiteral("Attenzione: la copia di sicurezza non è stata fatta (%1), quindi "
                                         "nessun dato è stato cancellato.")
                              .arg(e.reason()));
        // The backup failed, so no member was touched and the caller learns that nothing changed.
        return false;
    }
    QStringList notDone;
    // Each member is tried even after an earlier one left steps undone; the steps not done are
    // gathered for one closing message.
    for (qint64 position : positions)
        notDone += MemberPrivacy::anonymise(position);
    const QString backups =
        QStringLiteral("Le copie di sicurezza fatte finora contengono ancora questi dati, finché "
                       "non saranno eliminate.");
    if (notDone.isEmpty()) {
        Messages::information(
            parent, (positions.size() == 1
                         ? QStringLiteral("Il socio è stato anonimizzato.")
                         : QStringLiteral("I %1 soci sono stati anonimizzati.").arg(positions.size())) +
                        QStringLiteral("\r\n\r\n") + backups);
    } else {
        Messages::warning(parent,
                          QStringLiteral("Attenzione: l'anonimizzazione non è stata completata. Non è stato "
                                         "possibile fare quanto segue:\r\n\r\n- %1\r\n\r\nRipetere "
                                         "l'anonimizzazione dopo aver risolto il problema.\r\n\r\n%2")
                              .arg(notDone.join(QStringLiteral("\r\n- ")), backups));
    }
    // True once the backup exists, even when some steps were not done, because other steps may
    // already have changed data.
    return true;
}

bool anonymiseOne(QWidget* parent, qint64 position) {
    // The name is read first so that the second question can name the member; an unreadable card
    // stops here with nothing asked.
    QString name;
    try {
        name = MemberArchive().read(position).value(MemberRecord::Tiratore);
    } catch (const FileError&) {
        Messages::warning(parent, ArchiveTexts::accessFailure());
        return false;
    }
    if (!Messages::confirm(parent,
                           QStringLiteral("Si sta per anonimizzare il socio della scheda n. %1.\r\n\r\nSi "
                                          "vuole continuare?")
                               .arg(position)))
        return false;
    if (!Messages::confirm(parent,
                           QStringLiteral("Attenzione: i dati di %1 saranno cancellati dalla scheda, dalle "
                                          "lezioni, dalla foto, dai documenti allegati e dal database della "
                                          "scuola. L'operazione non potrà essere annullata; prima verrà "
                                          "fatta una copia di sicurezza.\r\n\r\nSi conferma "
                                          "l'anonimizzazione?")
                               .arg(name)))
        return false;
    // Declining either question has already returned false, before any backup is made.
    return anonymise(parent, {position});
}

} // namespace PrivacyActions
