/*
 * Checks Backup::create and Backup::verify on a school that SchoolFolder::write sets up in a fresh
 * TestEnv. create writes a single zip, named from the environment's current time, into the
 * destination folder. The zip holds the data files, a database copy and a manifest. verify reads a
 * zip back against its manifest and throws BackupError with a reason when they disagree. The tests
 * show that a failed, refused or cancelled create leaves nothing in the destination, that the
 * school folder itself is left as it is, and that a progress callback returning false cancels the
 * copy.
 */
#include "Backup.h"
#include "SchoolFolder.h"

#include <QDir>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <zip.h>

#include <memory>

using SchoolFolder::kArchive;
using SchoolFolder::unzip;
using SchoolFolder::Unzipped;

// A backup: one zip of every data file, with its manifest, made whole or not at all.
class TestBackup final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void names();
    void holdsEveryDataFileAndItsManifest();
    void aFailedBackupLeavesNothing();
    void verifyRefusesWhatDoesNotMatch();
    void cancelledAtAnyPointLeavesNothing();
    void aDamagedDatabaseIsBackedUpAsItIs();

private:
    // The folder is not created beforehand; create makes it.
    QString destination() const { return env->file(QStringLiteral("Copie di sicurezza")); }
    std::unique_ptr<TestEnv> env;
};

void TestBackup::init() {
    env = std::make_unique<TestEnv>();
}

void TestBackup::cleanup() {
    env.reset();
}

void TestBackup::names() {
    const QDateTime at(QDate(2026, 12, 12), QTime(9, 5, 7));
    // The name is built from the date and time with dashes; a suffix, when given, follows an
    // underscore.
    QCOMPARE(Backup::fileName(at), QStringLiteral("Velvanta_2026-12-12_09-05-07.zip"));
    QCOMPARE(Backup::fileName(at, QStringLiteral("chiusura")),
             QStringLiteral("Velvanta_2026-12-12_09-05-07_chiusura.zip"));
}

void TestBackup::holdsEveryDataFileAndItsManifest() {
    SchoolFolder::write(*env);
    const QString made = Backup::create(destination());
    // The name comes from the time the test environment reports as now.
    QCOMPARE(made, QDir(destination()).filePath(QStringLiteral("Velvanta_2026-12-12_10-30-00.zip")));
    // Only the zip is in the folder: no temporary or partial files are left behind.
    QCOMPARE(QDir(destination()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{QStringLiteral("Velvanta_2026-12-12_10-30-00.zip")});

    const Unzipped zip = unzip(made);
    // QMap orders the names. The spreadsheet export and Guida.pdf are not in the zip; every file
    // SchoolFolder::data counts as data is.
    QCOMPARE(zip.bytes.keys(),
             (QStringList{"Anagrafica/Scheda_Iscritto_1.jpg", kArchive, "Documenti_Allegati/certificato.pdf",
                          "Documenti_Allegati/vecchi/modulo.doc", "Salsa.gym", "Tango.gym", "Velvanta.db",
                          "manifest.json", "unins000.dll"}));
    // The trailing 100 bytes that do not make a whole card are left out.
    QCOMPARE(zip.bytes.value(kArchive), MemberCards::archive(2)); // whole cards only
    QCOMPARE(zip.bytes.value(QStringLiteral("Salsa.gym")), LessonCards::course(3));
    QCOMPARE(zip.bytes.value(QStringLiteral("Documenti_Allegati/vecchi/modulo.doc")), QByteArray("modulo"));
    QCOMPARE(zip.bytes.value(QStringLiteral("unins000.dll")), env->readFile(QStringLiteral("unins000.dll")));
    // The archive is deflated and the photo is stored as it is.
    QCOMPARE(zip.method.value(kArchive), ZIP_CM_DEFLATE);
    QCOMPARE(zip.method.value(QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg")), ZIP_CM_STORE);

    // The database copy holds what the database holds.
    const QString copy = env->file(QStringLiteral("copia.db"));
    // The zipped database is written back out and opened with SQLite, so the copy is a readable
    // database with the certificate row.
    env->writeFile(QStringLiteral("copia.db"), zip.bytes.value(QStringLiteral("Velvanta.db")));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("copy"));
        db.setDatabaseName(copy);
        QVERIFY(db.open());
        QSqlQuery query(db);
        QVERIFY(query.exec(QStringLiteral("SELECT iscritto, scadenza FROM certificati")));
        QVERIFY(query.next());
        QCOMPARE(query.value(0).toInt(), 2);
        QCOMPARE(query.value(1).toString(), QStringLiteral("2027-03-01"));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("copy"));

    const Backup::Manifest manifest = Backup::verify(made);
    QCOMPARE(manifest.version, QStringLiteral("1.0"));
    QCOMPARE(manifest.members, 2);
    QCOMPARE(manifest.courses, 2);
    // Two courses: Salsa with 3 lessons and Tango with 1, giving 4.
    QCOMPARE(manifest.lessons, 4);
    QCOMPARE(manifest.made, QDateTime(QDate(2026, 12, 12), QTime(10, 30)));
    // The manifest lists every entry except itself, each with its size and SHA-256.
    QCOMPARE(manifest.files.size(), zip.bytes.size() - 1);
    for (const Backup::Entry& entry : manifest.files) {
        QCOMPARE(entry.size, zip.bytes.value(entry.name).size());
        QCOMPARE(entry.sha256,
                 QCryptographicHash::hash(zip.bytes.value(entry.name), QCryptographicHash::Sha256).toHex());
    }
    // The source archive still has its trailing partial bytes; only the copy is trimmed.
    QCOMPARE(env->readFile(kArchive).size(), 2 * MemberRecord::kSize + 100); // the folder untouched
}

void TestBackup::aFailedBackupLeavesNothing() {
    SchoolFolder::write(*env);
    // A file named piena sits where a folder is needed, so the destination cannot be made, and the
    // reason names it.
    env->writeFile(QStringLiteral("piena"), "x");
    try {
        Backup::create(env->file(QStringLiteral("piena/Copie")));
        QFAIL("a backup was made");
    } catch (const BackupError& e) {
        QVERIFY(e.reason().contains(QStringLiteral("piena")));
    }

    // A backup of that name is there already: it is not replaced.
    QDir().mkpath(destination());
    // An older file already has the name this backup would get.
    env->writeFile(QStringLiteral("Copie di sicurezza/Velvanta_2026-12-12_10-30-00.zip"), "prima");
    QVERIFY_THROWS_EXCEPTION(BackupError, Backup::create(destination()));
    QCOMPARE(env->readFile(QStringLiteral("Copie di sicurezza/Velvanta_2026-12-12_10-30-00.zip")),
             QByteArray("prima"));
    // Nothing is overwritten and no other file is added.
    QCOMPARE(QDir(destination()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).size(), 1);
}

void TestBackup::verifyRefusesWhatDoesNotMatch() {
    SchoolFolder::write(*env);
    const QString made = Backup::create(destination());
    QByteArray bytes = env->readFile(QStringLiteral("Copie di sicurezza/") + QFileInfo(made).fileName());

    // A file whose bytes are not those of the manifest (the stored photo, changed in place).
    QByteArray changed = bytes;
    // The photo is stored uncompressed, so its bytes can be found inside the zip and one changed
    // without breaking the zip's layout.
    const qsizetype photo = changed.indexOf("\xFF\xD8 foto");
    QVERIFY(photo > 0);
    changed[photo + 3] = 'F';
    env->writeFile(QStringLiteral("cambiata.zip"), changed);
    QVERIFY_THROWS_EXCEPTION(BackupError, Backup::verify(env->file(QStringLiteral("cambiata.zip"))));

    // Not a zip at all, and a zip without its manifest.
    env->writeFile(QStringLiteral("altro.zip"), "non sono una copia");
    try {
        Backup::verify(env->file(QStringLiteral("altro.zip")));
        QFAIL("accepted");
    } catch (const BackupError& e) {
        QCOMPARE(e.reason(), QStringLiteral("il file della copia non è leggibile o è danneggiato"));
    }
    // A valid zip, built directly with libzip, that has a data entry but no manifest.json.
    int error = 0;
    zip_t* bare =
        zip_open(QFile::encodeName(env->file(QStringLiteral("nuda.zip"))).constData(), ZIP_CREATE, &error);
    zip_file_add(bare, "Salsa.gym", zip_source_buffer(bare, "x", 1, 0), 0);
    QCOMPARE(zip_close(bare), 0);
    try {
        Backup::verify(env->file(QStringLiteral("nuda.zip")));
        QFAIL("accepted");
    } catch (const BackupError& e) {
        QCOMPARE(e.reason(), QStringLiteral("la copia non contiene l'elenco dei suoi file"));
    }
}

// Annulla on the progress window, early, half-way (packing) and at the very end (checking).
void TestBackup::cancelledAtAnyPointLeavesNothing() {
    SchoolFolder::write(*env);
    // Thirty 200 KB photos make create report progress many times.
    for (int i = 0; i < 30; ++i)
        env->writeFile(QStringLiteral("Anagrafica/Scheda_Iscritto_%1.jpg").arg(i + 10),
                       QByteArray(200000, char(i)));
    int calls = 0;
    qint64 lastDone = -1, lastTotal = 0;
    bool forward = true;
    const QString made = Backup::create(destination(), {}, [&](qint64 done, qint64 total) -> bool {
        ++calls;
        // done must never go back and never pass total.
        forward = forward && done >= lastDone && done <= total;
        lastDone = done;
        lastTotal = total;
        return true;
    });
    QVERIFY(forward);
    QCOMPARE(lastDone, lastTotal);
    QVERIFY(calls > 10);
    // The first, full run is removed so each cancelled run below must leave an empty folder.
    QVERIFY(QFile::remove(made));

    // Cancels at the first call, near the middle and at the last call. With stop 1 the first call
    // makes call 1, and 1 < 1 is false, so it cancels at once.
    for (const int stop : {1, calls / 2, calls - 1}) {
        int call = 0;
        try {
            Backup::create(destination(), {}, [&](qint64, qint64) { return ++call < stop; });
            QFAIL("not cancelled");
        } catch (const BackupError& e) {
            QCOMPARE(e.reason(), QStringLiteral("la copia è stata annullata"));
        }
        QCOMPARE(QDir(destination()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
    }
}

// The archives are what matters: a school database SQLite cannot read goes in as its bytes.
void TestBackup::aDamagedDatabaseIsBackedUpAsItIs() {
    SchoolFolder::write(*env);
    // The database file is replaced by text that is not a database.
    env->writeFile(QStringLiteral("Velvanta.db"), "non sono un database");
    const Unzipped zip = unzip(Backup::create(destination()));
    // It is zipped byte for byte, and the archive is still trimmed as usual.
    QCOMPARE(zip.bytes.value(QStringLiteral("Velvanta.db")), QByteArray("non sono un database"));
    QCOMPARE(zip.bytes.value(kArchive), MemberCards::archive(2));
}

QTEST_MAIN(TestBackup)
#include "tst_backup.moc"
