/*
 * Restores a backup zip over the program folder in steps that survive a killed program. restore()
 * checks the zip without unpacking it, takes the folder alone, unpacks into a work folder, backs
 * up the current data, then records a plan and swaps the data by renames. recover(), at the next
 * start, reads that plan and either discards an unfinished unpack or completes the moves. The plan
 * file is the only state the two share, and the work folder existing at all means a restore is
 * unfinished.
 */
#include "Backup.h"
#include "BackupZip.h"

#include "Presence.h"
#include "ProgramFolder.h"
#include "SchoolDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLocale>
#include <QSaveFile>
#include <QStorageInfo>

#include <atomic>
#include <optional>

namespace {

// Deflate packs at most about 1032 to 1; a zip that claims more is not a backup.
constexpr qint64 kMostPacked = 1100;
// One mebibyte of allowance, added both to the packing limit and to the space the unpacked data
// need.
constexpr qint64 kSlack = 1 << 20;

// Negative means the real free space is measured; a test sets 0 or more, which is then used
// instead.
std::atomic<qint64> freeSpaceForTesting{-1};

// The step names written into the plan; recover() compares against them to choose between
// discarding, finishing and cleaning up.
const QString kUnpacking = QStringLiteral("scompatta");
const QString kMoving = QStringLiteral("sposta");
const QString kDone = QStringLiteral("fatto");

QString stateFile() {
    return QDir(Backup::workFolder()).filePath(QStringLiteral("stato"));
}
// With no name these give the folder itself, which restore() creates before writing the plan.
QString unpacked(const QString& name = {}) {
    return QDir(Backup::workFolder()).filePath(QStringLiteral("nuovi/") + name);
}
QString setAside(const QString& name = {}) {
    return QDir(Backup::workFolder()).filePath(QStringLiteral("vecchi/") + name);
}

// Where a restore has got to, written whole (QSaveFile) before each step it names.
struct Plan {
    // One of kUnpacking, kMoving or kDone; an empty step reads back as no plan at all.
    QString step;
    QString made;      // of the backup being restored, as the user knows it
    QStringList aside; // the data names there were, moved aside
    QStringList in;    // the data names of the backup, moved in
};

bool writePlan(const Plan& plan) {
    // QSaveFile replaces the old plan only on commit, so a kill while writing leaves the previous
    // plan readable.
    QSaveFile file(stateFile());
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QJsonObject root{{QStringLiteral("passo"), plan.step},
                           {QStringLiteral("copia"), plan.made},
                           {QStringLiteral("vecchi"), QJsonArray::fromStringList(plan.aside)},
                           {QStringLiteral("nuovi"), QJsonArray::fromStringList(plan.in)}};
    file.write(QJsonDocument(root).toJson());
    return file.commit();
}

std::optional<Plan> readPlan() {
    QFile file(stateFile());
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Unreadable or partial JSON yields an empty object, hence an empty step and no plan, which
    // recover() treats as an unpack never finished.
    const QJsonObject root = QJsonDocument::fromJson(file.readAll()).object();
    const auto names = [&](const QString& key) {
        QStringList list;
        for (const QJsonValue& value : root.value(key).toArray())
            list.append(value.toString());
        return list;
    };
    Plan plan{root.value(QStringLiteral("passo")).toString(), root.value(QStringLiteral("copia")).toString(),
              names(QStringLiteral("vecchi")), names(QStringLiteral("nuovi"))};
    if (plan.step.isEmpty())
        return std::nullopt;
    return plan;
}

bool moveEntry(const QString& from, const QString& to) {
    return QFileInfo(from).isDir() ? QDir().rename(from, to) : QFile::rename(from, to);
}

// The data there was goes aside, the backup's comes in. Each move is a rename within the folder,
// and each is skipped when done already, so a killed program runs the same moves again to finish.
bool moveIntoPlace(const Plan& plan) {
    // Every move is tried even after one fails, because whole stands last in each expression; the
    // result is false if any failed.
    bool whole = true;
    const QDir folder(ProgramFolder::path());
    // Aside first, so the backup's names are free in the folder before anything moves in; an entry
    // already set aside or no longer present is skipped.
    for (const QString& name : plan.aside)
        if (QFileInfo::exists(folder.filePath(name)) && !QFileInfo::exists(setAside(name)))
            whole = moveEntry(folder.filePath(name), setAside(name)) && whole;
    // An entry already moved in is no longer among the unpacked ones and is skipped; a name still
    // present in the folder is never overwritten and counts as a failure.
    for (const QString& name : plan.in)
        if (QFileInfo::exists(unpacked(name)))
            whole = !QFileInfo::exists(folder.filePath(name)) &&
                    moveEntry(unpacked(name), folder.filePath(name)) && whole;
    return whole;
}

bool finish(Plan plan) {
    // The done step is recorded before the work folder goes, so if the removal fails recover()
    // finds done and only removes the folder.
    plan.step = kDone;
    writePlan(plan);
    return QDir(Backup::workFolder()).removeRecursively();
}

QString others() {
    const int count = Presence::others();
    // For example 3 others gives the numbered message; 1 or fewer gives the singular one.
    if (count > 1)
        return QStringLiteral("la cartella del programma è aperta da altri %1 computer: chiudere il "
                              "programma su quei computer e riprovare")
            .arg(count);
    return QStringLiteral("la cartella del programma è aperta da un altro computer: chiudere il programma su "
                          "quel computer e riprovare");
}

QString megabytes(qint64 bytes) {
    // Binary megabytes with one decimal in Italian form: 1572864 bytes gives "1,5 MB".
    return QLocale(QLocale::Italian).toString(double(bytes) / (1 << 20), 'f', 1) + QStringLiteral(" MB");
}

// Everything that can be told without unpacking: the manifest, the names, the record sizes, the
// sizes against the zip and the free space, the schema.
Backup::Manifest inspect(const BackupZip::Reader& zip, const QString& zipPath) {
    const Backup::Manifest manifest = zip.manifest();
    // A backup from a newer schema is refused before any other check.
    if (manifest.schema > SchoolDatabase::kSchemaVersion)
        throw BackupError(QStringLiteral("la copia è stata fatta da una versione più recente del programma"));
    QSet<QString> listed;
    qint64 total = 0;
    for (const Backup::Entry& entry : manifest.files) {
        if (!BackupZip::isDataName(entry.name))
            throw BackupError(QStringLiteral("la copia contiene %1, che non è un file di dati del programma")
                                  .arg(entry.name));
        if (listed.contains(entry.name))
            throw BackupError(QStringLiteral("l'elenco dei file della copia è danneggiato"));
        listed.insert(entry.name);
        const int recordSize = BackupZip::recordSizeOf(entry.name);
        // Files with a fixed record size must hold whole records: with records of 100 bytes, 250
        // is refused; a size of 0 or less means no record rule.
        if (recordSize > 0 && entry.size % recordSize != 0)
            throw BackupError(QStringLiteral("il file %1 della copia non contiene un numero intero di schede")
                                  .arg(entry.name));
        // The size the zip itself declares must match the manifest, so the total below is the
        // number of bytes that will be written.
        if (zip.declaredSize(entry.name) != entry.size)
            throw BackupError(
                QStringLiteral("il file %1 della copia non corrisponde al suo elenco").arg(entry.name));
        total += entry.size;
    }
    // The manifest itself is the only entry allowed outside the list.
    for (const QString& name : zip.names())
        if (name != BackupZip::manifestName() && !listed.contains(name))
            throw BackupError(QStringLiteral("la copia contiene %1, che non è nel suo elenco").arg(name));
    const qint64 zipSize = QFileInfo(zipPath).size();
    // A 1 MB zip may declare at most 1100 MB plus the slack; more is taken as not a backup.
    if (total > kMostPacked * zipSize + kSlack)
        throw BackupError(
            QStringLiteral("la copia dichiara %1 di dati in un file di %2: non è una copia valida")
                .arg(megabytes(total), megabytes(zipSize)));
    const qint64 free = freeSpaceForTesting >= 0 ? freeSpaceForTesting.load()
                                                 : QStorageInfo(ProgramFolder::path()).bytesAvailable();
    // A negative free space skips this check; otherwise the data plus the slack must fit.
    if (free >= 0 && total + kSlack > free)
        throw BackupError(
            QStringLiteral("lo spazio libero nella cartella del programma (%1) non basta per i %2 "
                           "della copia")
                .arg(megabytes(free), megabytes(total)));
    return manifest;
}

// Every file of the backup into the work folder, each checked against the manifest as it comes.
void unpack(const BackupZip::Reader& zip, const Backup::Manifest& manifest, Plan& plan,
            const Backup::Progress& progress) {
    const QString unwritable = QStringLiteral("la cartella del programma non permette di scrivere");
    qint64 total = 0;
    for (const Backup::Entry& entry : manifest.files)
        total += entry.size;
    qint64 done = 0;
    for (const Backup::Entry& entry : manifest.files) {
        const QString target = unpacked(entry.name);
        QDir().mkpath(QFileInfo(target).path());
        QFile out(target);
        if (!out.open(QIODevice::WriteOnly))
            throw BackupError(unwritable);
        zip.readChecked(entry, [&](QByteArrayView piece) {
            if (out.write(piece.data(), piece.size()) != piece.size())
                throw BackupError(unwritable);
            done += piece.size();
            // The callback returning false cancels; the throw reaches restore(), which removes the
            // work folder.
            if (progress && !progress(done, total))
                throw BackupError(QStringLiteral("il ripristino è stato annullato"));
        });
        if (!out.flush())
            throw BackupError(unwritable);
        // Only the top-level name is recorded, so "a/b" adds "a" once and the whole folder later
        // moves as one entry.
        const QString top = entry.name.section(u'/', 0, 0);
        if (!plan.in.contains(top))
            plan.in.append(top);
    }
}

} // namespace

namespace Backup {

QString workFolder() {
    return ProgramFolder::file(QStringLiteral(".velvanta-ripristino"));
}

void setFreeSpaceForTesting(qint64 bytes) {
    freeSpaceForTesting = bytes;
}

QString restore(const QString& zipPath, const QString& destination, const Progress& progress) {
    // A leftover work folder means recover() has not finished an earlier restore; starting another
    // would overwrite its plan.
    if (QFileInfo::exists(workFolder()))
        throw BackupError(
            QStringLiteral("un ripristino precedente non è stato completato: riavviare il programma"));
    const BackupZip::Reader zip(zipPath);
    // The zip is checked before the folder is taken, so a bad backup is refused whatever other
    // programs are doing.
    const Manifest manifest = inspect(zip, zipPath);
    const Presence::Alone alone;
    if (!alone.owns())
        throw BackupError(others());

    // Unpacked and checked beside the data, then the current state backed up: until the files
    // move, a failure or a kill leaves the data as they were.
    Plan plan{kUnpacking, manifest.made.toString(QStringLiteral("dd/MM/yyyy HH:mm")), {}, {}};
    QString before;
    try {
        // The plan says unpacking before any file lands, so a kill from here on makes recover()
        // discard the work folder.
        if (!QDir().mkpath(unpacked()) || !QDir().mkpath(setAside()) || !writePlan(plan))
            throw BackupError(QStringLiteral("la cartella del programma non permette di scrivere"));
        unpack(zip, manifest, plan, progress);
        try {
            before = create(destination, QStringLiteral("prima-del-ripristino"));
        } catch (const BackupError& e) {
            throw BackupError(
                QStringLiteral("la copia dello stato attuale non è stata fatta (%1)").arg(e.reason()));
        }
    } catch (...) {
        QDir(workFolder()).removeRecursively();
        throw;
    }

    // From here on the restore goes forward: a killed program finishes it at the next start.
    plan.aside = BackupZip::presentDataNames();
    plan.step = kMoving;
    // Nothing has moved yet, so on failure the work folder can still be dropped.
    if (!writePlan(plan)) {
        QDir(workFolder()).removeRecursively();
        throw BackupError(QStringLiteral("la cartella del programma non permette di scrivere"));
    }
    // The work folder and its moving plan stay, so recover() retries the moves at the next start.
    if (!moveIntoPlace(plan))
        throw RestoreIncomplete(QStringLiteral("non è stato possibile mettere al loro posto tutti i file; il "
                                               "ripristino sarà completato al prossimo avvio del programma"));
    finish(plan);
    return before;
}

QString recover() {
    if (!QFileInfo::exists(workFolder()))
        return {};
    const Presence::Alone alone;
    // While others are in, the work folder is left for a later start.
    if (!alone.owns())
        return QStringLiteral(
            "Un ripristino dei dati è stato interrotto e potrà essere completato solo quando il "
            "programma sarà chiuso su tutti gli altri computer. Fino ad allora i dati potrebbero "
            "essere in parte quelli di prima e in parte quelli della copia.");
    const std::optional<Plan> plan = readPlan();
    if (!plan || plan->step == kUnpacking) {
        QDir(workFolder()).removeRecursively();
        return QStringLiteral(
            "Un ripristino dei dati è stato interrotto prima di cambiare i file: i dati sono "
            "quelli di prima del ripristino.");
    }
    if (plan->step == kMoving) {
        if (!moveIntoPlace(*plan))
            return QStringLiteral(
                "Un ripristino dei dati è stato interrotto e non è stato possibile completarlo: "
                "i dati potrebbero essere in parte quelli di prima e in parte quelli della "
                "copia. Controllare i permessi della cartella del programma e riavviare.");
        finish(*plan);
        return QStringLiteral(
                   "Un ripristino dei dati interrotto è stato completato: i dati sono quelli della "
                   "copia del %1.")
            .arg(plan->made);
    }
    // A done step, or any other: the data are in place and only the work folder remains to remove.
    QDir(workFolder()).removeRecursively();
    return {};
}

} // namespace Backup
