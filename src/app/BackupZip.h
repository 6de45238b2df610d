#pragma once

#include "Backup.h"

#include <QByteArrayView>
#include <QStringList>

#include <functional>
#include <memory>

struct zip;
struct evp_md_ctx_st;

// What making, checking and restoring a backup share: the manifest's form and reading a zip.
namespace BackupZip {

inline QString manifestName() {
    return QStringLiteral("manifest.json");
}
inline constexpr qint64 kBlock = 1 << 20;

// The data of the program folder, by name in it: the member archive, every course, the school
// database (and its journal, which belongs to it), the password store, and the photo and
// attachment folders. Those present now.
QStringList presentDataNames();
// Whether a name inside a backup is one of those, or a file below one of the two folders. A name
// that is absolute, has an empty, "." or ".." part, or a drive or backslash is never one.
bool isDataName(const QString& zipName);
// The record size of a record file's name, 0 for any other.
int recordSizeOf(const QString& zipName);

// SHA-256 of a stream, as lower-case hex.
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;
    void add(QByteArrayView data);
    QByteArray hex();

private:
    evp_md_ctx_st* m_context;
};

QByteArray manifestBytes(const Backup::Manifest& manifest);
Backup::Manifest parseManifest(const QByteArray& bytes);

const QString& unreadable();

// A backup open for reading. Raises BackupError (unreadable()) when it is not a whole zip.
class Reader {
public:
    explicit Reader(const QString& path);
    ~Reader();
    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // Every entry's name, and the size the zip's directory gives for it (-1 if unknown).
    QStringList names() const;
    qint64 declaredSize(const QString& name) const;
    // Streams an entry to `take`, at most `limit` bytes plus one (the one says it is longer).
    // False when there is no such entry. Raises BackupError when the zip cannot be read.
    bool read(const QString& name, qint64 limit, const std::function<void(QByteArrayView)>& take) const;
    // The backup's manifest, read and parsed. Raises BackupError when it is missing or damaged.
    Backup::Manifest manifest() const;
    // Reads an entry and checks it against its manifest line, handing it to `take` on the way.
    void readChecked(const Backup::Entry& entry, const std::function<void(QByteArrayView)>& take = {}) const;

private:
    struct zip* m_zip = nullptr;
};

} // namespace BackupZip
