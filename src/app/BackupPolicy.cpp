/*
 * Decides when backups are made and where they go. The destination, the closing switch, how many
 * to keep and a fingerprint of the data live as settings in the school database. make creates a
 * backup through Backup::create, stores the fingerprint of the data, and rotates automatic ones.
 * atClose compares the current fingerprint with the stored one so an unchanged folder is not
 * backed up again, and beforeDeletingCourse makes one before a course goes, letting the user
 * continue if it fails. ProgressWindow turns the byte progress into a cancellable dialog.
 */
#include "BackupPolicy.h"

#include "BackupZip.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "SchoolDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QProgressDialog>

namespace {

const QString kDestination = QStringLiteral("copie_destinazione");
const QString kAtClose = QStringLiteral("copie_automatica");
const QString kKeep = QStringLiteral("copie_da_tenere");
// Holds the fingerprint stored after the last backup made through make.
const QString kStamp = QStringLiteral("copie_impronta");

// Names, sizes and modification times of the data files, and what the database holds: cheap to
// take at every closing, and different after any save.
QString stamp() {
    QCryptographicHash hash(QCryptographicHash::Sha256);
    const auto add = [&](const QFileInfo& file) {
        hash.addData(file.filePath().toUtf8());
        hash.addData(QByteArray::number(file.size()));
        hash.addData(QByteArray::number(file.lastModified().toMSecsSinceEpoch()));
    };
    for (const QString& name : BackupZip::presentDataNames()) {
        const QFileInfo info(ProgramFolder::file(name));
        // Skips the database and any data name that begins with its file name.
        if (name.startsWith(SchoolDatabase::fileName()))
            continue; // changes with the settings; its content counts below
        if (!info.isDir()) {
            add(info);
            continue;
        }
        QDirIterator it(info.filePath(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        QStringList files;
        while (it.hasNext())
            files << it.next();
        // Sorted so the same files always feed the hash in the same order.
        files.sort();
        for (const QString& file : files)
            add(QFileInfo(file));
    }
    // A fixed value stands in for a missing database, so the fingerprint is defined either way.
    static const QByteArray nothing = QCryptographicHash::hash({}, QCryptographicHash::Sha256).toHex();
    try {
        hash.addData(QFileInfo::exists(SchoolDatabase::path()) ? SchoolDatabase().contentDigest() : nothing);
    } catch (const SchoolDatabaseError&) {
        hash.addData("?"); // unreadable now: counts as changed
    }
    // The fingerprint as hex text, the form stored under the key.
    return QString::fromLatin1(hash.result().toHex());
}

void remember(const QString& value) {
    try {
        SchoolDatabase().setTextSetting(kStamp, value);
    } catch (const SchoolDatabaseError&) {
        // Not remembered: the next closing makes one copy more, nothing is lost.
    }
}

QString destinationOf(const BackupPolicy::Settings& settings) {
    // An empty destination means the default folder.
    return settings.destination.isEmpty() ? BackupPolicy::defaultDestination() : settings.destination;
}

} // namespace

namespace BackupPolicy {

QString defaultDestination() {
    return ProgramFolder::file(QStringLiteral("Copie di sicurezza"));
}

Settings settings() {
    Settings settings;
    settings.destination = defaultDestination();
    // Without a database the defaults stand: the default folder, backups at closing on, and the
    // struct's own keep count.
    if (!QFileInfo::exists(SchoolDatabase::path()))
        return settings;
    try {
        const SchoolDatabase db;
        settings.destination = db.textSetting(kDestination, settings.destination);
        settings.atClose = db.setting(kAtClose, 1) != 0;
        // Never fewer than 1, whatever is stored.
        settings.keep = std::max(1, db.setting(kKeep, settings.keep));
    } catch (const SchoolDatabaseError&) {
    }
    return settings;
}

// Unlike the readers here, errors from the database reach the caller.
void store(const Settings& settings) {
    SchoolDatabase db;
    db.setTextSetting(kDestination, settings.destination);
    db.setSetting(kAtClose, settings.atClose ? 1 : 0);
    db.setSetting(kKeep, settings.keep);
}

bool changedSinceLastCopy() {
    QString last;
    if (QFileInfo::exists(SchoolDatabase::path())) {
        try {
            last = SchoolDatabase().textSetting(kStamp);
        } catch (const SchoolDatabaseError&) {
        }
    }
    // A missing or unreadable stored fingerprint is empty, which never equals a hex digest, so it
    // counts as changed.
    return last != stamp();
}

QString make(const QString& reason, const Backup::Progress& progress) {
    const Settings chosen = settings();
    const QString destination = destinationOf(chosen);
    // Only the default folder may be made by create; a chosen folder that is not there is refused
    // rather than made.
    if (QDir::cleanPath(destination) != QDir::cleanPath(defaultDestination()) &&
        !QFileInfo(destination).isDir())
        throw BackupError(
            QStringLiteral("la cartella %1 non è disponibile").arg(QDir::toNativeSeparators(destination)));
    const QString made = Backup::create(destination, reason, progress);
    remember(stamp());
    // Only automatic backups, those with a reason, trigger rotation.
    if (!reason.isEmpty())
        Backup::rotate(destination, chosen.keep);
    return made;
}

void atClose(QWidget* parent) {
    const Settings chosen = settings();
    if (!chosen.atClose || !changedSinceLastCopy())
        return;
    try {
        ProgressWindow window(parent, QStringLiteral("Copia di sicurezza alla chiusura in corso..."));
        make(QStringLiteral("chiusura"), window.progress());
    } catch (const BackupError& e) {
        Messages::warning(parent,
                          QStringLiteral("Attenzione: la copia di sicurezza alla chiusura non è stata "
                                         "fatta (%1).\r\n\r\nLa copia doveva essere salvata in %2.")
                              .arg(e.reason(), QDir::toNativeSeparators(destinationOf(chosen))));
    }
}

bool beforeDeletingCourse(QWidget* parent, const QString& courseName) {
    // The course name goes into a file name: only what every file system takes.
    QString name = courseName.trimmed();
    // Example: " Yoga base! " becomes "Yoga-base-".
    for (QChar& c : name)
        if (!c.isLetterOrNumber() && c != u'-' && c != u'_')
            c = u'-';
    try {
        ProgressWindow window(parent,
                              QStringLiteral("Copia di sicurezza prima dell'eliminazione in corso..."));
        make(QStringLiteral("prima-di-eliminare-") + name, window.progress());
        return true;
    } catch (const BackupError& e) {
        // The user's answer decides whether the deletion goes on.
        return Messages::confirm(parent,
                                 QStringLiteral("Attenzione: la copia di sicurezza prima dell'eliminazione "
                                                "non è stata fatta (%1).\r\n\r\nSi vuole eliminare "
                                                "comunque l'archivio del corso?")
                                     .arg(e.reason()));
    }
}

ProgressWindow::ProgressWindow(QWidget* parent, const QString& text)
    : m_dialog(std::make_unique<QProgressDialog>(text, QStringLiteral("Annulla"), 0, 1000, parent)) {
    m_dialog->setWindowTitle(QStringLiteral(" Copie di sicurezza"));
    m_dialog->setWindowModality(Qt::ApplicationModal);
    // Shown only if the work lasts more than half a second.
    m_dialog->setMinimumDuration(500);
    // Without auto close and reset the dialog stays at its end and wasCanceled keeps its answer
    // until the window goes.
    m_dialog->setAutoClose(false);
    m_dialog->setAutoReset(false);
    m_dialog->setValue(0);
}

ProgressWindow::~ProgressWindow() = default;

Backup::Progress ProgressWindow::progress() {
    // The raw pointer is valid only while this window lives. Example: done 15, total 30 gives 500.
    return [dialog = m_dialog.get()](qint64 done, qint64 total) {
        dialog->setValue(int(done * 1000 / std::max<qint64>(total, 1)));
        return !dialog->wasCanceled();
    };
}

} // namespace BackupPolicy
