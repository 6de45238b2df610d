/*
 * Builds and reads the pieces a backup is made of. Names decide what belongs: presentDataNames
 * lists what the program folder holds now, and isDataName and recordSizeOf judge a name found
 * inside a zip against the same lists of files and folders. manifestBytes turns a manifest into
 * JSON and parseManifest turns it back, and the 64-character check there matches the hex that
 * Sha256 gives. Reader opens a zip once and streams an entry under a byte limit with read.
 * manifest and readChecked both build on read, and readChecked hashes and counts each entry to
 * compare it with its manifest line.
 */
#include "BackupZip.h"

#include "AttachmentFolder.h"
#include "CourseCatalogue.h"
#include "LessonRecord.h"
#include "MemberArchive.h"
#include "MemberPhoto.h"
#include "MemberRecord.h"
#include "PasswordStore.h"
#include "ProgramFolder.h"
#include "SchoolDatabase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <openssl/evp.h>
#include <zip.h>

namespace BackupZip {

namespace {

// Only the last part of each folder's path is kept. It is both a name in the program folder and
// the first part of a name inside the zip.
QStringList dataFolders() {
    return {QFileInfo(MemberPhoto::folder()).fileName(), QFileInfo(AttachmentFolder::path()).fileName()};
}

// The password store's name is cut to its last part the same way, so it compares equal with a
// top-level name in the zip.
QStringList dataFiles() {
    return {MemberArchive::fileName(), SchoolDatabase::fileName(),
            QFileInfo(PasswordStore::fileName()).fileName()};
}

} // namespace

// OpenSSL's, not Qt's: it uses the processor's SHA instructions, many times faster on a school's
// photos.
Sha256::Sha256() : m_context(EVP_MD_CTX_new()) {
    // A context that cannot be made or started fails here, so add and hex are never reached with
    // an unstarted context.
    if (!m_context || EVP_DigestInit_ex(m_context, EVP_sha256(), nullptr) != 1)
        throw BackupError(QStringLiteral("il calcolo dei codici di controllo non è disponibile"));
}

Sha256::~Sha256() {
    EVP_MD_CTX_free(m_context);
}

void Sha256::add(QByteArrayView data) {
    EVP_DigestUpdate(m_context, data.data(), size_t(data.size()));
}

// Finishes the digest: SHA-256 gives 32 bytes, which become 64 hex characters, the length
// parseManifest demands of each entry.
QByteArray Sha256::hex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int size = 0;
    EVP_DigestFinal_ex(m_context, digest, &size);
    return QByteArray(reinterpret_cast<const char*>(digest), int(size)).toHex();
}

// Data files come first, and the journal only when it is present. Then come the catalogue's course
// files as it gives them, then the folders that exist as directories.
QStringList presentDataNames() {
    QStringList names;
    const QDir folder(ProgramFolder::path());
    for (const QString& name :
         dataFiles() + QStringList{SchoolDatabase::fileName() + QStringLiteral("-journal")})
        if (QFileInfo(folder.filePath(name)).isFile())
            names.append(name);
    names += CourseCatalogue::courseFiles();
    for (const QString& name : dataFolders())
        if (QFileInfo(folder.filePath(name)).isDir())
            names.append(name);
    return names;
}

// Every part is checked before the name is judged. A leading or trailing slash leaves an empty
// part, so absolute names and folder entries ending in '/' are refused. A name such as "a/../b" is
// refused for its ".." part.
bool isDataName(const QString& zipName) {
    const QStringList parts = zipName.split(u'/');
    for (const QString& part : parts)
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String("..") ||
            part.contains(u'\\') || part.contains(u':'))
            return false;
    // A single part must be a data file or a course file. Two or more parts need only start with
    // one of the two folders, at any depth below it.
    if (parts.size() == 1)
        return dataFiles().contains(zipName) || CourseCatalogue::isCourseFileName(zipName);
    return dataFolders().contains(parts.first());
}

int recordSizeOf(const QString& zipName) {
    if (zipName == MemberArchive::fileName())
        return MemberRecord::kSize;
    // A course-like name below a folder is not a record file, so only top-level course files get
    // the lesson record size.
    if (!zipName.contains(u'/') && CourseCatalogue::isCourseFileName(zipName))
        return LessonRecord::kSize;
    return 0;
}

QByteArray manifestBytes(const Backup::Manifest& manifest) {
    QJsonArray files;
    for (const Backup::Entry& entry : manifest.files)
        files.append(QJsonObject{{QStringLiteral("nome"), entry.name},
                                 {QStringLiteral("dimensione"), entry.size},
                                 {QStringLiteral("sha256"), QString::fromLatin1(entry.sha256)}});
    const QJsonObject root{{QStringLiteral("programma"), QStringLiteral("Velvanta")},
                           {QStringLiteral("versione"), manifest.version},
                           {QStringLiteral("schema"), manifest.schema},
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
    const QJsonObject root = document.object();
    // The JSON must parse to an object that names the program and holds a file array. Anything
    // else gives the one damage message.
    if (error.error != QJsonParseError::NoError || !document.isObject() ||
        root.value(QStringLiteral("programma")).toString() != QLatin1String("Velvanta") ||
        !root.value(QStringLiteral("file")).isArray())
        throw BackupError(QStringLiteral("l'elenco dei file della copia è danneggiato"));
    Backup::Manifest manifest;
    manifest.version = root.value(QStringLiteral("versione")).toString();
    // An absent schema reads as 1, and absent counts read as 0.
    manifest.schema = root.value(QStringLiteral("schema")).toInt(1);
    manifest.made = QDateTime::fromString(root.value(QStringLiteral("data")).toString(), Qt::ISODate);
    manifest.computer = root.value(QStringLiteral("computer")).toString();
    manifest.members = root.value(QStringLiteral("iscritti")).toInteger();
    manifest.courses = root.value(QStringLiteral("corsi")).toInteger();
    manifest.lessons = root.value(QStringLiteral("lezioni")).toInteger();
    for (const QJsonValue& value : root.value(QStringLiteral("file")).toArray()) {
        const QJsonObject file = value.toObject();
        const Backup::Entry entry{file.value(QStringLiteral("nome")).toString(),
                                  file.value(QStringLiteral("dimensione")).toInteger(-1),
                                  file.value(QStringLiteral("sha256")).toString().toLatin1()};
        // A missing size reads as -1, so it is refused like an empty name or a hash that is not 64
        // characters long. One bad line rejects the whole manifest.
        if (entry.name.isEmpty() || entry.size < 0 || entry.sha256.size() != 64)
            throw BackupError(QStringLiteral("l'elenco dei file della copia è danneggiato"));
        manifest.files.append(entry);
    }
    return manifest;
}

const QString& unreadable() {
    static const QString text = QStringLiteral("il file della copia non è leggibile o è danneggiato");
    return text;
}

Reader::Reader(const QString& path) {
    int error = 0;
    // ZIP_CHECKCONS makes opening fail on a zip whose directory disagrees with itself, so a
    // damaged file is refused here rather than partway through a restore.
    m_zip = zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!m_zip)
        throw BackupError(unreadable());
}

Reader::~Reader() {
    // The zip is discarded rather than closed, so a reader never writes changes back to the
    // backup.
    zip_discard(m_zip);
}

QStringList Reader::names() const {
    QStringList names;
    const zip_int64_t count = zip_get_num_entries(m_zip, 0);
    for (zip_int64_t i = 0; i < count; ++i)
        if (const char* name = zip_get_name(m_zip, zip_uint64_t(i), ZIP_FL_ENC_GUESS))
            names.append(QString::fromUtf8(name));
    return names;
}

qint64 Reader::declaredSize(const QString& name) const {
    zip_stat_t stat;
    // Returns -1 both when there is no such entry and when the zip does not record its size.
    if (zip_stat(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8, &stat) != 0 ||
        !(stat.valid & ZIP_STAT_SIZE))
        return -1;
    return qint64(stat.size);
}

bool Reader::read(const QString& name, qint64 limit, const std::function<void(QByteArrayView)>& take) const {
    const zip_int64_t index = zip_name_locate(m_zip, name.toUtf8().constData(), ZIP_FL_ENC_UTF_8);
    if (index < 0)
        return false;
    struct Closer {
        void operator()(zip_file_t* file) const { zip_fclose(file); }
    };
    std::unique_ptr<zip_file_t, Closer> file(zip_fopen_index(m_zip, zip_uint64_t(index), 0));
    if (!file)
        throw BackupError(unreadable());
    // The buffer is the limit plus one, but at least 1 byte and at most kBlock. A limit of 10
    // gives 11 bytes, and a limit of 0 gives 1.
    QByteArray block(qsizetype(std::clamp<qint64>(limit + 1, 1, kBlock)), Qt::Uninitialized);
    qint64 total = 0;
    zip_int64_t n = 0;
    // Never more than the limit and one byte: a zip that claims little and holds much is caught
    // without unpacking it all.
    while (total <= limit &&
           (n = zip_fread(file.get(), block.data(),
                          zip_uint64_t(std::min<qint64>(block.size(), limit + 1 - total)))) > 0) {
        // Each read asks for no more than what remains below limit + 1. With a limit of 10 and a
        // 50-byte entry, one read of 11 bytes ends the loop with total 11, which callers see as
        // too long.
        take(QByteArrayView(block.constData(), n));
        total += n;
    }
    // n holds the last read's count, so stopping at the limit does not throw; only a failed read
    // does.
    if (n < 0)
        throw BackupError(unreadable());
    return true;
}

Backup::Manifest Reader::manifest() const {
    // 64 << 20 is 64 MiB. read stops one byte past it, so data.size() > kLimit below means the
    // manifest is longer than that.
    constexpr qint64 kLimit = 64 << 20; // far beyond the list of any school's files
    QByteArray data;
    if (!read(manifestName(), kLimit, [&](QByteArrayView piece) { data += piece; }))
        throw BackupError(QStringLiteral("la copia non contiene l'elenco dei suoi file"));
    if (data.size() > kLimit)
        throw BackupError(QStringLiteral("l'elenco dei file della copia è danneggiato"));
    return parseManifest(data);
}

void Reader::readChecked(const Backup::Entry& entry, const std::function<void(QByteArrayView)>& take) const {
    // Each piece goes to the hash, then the count, then take. So take has already seen the bytes
    // before they can be found wrong, and must be ready to drop them.
    Sha256 hash;
    qint64 size = 0;
    if (!read(entry.name, entry.size, [&](QByteArrayView piece) {
            hash.add(piece);
            size += piece.size();
            if (take)
                take(piece);
        }))
        throw BackupError(QStringLiteral("nella copia manca il file %1").arg(entry.name));
    // A longer entry shows as a size one past entry.size, because read stops there. A shorter
    // entry fails the size test, and altered bytes fail the hash test.
    if (size != entry.size || hash.hex() != entry.sha256)
        throw BackupError(
            QStringLiteral("il file %1 della copia non corrisponde al suo elenco").arg(entry.name));
}

} // namespace BackupZip
