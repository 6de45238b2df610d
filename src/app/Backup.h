#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <functional>
#include <stdexcept>

// Why a backup could not be made or read, as one sentence fragment for the user.
class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString& reason);
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

// A restore that had begun moving files and could not finish: it is finished at the next start.
namespace Backup {
class RestoreIncomplete : public BackupError {
public:
    using BackupError::BackupError;
};
} // namespace Backup

// A backup of the school's data: one zip file holding every data file of the program folder (the
// member archive, every course, the photos, the attachments, the password store and the school
// database) and a manifest that names each with its size and SHA-256. Exports and the guide are
// not data.
namespace Backup {

struct Entry {
    QString name; // inside the zip, '/' between folders
    qint64 size = 0;
    QByteArray sha256; // hex
};

struct Manifest {
    QString version;
    int schema = 1; // of the school database
    QDateTime made;
    QString computer;
    qint64 members = 0;
    qint64 courses = 0;
    qint64 lessons = 0;
    QList<Entry> files;
};

// How far a long backup or restore has gone, in bytes; returning false stops it, as a failure
// that changes nothing.
using Progress = std::function<bool(qint64 done, qint64 total)>;

// "Velvanta_AAAA-MM-GG_hh-mm-ss.zip", with "_<reason>" before the extension for an automatic one.
QString fileName(const QDateTime& made, const QString& reason = {});
// The reason in a backup's file name; empty for one made by hand (or a name that is not a backup's).
QString reasonOf(const QString& fileName);
bool isBackupName(const QString& fileName);

// Makes a backup of the program folder in `destination` (made if missing) and returns its path.
// Each record file is copied under the lock saves take, the school database through SQLite's own
// copy. The zip is written as "<name>.part" and gets its name only once complete and checked
// against its manifest: a failed backup leaves nothing that looks like one. Raises BackupError.
QString create(const QString& destination, const QString& reason = {}, const Progress& progress = {});

// Reads a backup whole and checks every file against the manifest. Raises BackupError.
Manifest verify(const QString& zipPath);

// The backups in a folder, newest first. One that cannot be read is listed with `readable` false.
struct Listed {
    QString path;
    QString reason;
    qint64 size = 0;
    bool readable = false;
    Manifest manifest;
};
QList<Listed> list(const QString& destination);

// Deletes the oldest automatic backups (those with a reason) beyond the newest `keep`; backups
// made by hand are never deleted.
void rotate(const QString& destination, int keep);

// Puts a backup's data in place of the program folder's. Before anything changes it refuses a
// backup whose manifest is missing or damaged, whose names are not data files of the program
// folder, whose record files hold part of a record, whose unpacked size is not believable for the
// zip or does not fit the free space, or whose school database is newer than this program; it
// needs the folder for this program alone (Presence), unpacks beside the data checking every
// file against its checksum, and backs the current state up in `destination` (reason
// "prima-del-ripristino"). Then the files move into place; data files the backup does not have go
// with the state backed up. Returns the path of that backup. Raises BackupError with the folder as
// it was, or RestoreIncomplete when moving failed half-way.
QString restore(const QString& zipPath, const QString& destination, const Progress& progress = {});

// A restore that a killed program left half done: undone if it had not started moving files,
// finished if it had. Returns what the user should be told, empty when there was nothing to do.
QString recover();

// The folder beside the data a restore works in; its "stato" file says which step it reached.
QString workFolder();

// Tests: the free space a restore sees; negative gives back the disk's own.
void setFreeSpaceForTesting(qint64 bytes);

} // namespace Backup
