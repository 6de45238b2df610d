#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

#include <stdexcept>

// Why a backup could not be made or read, as one sentence fragment for the user.
class BackupError : public std::runtime_error {
public:
    explicit BackupError(const QString& reason);
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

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
    QDateTime made;
    QString computer;
    qint64 members = 0;
    qint64 courses = 0;
    qint64 lessons = 0;
    QList<Entry> files;
};

// "Velvanta_AAAA-MM-GG_hh-mm-ss.zip", with "_<reason>" before the extension for an automatic one.
QString fileName(const QDateTime& made, const QString& reason = {});

// Makes a backup of the program folder in `destination` (made if missing) and returns its path.
// Each record file is copied under the lock saves take, the school database through SQLite's own
// copy. The zip is written as "<name>.part" and gets its name only once complete and checked
// against its manifest: a failed backup leaves nothing that looks like one. Raises BackupError.
QString create(const QString& destination, const QString& reason = {});

// Reads a backup whole and checks every file against the manifest. Raises BackupError.
Manifest verify(const QString& zipPath);

} // namespace Backup
