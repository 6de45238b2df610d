#include "Backup.h"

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

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSysInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <memory>

namespace {

constexpr qint64 kBlock = 1 << 20;
const QString kManifest = QStringLiteral("manifest.json");

// A file to put in the zip: where it is read from, and whether it is packed (record files,
// the database) or stored as it is (pictures and documents are packed already).
struct Source {
    QString name;
    QString path;
    bool deflate = false;
    Backup::Entry entry;
};

// Streams a file through the hash; its size and digest.
Backup::Entry hashed(const QString& name, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw BackupError(QStringLiteral("il file %1 non è leggibile").arg(name));
    QCryptographicHash hash(QCryptographicHash::Sha256);
    QByteArray block(kBlock, '\0');
    qint64 size = 0;
    for (qint64 n; (n = file.read(block.data(), kBlock)) > 0; size += n)
        hash.addData(QByteArrayView(block.constData(), n));
    if (file.error() != QFileDevice::NoError)
        throw BackupError(QStringLiteral("il file %1 non è leggibile").arg(name));
    return {name, size, hash.result().toHex()};
}

// The whole records of a record file, copied under its lock into `copy`; returns how many.
qint64 snapshot(const QString& name, const QString& path, int recordSize, const QString& copy,
                Source& source) {
    QFile out(copy);
    QCryptographicHash hash(QCryptographicHash::Sha256);
    qint64 size = 0;
    qint64 records = 0;
    try {
        if (!out.open(QIODevice::WriteOnly))
            throw BackupError(QStringLiteral("la cartella di destinazione non permette di scrivere"));
        RecordFile file(path, recordSize);
        records = file.copyLocked([&](QByteArrayView block) {
            if (out.write(block.data(), block.size()) != block.size())
                throw BackupError(QStringLiteral("la cartella di destinazione non permette di scrivere"));
            hash.addData(block);
            size += block.size();
        });
    } catch (const FileError&) {
        throw BackupError(QStringLiteral("il file %1 non è leggibile").arg(name));
    }
    if (!out.flush())
        throw BackupError(QStringLiteral("la cartella di destinazione non permette di scrivere"));
    source = {name, copy, true, {name, size, hash.result().toHex()}};
    return records;
}

// Every file below a folder of the program folder, as zip names under that folder's name.
void addFolder(const QString& folder, QList<Source>& sources) {
    const QFileInfo root(folder);
    if (!root.isDir())
        return;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QStringList files;
    while (it.hasNext())
        files << it.next();
    files.sort();
    for (const QString& path : files) {
        const QString name = root.fileName() + u'/' + QDir(folder).relativeFilePath(path);
        sources.append({name, path, false, hashed(name, path)});
    }
}

QByteArray manifestBytes(const Backup::Manifest& manifest) {
    QJsonArray files;
    for (const Backup::Entry& entry : manifest.files)
        files.append(QJsonObject{{QStringLiteral("nome"), entry.name},
                                 {QStringLiteral("dimensione"), entry.size},
                                 {QStringLiteral("sha256"), QString::fromLatin1(entry.sha256)}});
    const QJsonObject root{{QStringLiteral("programma"), QStringLiteral("Velvanta")},
                           {QStringLiteral("versione"), manifest.version},
                           {QStringLiteral("data"), manifest.made.toString(Qt::ISODate)},
                           {QStringLiteral("computer"), manifest.computer},
                           {QStringLiteral("iscritti"), manifest.members},
                           {QStringLiteral("corsi"), manifest.courses},
                           {QStringLiteral("lezioni"), manifest.lessons},
                           {QStringLiteral("file"), files}};
    return QJsonDocument(root).toJson();
}

Backup::Manifest parseManifest(const QByteArray& bytes) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(bytes, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        throw BackupError(QStringLiteral("l'elenco dei file della copia è danneggiato"));
    const QJsonObject root = document.object();
    Backup::Manifest manifest;
    manifest.version = root.value(QStringLiteral("versione")).toString();
    manifest.made = QDateTime::fromString(root.value(QStringLiteral("data")).toString(), Qt::ISODate);
    manifest.computer = root.value(QStringLiteral("computer")).toString();
    manifest.members = root.value(QStringLiteral("iscritti")).toInteger();
    manifest.courses = root.value(QStringLiteral("corsi")).toInteger();
    manifest.lessons = root.value(QStringLiteral("lezioni")).toInteger();
    for (const QJsonValue& value : root.value(QStringLiteral("file")).toArray()) {
        const QJsonObject file = value.toObject();
        manifest.files.append({file.value(QStringLiteral("nome")).toString(),
                               file.value(QStringLiteral("dimensione")).toInteger(-1),
                               file.value(QStringLiteral("sha256")).toString().toLatin1()});
    }
    return manifest;
}

struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};
using Zip = std::unique_ptr<zip_t, ZipCloser>;

struct FileCloser {
    void operator()(zip_file_t* file) const { zip_fclose(file); }
};

const QString kUnreadable = QStringLiteral("il file della copia non è leggibile o è danneggiato");

} // namespace

BackupError::BackupError(const QString& reason)
    : std::runtime_error(reason.toStdString()), m_reason(reason) {}

namespace Backup {

QString fileName(const QDateTime& made, const QString& reason) {
    return QStringLiteral("Velvanta_") + made.toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss")) +
           (reason.isEmpty() ? QString() : u'_' + reason) + QStringLiteral(".zip");
}

QString create(const QString& destination, const QString& reason) {
    if (!QDir().mkpath(destination))
        throw BackupError(
            QStringLiteral("la cartella %1 non è disponibile").arg(QDir::toNativeSeparators(destination)));
    Manifest manifest;
    manifest.version = QStringLiteral(VELVANTA_VERSION);
    manifest.made = Clock::now();
    manifest.computer = QSysInfo::machineHostName();
    const QString target = QDir(destination).filePath(fileName(manifest.made, reason));
    const QString part = target + QStringLiteral(".part");
    if (QFile::exists(target))
        throw BackupError(
            QStringLiteral("esiste già una copia con il nome %1").arg(QFileInfo(target).fileName()));

    // The record files and the database are copied first, each at one moment, beside the zip.
    QTemporaryDir copies(QDir(destination).filePath(QStringLiteral(".velvanta-copia-XXXXXX")));
    if (!copies.isValid())
        throw BackupError(QStringLiteral("la cartella %1 non permette di scrivere")
                              .arg(QDir::toNativeSeparators(destination)));
    QList<Source> sources;
    Source source;
    manifest.members = snapshot(MemberArchive::fileName(), MemberArchive::path(), MemberRecord::kSize,
                                copies.filePath(QStringLiteral("archivio")), source);
    sources.append(source);
    const QStringList courses = CourseCatalogue::courseFiles();
    for (int i = 0; i < courses.size(); ++i) {
        manifest.lessons += snapshot(courses[i], ProgramFolder::file(courses[i]), LessonRecord::kSize,
                                     copies.filePath(QStringLiteral("corso%1").arg(i)), source);
        sources.append(source);
    }
    manifest.courses = courses.size();
    if (QFile::exists(SchoolDatabase::path())) {
        const QString copy = copies.filePath(QStringLiteral("database"));
        try {
            SchoolDatabase().copyTo(copy);
        } catch (const SchoolDatabaseError& e) {
            throw BackupError(e.reason());
        }
        sources.append({SchoolDatabase::fileName(), copy, true, hashed(SchoolDatabase::fileName(), copy)});
    }
    if (QFile::exists(PasswordStore::fileName()))
        sources.append({QStringLiteral("unins000.dll"), PasswordStore::fileName(), true,
                        hashed(QStringLiteral("unins000.dll"), PasswordStore::fileName())});
    addFolder(MemberPhoto::folder(), sources);
    addFolder(AttachmentFolder::path(), sources);
    for (const Source& s : sources)
        manifest.files.append(s.entry);
    const QByteArray manifestData = manifestBytes(manifest);

    int error = 0;
    Zip zip(zip_open(QFile::encodeName(part).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error));
    if (!zip)
        throw BackupError(QStringLiteral("la cartella %1 non permette di scrivere")
                              .arg(QDir::toNativeSeparators(destination)));
    const auto add = [&](const QString& name, zip_source_t* data, bool deflate) {
        if (!data)
            throw BackupError(QStringLiteral("il file %1 non è leggibile").arg(name));
        const zip_int64_t index = zip_file_add(zip.get(), name.toUtf8().constData(), data, ZIP_FL_ENC_UTF_8);
        if (index < 0) {
            zip_source_free(data);
            throw BackupError(QStringLiteral("il file %1 non può essere aggiunto alla copia").arg(name));
        }
        zip_set_file_compression(zip.get(), zip_uint64_t(index), deflate ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    };
    try {
        for (const Source& s : sources)
            add(s.name, zip_source_file(zip.get(), QFile::encodeName(s.path).constData(), 0, -1), s.deflate);
        add(kManifest,
            zip_source_buffer(zip.get(), manifestData.constData(), zip_uint64_t(manifestData.size()), 0),
            true);
        if (zip_close(zip.get()) != 0)
            throw BackupError(QStringLiteral("la copia non è stata scritta per intero in %1")
                                  .arg(QDir::toNativeSeparators(destination)));
        zip.release();
        verify(part);
    } catch (...) {
        zip.reset();
        QFile::remove(part);
        throw;
    }
    if (!QFile::rename(part, target)) {
        QFile::remove(part);
        throw BackupError(
            QStringLiteral("la copia non ha potuto prendere il nome %1").arg(QFileInfo(target).fileName()));
    }
    return target;
}

Manifest verify(const QString& zipPath) {
    int error = 0;
    Zip zip(zip_open(QFile::encodeName(zipPath).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error));
    if (!zip)
        throw BackupError(kUnreadable);
    const auto read = [&](const QString& name, const std::function<void(QByteArrayView)>& take) {
        const zip_int64_t index = zip_name_locate(zip.get(), name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
        if (index < 0)
            return false;
        std::unique_ptr<zip_file_t, FileCloser> file(zip_fopen_index(zip.get(), zip_uint64_t(index), 0));
        if (!file)
            throw BackupError(kUnreadable);
        QByteArray block(kBlock, '\0');
        zip_int64_t n;
        while ((n = zip_fread(file.get(), block.data(), zip_uint64_t(block.size()))) > 0)
            take(QByteArrayView(block.constData(), n));
        if (n < 0)
            throw BackupError(kUnreadable);
        return true;
    };
    QByteArray manifestData;
    if (!read(kManifest, [&](QByteArrayView piece) { manifestData += piece; }))
        throw BackupError(QStringLiteral("la copia non contiene l'elenco dei suoi file"));
    const Manifest manifest = parseManifest(manifestData);
    for (const Entry& entry : manifest.files) {
        QCryptographicHash hash(QCryptographicHash::Sha256);
        qint64 size = 0;
        if (!read(entry.name, [&](QByteArrayView piece) {
                hash.addData(piece);
                size += piece.size();
            }))
            throw BackupError(QStringLiteral("nella copia manca il file %1").arg(entry.name));
        if (size != entry.size || hash.result().toHex() != entry.sha256)
            throw BackupError(
                QStringLiteral("il file %1 della copia non corrisponde al suo elenco").arg(entry.name));
    }
    return manifest;
}

} // namespace Backup
