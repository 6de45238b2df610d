#pragma once

#include "LessonCards.h"
#include "MemberCards.h"
#include "SchoolDatabase.h"
#include "TestEnv.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QSqlRecord>

#include <zip.h>

#include <functional>
#include <memory>

// A school folder with every kind of data file, and what backups are compared with.
namespace SchoolFolder {

inline const QString kArchive = QStringLiteral("Archivio_Iscritti.pro");

// Every kind of data file (the archive with a partial card at its end), and files that are not data.
inline void write(TestEnv& env) {
    env.writeFile(kArchive, MemberCards::archive(2) + QByteArray(100, 'x'));
    env.writeFile(QStringLiteral("Salsa.gym"), LessonCards::course(3));
    env.writeFile(QStringLiteral("Tango.gym"), LessonCards::course(1));
    QDir(env.folder()).mkpath(QStringLiteral("Anagrafica"));
    QDir(env.folder()).mkpath(QStringLiteral("Documenti_Allegati/vecchi"));
    env.writeFile(QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg"), QByteArray("\xFF\xD8 foto", 7));
    env.writeFile(QStringLiteral("Documenti_Allegati/certificato.pdf"), "%PDF certificato");
    env.writeFile(QStringLiteral("Documenti_Allegati/vecchi/modulo.doc"), "modulo");
    env.writeFile(QStringLiteral("unins000.dll"), "[Accesso]\r\nValore=abc\r\n");
    env.writeFile(QStringLiteral("Archivio_Iscritti.xls"), "export");
    env.writeFile(QStringLiteral("Guida.pdf"), "guida");
    SchoolDatabase().setCertificateExpiry(2, QDate(2027, 3, 1));
}

// Every row of every table of a database file, as text.
inline QStringList databaseRows(const QString& path) {
    QStringList rows;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("school-rows"));
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery tables(db);
            tables.exec(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
            while (tables.next()) {
                QSqlQuery query(db);
                query.exec(
                    QStringLiteral("SELECT * FROM \"%1\" ORDER BY rowid").arg(tables.value(0).toString()));
                while (query.next()) {
                    QStringList values{tables.value(0).toString()};
                    for (int i = 0; i < query.record().count(); ++i)
                        values.append(query.value(i).toString());
                    rows.append(values.join(u'|'));
                }
            }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("school-rows"));
    return rows;
}

// The data of the program folder: each data file's bytes by name, the database by its rows.
inline QMap<QString, QByteArray> data(const TestEnv& env) {
    QMap<QString, QByteArray> files;
    QDirIterator it(env.folder(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QDir(env.folder()).relativeFilePath(it.next());
        const bool isData = name == kArchive || name.endsWith(QLatin1String(".gym")) ||
                            name == QLatin1String("unins000.dll") ||
                            name.startsWith(QLatin1String("Anagrafica/")) ||
                            name.startsWith(QLatin1String("Documenti_Allegati/"));
        if (isData)
            files.insert(name, env.readFile(name));
    }
    if (QFile::exists(env.file(SchoolDatabase::fileName())))
        files.insert(SchoolDatabase::fileName(),
                     databaseRows(env.file(SchoolDatabase::fileName())).join(u'\n').toUtf8());
    return files;
}

struct ZipCloser {
    void operator()(zip_t* zip) const { zip_discard(zip); }
};

// Every entry of a zip by name: its bytes and how it is compressed.
struct Unzipped {
    QMap<QString, QByteArray> bytes;
    QMap<QString, int> method;
};

inline Unzipped unzip(const QString& path) {
    Unzipped result;
    int error = 0;
    std::unique_ptr<zip_t, ZipCloser> zip(zip_open(QFile::encodeName(path).constData(), ZIP_RDONLY, &error));
    if (!zip)
        return result;
    for (zip_int64_t i = 0; i < zip_get_num_entries(zip.get(), 0); ++i) {
        zip_stat_t stat;
        zip_stat_index(zip.get(), zip_uint64_t(i), 0, &stat);
        QByteArray data(qsizetype(stat.size), '\0');
        zip_file_t* file = zip_fopen_index(zip.get(), zip_uint64_t(i), 0);
        zip_fread(file, data.data(), stat.size);
        zip_fclose(file);
        const QString name = QString::fromUtf8(stat.name);
        result.bytes.insert(name, data);
        result.method.insert(name, stat.comp_method);
    }
    return result;
}

// Writes a zip of these entries (each deflated).
inline void writeZip(const QString& path, const QMap<QString, QByteArray>& entries) {
    QFile::remove(path);
    int error = 0;
    zip_t* zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        // libzip keeps the buffer until the zip is closed; the map outlives it.
        zip_source_t* source =
            zip_source_buffer(zip, it.value().constData(), zip_uint64_t(it.value().size()), 0);
        zip_file_add(zip, it.key().toUtf8().constData(), source, ZIP_FL_ENC_UTF_8);
    }
    zip_close(zip);
}

} // namespace SchoolFolder
