/*
 * Builds, checks, lists and prunes backup zips. create measures the data to scale one Meter at
 * three times its size, copies the member archive and each course file under their locks, and the
 * school database, into a temporary folder beside the destination, and hashes the password store
 * and every photo and attachment. All of them go to libzip as a ".part" file, which is packed on
 * close with libzip's progress fed into the same Meter, read back entry by entry, and only then
 * renamed. verify, list and rotate work from zip names matched by one shared pattern and from
 * BackupZip::Reader.
 */
#include "Backup.h"
#include "BackupZip.h"

#include "AttachmentFolder.h"
#include "Clock.h"
#include "CourseCatalogue.h"
#include "FileError.h"
#include "LessonRecord.h"
#include "MemberArchive.h"
#include "MemberPhoto.h"
#include "PasswordStore.h"
#include "ProgramFolder.h"
#include "RecordFile.h"
#include "SchoolDatabase.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSysInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <memory>

namespace {

using BackupZip::kBlock;

// zip_discard closes without writing, so a zip dropped by an exception leaves no archive behind;
// after a successful zip_close the handle is released so this never runs on it.
struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

// A file to put in the zip: where it is read from, and whether it is packed (record files,
// the database) or stored as it is (pictures and documents are packed already).
struct Source {
    // The name inside the zip, '/' between folders.
    QString name;
    // The file libzip reads when packing: for record files and the database this is the snapshot
    // copy, not the live file.
    QString path;
    bool deflate = false;
    // Size and digest worked out before packing; they go into the manifest as they are.
    Backup::Entry entry;
};

// Reports bytes done to the caller's progress, raising the cancellation it asks for.
class Meter {
public:
    // A total of 0 (nothing to back up) is raised to 1, so the scale the caller sees is never
    // zero.
    Meter(const Backup::Progress& progress, qint64 total)
        : m_progress(progress), m_total(std::max<qint64>(total, 1)) {}
    // Counts the bytes and asks the caller; on a refusal it throws, and each caller's own cleanup
    // drops what was half made.
    void add(qint64 bytes) {
        m_done += bytes;
        if (!ask(m_done))
            throw BackupError(QStringLiteral("la copia è stata annullata"));
    }
    // `done` is clamped to the total because files can grow between the measuring and the copy;
    // with no progress callback the answer is always to go on.
    bool ask(qint64 done) const { return !m_progress || m_progress(std::min(done, m_total), m_total); }
    qint64 done() const { return m_done; }
    // The scale was taken from the files' sizes before the copy: say the end, whatever came in.
    void finish() const { ask(m_total); }

private:
    Backup::Progress m_progress;
    qint64 m_total;
    qint64 m_done = 0;
};

// Streams a file through the hash; its size and digest.
Backup::Entry hashed(const QString& name, const QString& path, Meter& meter) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BackupError(QStringLiteral("il file %1 non è leggibile").arg(name));
    BackupZip::Sha256 hash;
    // Most files are photos far smaller than a block: no more memory than the file needs.
    QByteArray block(qsizetype(std::clamp<qint64>(file.size(), 1, kBlock)), Qt::Uninitialized);
    qint64 size = 0;
    // read returns 0 at the end and -1 on error, and both stop the loop; `size` counts only bytes
    // that went through the hash.
    for (qint64 n; (n = file.read(block.data(), block.size())) > 0; size += n) {
        hash.add(QByteArrayView(block.constData(), n));
        meter.add(n);
    }
    // A read error ends the loop just like the end of the file; this check keeps a digest of part
    // of the file out of the manifest.
    if (file.error() != QFileDevice::NoError)
        throw BackupError(QStringLiteral("il file %1 non è leggibile").arg(name));
    return {name, size, hash.hex()};
}

// The whole records of a record file, copied under its lock into `copy`; returns how many.
qint64 snapshot(const QString& name, const QString& path, int recordSize, const QString& copy, Source& source,
                Meter& meter) {
    QFile out(copy);
    BackupZip::Sha256 hash;
    qint64 size = 0;
    qint64 records = 0;
    try {
        if (!out.open(QIODevice::WriteOnly))
            throw BackupError(QStringLiteral("la cartella di destinazione non permette di scrivere"));
        // copyLocked hands over whole records while holding the file's lock and returns how many
        // it gave.
        RecordFile file(path, recordSize);
        records = file.copyLocked([&](QByteArrayView block) {
            if (out.write(block.data(), block.size()) != block.size())
                throw BackupError(QStringLiteral("la cartella di destinazione non permette di scrivere"));
            hash.add(block);
            size += block.size();
            meter.add(block.size());
        });
    } catch (const FileError&) {
        // Any failure reading the record file becomes the user's sentence naming it.
        throw BackupError(QStringLiteral("il file %1 non è leggibile").arg(name));
    }
    // QFile may still hold bytes in its buffer; libzip later reads this copy by path, so it must
    // be whole on disk.
    if (!out.flush())
        throw BackupError(QStringLiteral("la cartella di destinazione non permette di scrivere"));
    // Deflated, and read from the copy, so packing sees the records as they were at the lock even
    // if saves go on meanwhile.
    source = {name, copy, true, {name, size, hash.hex()}};
    return records;
}

// Every file below a folder of the program folder, as zip names under that folder's name.
QStringList folderFiles(const QString& folder) {
    // A missing folder gives no files, so a program folder without photos or attachments still
    // backs up.
    if (!QFileInfo(folder).isDir())
        return {};
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    // Sorting keeps the manifest's order the same from one backup to the next.
    files.sort();
    return files;
}

void addFolder(const QString& folder, QList<Source>& sources, Meter& meter) {
    const QString root = QFileInfo(folder).fileName();
    for (const QString& path : folderFiles(folder)) {
        // Example: folder ".../Foto" and file ".../Foto/a/b.jpg" give "Foto/a/b.jpg".
        const QString name = root + u'/' + QDir(folder).relativeFilePath(path);
        // Stored without packing, and hashed here from the live file.
        sources.append({name, path, false, hashed(name, path, meter)});
    }
}

// What a backup will read, to give its progress a scale.
qint64 dataSize() {
    qint64 size = 0;
    // Folders are summed file by file, the rest by their own size; the figure is an estimate taken
    // before anything is copied.
    for (const QString& name : BackupZip::presentDataNames()) {
        const QFileInfo info(ProgramFolder::file(name));
        if (info.isDir())
            for (const QString& path : folderFiles(info.filePath()))
                size += QFileInfo(path).size();
        else
            size += info.size();
    }
    return size;
}

// "Velvanta_AAAA-MM-GG_hh-mm-ss[_reason].zip"
const QRegularExpression& backupName() {
    // Capture 1 is the reason; a name made by hand has no capture, so captured(1) is empty.
    static const QRegularExpression name(
        QStringLiteral("^Velvanta_\\d{4}-\\d{2}-\\d{2}_\\d{2}-\\d{2}-\\d{2}(?:_(.+))?\\.zip$"));
    return name;
}

} // namespace

BackupError::BackupError(const QString& reason)
    : std::runtime_error(reason.toStdString()), m_reason(reason) {}

namespace Backup {

QString fileName(const QDateTime& made, const QString& reason) {
    // The name holds time down to the second; a second backup in the same second with the same
    // reason gets the same name and is refused in create.
    return QStringLiteral("Velvanta_") + made.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           (reason.isEmpty() ? QString() : u'_' + reason) + QStringLiteral(".zip");
}

QString create(const QString& destination, const QString& reason, const Progress& progress) {
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(destination))
        throw BackupError(
            QStringLiteral("la cartella %1 non è disponibile").arg(QDir::toNativeSeparators(destination)));
    Manifest manifest;
    manifest.version = QStringLiteral(VELVANTA_VERSION);
    manifest.schema = SchoolDatabase::kSchemaVersion;
    manifest.made = Clock::now();
    manifest.computer = QSysInfo::machineHostName();
    const QString target = QDir(destination).filePath(fileName(manifest.made, reason));
    const QString part = target + QStringLiteral(".part");
    // Refused rather than overwriting a backup already there.
    if (QFile::exists(target))
        throw BackupError(
            QStringLiteral("esiste già una copia con il nome %1").arg(QFileInfo(target).fileName()));

    // Every byte is read three times: copied or hashed, packed, and read back to check.
    const qint64 bytes = dataSize();
    // Example: 10 MB of data gives a scale of 30 MB, the first third reached by copying and
    // hashing, the second by packing, the third by reading back.
    Meter meter(progress, 3 * bytes);

    // The record files and the database are copied first, each at one moment, beside the zip.
    QTemporaryDir copies(QDir(destination).filePath(QStringLiteral(".velvanta-copia-XXXXXX")));
    // The temporary folder and every copy in it are removed when `copies` goes out of scope, on
    // success and on every exception alike.
    if (!copies.isValid())
        throw BackupError(QStringLiteral("la cartella %1 non permette di scrivere")
                              .arg(QDir::toNativeSeparators(destination)));
    QList<Source> sources;
    // One Source is reused: each snapshot call overwrites it before it is appended.
    Source source;
    manifest.members = snapshot(MemberArchive::fileName(), MemberArchive::path(), MemberRecord::kSize,
                                copies.filePath(QStringLiteral("archivio")), source, meter);
    sources.append(source);
    const QStringList courses = CourseCatalogue::courseFiles();
    for (int i = 0; i < courses.size(); ++i) {
        // Copies are named "corso0", "corso1"… by index, so course file names are never used in
        // the temporary folder; `lessons` is the sum of their record counts.
        manifest.lessons += snapshot(courses[i], ProgramFolder::file(courses[i]), LessonRecord::kSize,
                                     copies.filePath(QStringLiteral("corso%1").arg(i)), source, meter);
        sources.append(source);
    }
    manifest.courses = courses.size();
    if (QFile::exists(SchoolDatabase::path())) {
        const QString copy = copies.filePath(QStringLiteral("database"));
        try {
            SchoolDatabase().copyTo(copy);
        } catch (const SchoolDatabaseError&) {
            // A database SQLite cannot open (damaged, newer) is kept as it is: it never stops the
            // archives from being backed up.
            QFile::remove(copy);
            // The raw file is copied instead, after removing whatever the failed SQLite copy left.
            if (!QFile::copy(SchoolDatabase::path(), copy))
                throw BackupError(
                    QStringLiteral("il file %1 non è leggibile").arg(SchoolDatabase::fileName()));
        }
        sources.append(
            {SchoolDatabase::fileName(), copy, true, hashed(SchoolDatabase::fileName(), copy, meter)});
    }
    // The password store goes in under a fixed zip name, packed, hashed straight from where it
    // lies.
    if (QFile::exists(PasswordStore::fileName()))
        sources.append({QStringLiteral("unins000.dll"), PasswordStore::fileName(), true,
                        hashed(QStringLiteral("unins000.dll"), PasswordStore::fileName(), meter)});
    addFolder(MemberPhoto::folder(), sources, meter);
    addFolder(AttachmentFolder::path(), sources, meter);
    // `packed` spans the packing phase of the scale; the manifest is not counted.
    qint64 packed = 0;
    for (const Source& s : sources) {
        manifest.files.append(s.entry);
        packed += s.entry.size;
    }
    // Built only now, once every entry's size and digest is known; the buffer must stay alive
    // until zip_close, which is when libzip reads it.
    const QByteArray manifestData = BackupZip::manifestBytes(manifest);

    int error = 0;
    // ZIP_TRUNCATE overwrites any ".part" left by an earlier backup that failed.
    Zip zip(zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!zip)
        throw BackupError(QStringLiteral("la cartella %1 non permette di scrivere")
                              .arg(QDir::toNativeSeparators(destination)));
    // A null source means libzip could not open the file; when zip_file_add fails the source is
    // still the caller's, so it is freed here.
    const auto add = [&](const QString& name, zip_source_t* data, bool deflate) {
        if (!data)
            throw BackupError(QStringLiteral("il file %1 non è leggibile").arg(name));
        const zip_int64_t index = zip_file_add(zip.get(), name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            throw BackupError(QStringLiteral("il file %1 non può essere aggiunto alla copia").arg(name));
        }
        // Level 6, zlib's usual balance: libzip's own default is the slowest level.
        zip_set_file_compression(zip.get(), zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                                 deflate ? 6 : 0);
    };
    // libzip packs everything when the zip is closed; it reports how far it is and asks whether
    // to go on.
    struct Packing {
        Meter* meter;
        // Where the meter stood when packing began; the callback reports from there.
        qint64 from;
        qint64 bytes;
        bool cancelled = false;
    } packing{&meter, meter.done(), packed};
    zip_register_progress_callback_with_state(
        zip.get(), 0.01,
        [](zip_t*, double fraction, void* state) {
            auto* p = static_cast<Packing*>(state);
            // Once cancelled the flag stays set and the caller is not asked again. Example: from
            // 10 MB, packing 10 MB, fraction 0.5 reports 15 MB.
            p->cancelled = p->cancelled || !p->meter->ask(p->from + qint64(fraction * double(p->bytes)));
        },
        nullptr, &packing);
    // Returning 1 makes libzip give up inside zip_close, which then fails; `packing.cancelled`
    // tells that apart from a write failure.
    zip_register_cancel_callback_with_state(
        zip.get(), [](zip_t*, void* state) { return static_cast<Packing*>(state)->cancelled ? 1 : 0; },
        nullptr, &packing);
    try {
        for (const Source& s : sources)
            add(s.name, zip_source_file(zip.get(), QFile::encodeName(s.path).constData(), 0, -1), s.deflate);
        add(BackupZip::manifestName(),
            zip_source_buffer(zip.get(), manifestData.constData(), zip_uint64_t(manifestData.size()), 0),
            true);
        // All reading, packing and writing happens here.
        if (zip_close(zip.get()) != 0) {
            if (packing.cancelled)
                throw BackupError(QStringLiteral("la copia è stata annullata"));
            throw BackupError(QStringLiteral("la copia non è stata scritta per intero in %1")
                                  .arg(QDir::toNativeSeparators(destination)));
        }
        // After a successful zip_close libzip has freed the handle, so the unique_ptr must not
        // discard it.
        zip.release();
        // The packing callback only asked; this moves the meter to the end of that phase in one
        // step.
        meter.add(packed);
        // Every manifest entry is read back from the written part, its bytes counting toward the
        // last third; any BackupError raised there lands in the catch below.
        const BackupZip::Reader written(part);
        for (const Entry& entry : written.manifest().files)
            written.readChecked(entry, [&](QByteArrayView piece) { meter.add(piece.size()); });
        meter.finish();
    } catch (...) {
        // Discards a handle still open (close failed or something threw before it) before the part
        // file is removed.
        zip.reset();
        QFile::remove(part);
        throw;
    }
    // QFile::rename does not overwrite, so a backup of the same name that appeared meanwhile makes
    // this fail rather than be lost.
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw BackupError(
            QStringLiteral("la copia non ha potuto prendere il nome %1").arg(QFileInfo(target).fileName()));
    }
    return target;
}

Manifest verify(const QString& zipPath) {
    const BackupZip::Reader zip(zipPath);
    const Manifest manifest = zip.manifest();
    for (const Entry& entry : manifest.files)
        zip.readChecked(entry);
    return manifest;
}

QString reasonOf(const QString& fileName) {
    const QRegularExpressionMatch match = backupName().match(fileName);
    // Example: a name ending "_chiusura.zip" gives "chiusura".
    return match.hasMatch() ? match.captured(1) : QString();
}

bool isBackupName(const QString& fileName) {
    return backupName().match(fileName).hasMatch();
}

QList<Listed> list(const QString& destination) {
    QList<Listed> backups;
    const QFileInfoList files =
        QDir(destination).entryInfoList({QStringLiteral("Velvanta_*.zip")}, QDir::Files);
    for (const QFileInfo& file : files) {
        // The wildcard lets through any "Velvanta_*.zip"; only names that match the full pattern
        // are listed.
        if (!isBackupName(file.fileName()))
            continue;
        Listed listed;
        listed.path = file.filePath();
        listed.reason = reasonOf(file.fileName());
        listed.size = file.size();
        // An unreadable zip stays in the list with `readable` false and an empty manifest.
        try {
            listed.manifest = BackupZip::Reader(listed.path).manifest();
            listed.readable = true;
        } catch (const BackupError&) {
        }
        backups.append(listed);
    }
    // The name holds the moment it was made, so newest first is the names in reverse.
    std::sort(backups.begin(), backups.end(), [](const Listed& a, const Listed& b) {
        return QFileInfo(a.path).fileName() > QFileInfo(b.path).fileName();
    });
    return backups;
}

void rotate(const QString& destination, int keep) {
    // Sorted by name, which puts the oldest first.
    QStringList automatic =
        QDir(destination).entryList({QStringLiteral("Velvanta_*.zip")}, QDir::Files, QDir::Name);
    // Backups made by hand have no reason, and names outside the pattern give none, so neither is
    // ever removed.
    automatic.removeIf([](const QString& name) { return reasonOf(name).isEmpty(); });
    // Removes the first size − keep names. Example: 7 automatic, keep 5 removes the two oldest; a
    // negative keep counts as 0 and removes them all. A failed removal is ignored.
    for (qsizetype i = 0; i + std::max(keep, 0) < automatic.size(); ++i)
        QFile::remove(QDir(destination).filePath(automatic[i]));
}

} // namespace Backup
