#include "SchoolDatabase.h"
#include "TestFolder.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

#include <functional>
#include <memory>

namespace {

// A connection of the test's own to the school database, as another program would hold it.
class OtherProgram {
public:
    OtherProgram() {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other"));
        db.setDatabaseName(SchoolDatabase::path());
        if (!db.open())
            qFatal("cannot open the school database");
    }
    ~OtherProgram() {
        QSqlDatabase::database(QStringLiteral("other"), false).close();
        QSqlDatabase::removeDatabase(QStringLiteral("other"));
    }
    bool exec(const QString& sql) {
        return QSqlQuery(QSqlDatabase::database(QStringLiteral("other"))).exec(sql);
    }
};

} // namespace

Q_DECLARE_METATYPE(std::function<void(TestFolder&)>)

// The school database beside the archives: made on first use, brought to the current schema, and
// every way it can be unusable said in one sentence, without touching the file.
class TestSchoolDatabase final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void firstUseMakesTheCurrentSchema();
    void certificateDatesByMember();
    void settingsWithTheirFallback();
    void unusable_data();
    void unusable();
    void busyElsewhereIsWaitedForThenSaid();

private:
    std::unique_ptr<TestFolder> folder;
};

void TestSchoolDatabase::init() {
    folder = std::make_unique<TestFolder>();
    SchoolDatabase::setBusyTimeoutForTesting(200);
}

void TestSchoolDatabase::cleanup() {
    SchoolDatabase::setBusyTimeoutForTesting(5000);
    folder.reset();
}

void TestSchoolDatabase::firstUseMakesTheCurrentSchema() {
    QVERIFY(!QFile::exists(SchoolDatabase::path()));
    {
        const SchoolDatabase db;
        QCOMPARE(db.schemaVersion(), SchoolDatabase::kSchemaVersion);
    }
    QVERIFY(QFile::exists(SchoolDatabase::path()));
    QVERIFY(!QFile::exists(SchoolDatabase::path() + QStringLiteral("-wal"))); // a rollback journal
    QVERIFY(!QFile::exists(SchoolDatabase::path() + QStringLiteral("-journal")));

    // An empty database of an earlier program is brought forward.
    QFile::remove(SchoolDatabase::path());
    {
        OtherProgram other;
        QVERIFY(other.exec(QStringLiteral("CREATE TABLE altro (x)")));
    }
    const SchoolDatabase db;
    QCOMPARE(db.schemaVersion(), SchoolDatabase::kSchemaVersion);
    QCOMPARE(db.certificateExpiry(1), QDate());
}

void TestSchoolDatabase::certificateDatesByMember() {
    {
        SchoolDatabase db;
        db.setCertificateExpiry(3, QDate(2027, 2, 28));
        db.setCertificateExpiry(7, QDate(2028, 2, 29));
        db.setCertificateExpiry(3, QDate(2027, 3, 1)); // replaced
    }
    SchoolDatabase db; // another action, another opening
    QCOMPARE(db.certificateExpiry(3), QDate(2027, 3, 1));
    QCOMPARE(db.certificateExpiry(7), QDate(2028, 2, 29));
    QCOMPARE(db.certificateExpiry(4), QDate());
    db.setCertificateExpiry(7, QDate()); // an empty date removes it
    db.setCertificateExpiry(9, QDate()); // nothing to remove
    const QHash<qint64, QDate> all = db.certificateExpiries();
    QCOMPARE(all.size(), 1);
    QCOMPARE(all.value(3), QDate(2027, 3, 1));
}

void TestSchoolDatabase::settingsWithTheirFallback() {
    SchoolDatabase db;
    QCOMPARE(db.setting(QStringLiteral("giorni_futuri"), 30), 30);
    db.setSetting(QStringLiteral("giorni_futuri"), 45);
    QCOMPARE(SchoolDatabase().setting(QStringLiteral("giorni_futuri"), 30), 45);
}

void TestSchoolDatabase::unusable_data() {
    QTest::addColumn<std::function<void(TestFolder&)>>("spoil");
    QTest::addColumn<QString>("reason");
    QTest::newRow("damaged") << std::function<void(TestFolder&)>([](TestFolder& f) {
        f.writeFile(SchoolDatabase::fileName(), QByteArray(4096, 'x'));
    }) << QStringLiteral("il file Velvanta.db è danneggiato");
    QTest::newRow("folder unusable") << std::function<void(TestFolder&)>([](TestFolder& f) {
        f.makeFolderUnusable();
    }) << QStringLiteral("la cartella del programma non permette di scrivere il file Velvanta.db");
    QTest::newRow("from a later program") << std::function<void(TestFolder&)>([](TestFolder&) {
        SchoolDatabase{};
        OtherProgram other;
        other.exec(QStringLiteral("PRAGMA user_version = 99"));
    }) << QStringLiteral("il file Velvanta.db è di una versione più recente del programma");
}

void TestSchoolDatabase::unusable() {
    QFETCH(std::function<void(TestFolder&)>, spoil);
    QFETCH(QString, reason);
    spoil(*folder);
    const QByteArray before = folder->readFile(SchoolDatabase::fileName());
    try {
        SchoolDatabase db;
        db.setCertificateExpiry(1, QDate(2027, 1, 1));
        QFAIL("the database was used");
    } catch (const SchoolDatabaseError& e) {
        QCOMPARE(e.reason(), reason);
    }
    QCOMPARE(folder->readFile(SchoolDatabase::fileName()), before);
}

// Another computer in the middle of a change: the database is waited for a moment, then the
// user is told, and it is usable again as soon as the other is done.
void TestSchoolDatabase::busyElsewhereIsWaitedForThenSaid() {
    SchoolDatabase().setCertificateExpiry(1, QDate(2027, 1, 1));
    {
        OtherProgram other;
        QVERIFY(other.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        try {
            SchoolDatabase db;
            db.setCertificateExpiry(2, QDate(2027, 1, 2));
            QFAIL("the database was used");
        } catch (const SchoolDatabaseError& e) {
            QCOMPARE(e.reason(), QStringLiteral("il file Velvanta.db è in uso da un altro computer"));
        }
        QVERIFY(other.exec(QStringLiteral("ROLLBACK")));
    }
    SchoolDatabase db;
    db.setCertificateExpiry(2, QDate(2027, 1, 2));
    QCOMPARE(db.certificateExpiries().size(), 2);
}

QTEST_GUILESS_MAIN(TestSchoolDatabase)
#include "tst_schooldatabase.moc"
