/*
 * Tests creating, restoring, verifying and recovering backups of a generated school folder,
 * together with Presence, which counts the other programs holding the folder. Refusals are
 * provoked by rewriting a good backup with craft, addListed and claimSize, which edit its entries,
 * its JSON manifest (a "file" array of name, size and SHA-256) and its raw zip headers. Some tests
 * start the separate BACKUPTOOL program through startTool, either to hold the folder or to back
 * up, restore and recover in a process that can be killed. The tests check that the work folder is
 * gone afterwards, and cleanup resets the free-space override and presence before dropping the
 * environment.
 */
#include "Backup.h"
#include "Presence.h"
#include "SchoolFolder.h"

#include <QDir>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <signal.h>

#include <memory>

namespace {

using SchoolFolder::kArchive;

// The zip's entries with the manifest edited by `edit` (and entries changed before that).
void craft(const QString& from, const QString& to,
           const std::function<void(QMap<QString, QByteArray>&, QJsonObject&)>& edit) {
    // The manifest is parsed before edit runs, so edit can change entries and manifest together; a
    // missing manifest parses as an empty object.
    QMap<QString, QByteArray> entries = SchoolFolder::unzip(from).bytes;
    QJsonObject manifest = QJsonDocument::fromJson(entries.value(QStringLiteral("manifest.json"))).object();
    edit(entries, manifest);
    // manifest.json is always written back, which is why the no-manifest case in refuses builds
    // its zip without craft.
    entries.insert(QStringLiteral("manifest.json"), QJsonDocument(manifest).toJson());
    SchoolFolder::writeZip(to, entries);
}

// An entry put in the zip and in its manifest with its true size and checksum.
void addListed(QMap<QString, QByteArray>& entries, QJsonObject& manifest, const QString& name,
               const QByteArray& bytes) {
    entries.insert(name, bytes);
    // Any earlier listing of the name is dropped, walking backwards so that removals do not shift
    // indices still to visit. One listing with the true size and hex SHA-256 is then appended, so
    // the entry passes the manifest check and only the content under test can cause a refusal.
    QJsonArray files = manifest.value(QStringLiteral("file")).toArray();
    for (qsizetype i = files.size() - 1; i >= 0; --i)
        if (files[i].toObject().value(QStringLiteral("nome")).toString() == name)
            files.removeAt(i);
    files.append(QJsonObject{
        {QStringLiteral("nome"), name},
        {QStringLiteral("dimensione"), bytes.size()},
        {QStringLiteral("sha256"),
         QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex())}});
    manifest.insert(QStringLiteral("file"), files);
}

// Sets the uncompressed size of one entry in both its local and central headers: a zip whose
// directory claims far more than it holds.
QByteArray claimSize(QByteArray zip, const QByteArray& name, quint32 size) {
    // Writes size little-endian into the four bytes at the given offset.
    const auto put = [&](qsizetype at) {
        for (int i = 0; i < 4; ++i)
            zip[at + i] = char((size >> (8 * i)) & 0xFF);
    };
    // Local headers start with PK\x03\x04, with the name after the 30-byte fixed part and the
    // uncompressed size at offset 22. Central headers start with PK\x01\x02, with the name at 46
    // and the size at 24. Each search restarts one byte past a hit, and only headers whose name
    // matches are changed.
    for (qsizetype at = 0; (at = zip.indexOf("PK\x03\x04", at)) >= 0; ++at)
        if (zip.mid(at + 30, name.size()) == name)
            put(at + 22);
    for (qsizetype at = 0; (at = zip.indexOf("PK\x01\x02", at)) >= 0; ++at)
        if (zip.mid(at + 46, name.size()) == name)
            put(at + 24);
    return zip;
}

QProcess* startTool(const QStringList& args) {
    // The caller owns the process; the tests wrap it in unique_ptr. Standard error goes to the
    // test's own, while standard output stays readable for the replies checked with readLine and
    // readAll.
    auto* tool = new QProcess;
    tool->setProgram(QStringLiteral(BACKUPTOOL));
    tool->setArguments(args);
    tool->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    tool->start();
    return tool;
}

} // namespace

// A restore puts a backup's data back exactly, refuses whatever it cannot trust with nothing
// changed, and a program killed in the middle leaves the old data or the restored data.
class TestRestore final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void roundTrip();
    void refuses_data();
    void refuses();
    void refusedWhileOthersHaveTheFolder();
    void anInterruptedRestoreIsUndoneOrFinished_data();
    void anInterruptedRestoreIsUndoneOrFinished();
    void killedWhileBackingUpOrRestoring();

private:
    // Where backups are written, and where restore puts its backup of the state it replaces.
    QString destination() const { return env->file(QStringLiteral("Copie di sicurezza")); }
    QStringList backupsMade() const {
        // Sorted by name, so the list compares the same way each time.
        return QDir(destination()).entryList({QStringLiteral("*.zip")}, QDir::Files, QDir::Name);
    }
    std::unique_ptr<TestEnv> env;
};

void TestRestore::init() {
    env = std::make_unique<TestEnv>();
    // Presence is left before and after each test, so no test sees the folder held by an earlier
    // one.
    Presence::leaveForTesting();
}

void TestRestore::cleanup() {
    Backup::setFreeSpaceForTesting(-1);
    Presence::leaveForTesting();
    env.reset();
}

void TestRestore::roundTrip() {
    SchoolFolder::write(*env);
    env->writeFile(kArchive, MemberCards::archive(2)); // whole cards: the backup holds them all
    // Maps each data file to its bytes; comparing two maps checks contents, additions and
    // deletions at once.
    const QMap<QString, QByteArray> before = SchoolFolder::data(*env);
    const QString zip = Backup::create(destination());

    // A day's work: a card changed, a lesson added, a course deleted and one created, a photo
    // removed, a certificate date changed.
    QByteArray archive = env->readFile(kArchive);
    archive.replace(10, 5, "MARIO");
    env->writeFile(kArchive, archive);
    env->writeFile(QStringLiteral("Salsa.gym"), LessonCards::course(4));
    QFile::remove(env->file(QStringLiteral("Tango.gym")));
    env->writeFile(QStringLiteral("Valzer.gym"), LessonCards::course(2));
    QFile::remove(env->file(QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg")));
    // The certificate date lives in the database file, which the data map also covers.
    SchoolDatabase().setCertificateExpiry(1, QDate(2027, 5, 5));
    const QMap<QString, QByteArray> changed = SchoolFolder::data(*env);
    // A fixed clock makes the name of the pre-restore backup predictable.
    env->setNow(QDateTime(QDate(2026, 12, 12), QTime(11, 0)));

    // Returns the path of the backup restore makes of the current state before replacing it.
    const QString saved = Backup::restore(zip, destination());
    QCOMPARE(SchoolFolder::data(*env), before);
    QVERIFY(!QFileInfo::exists(Backup::workFolder()));
    // Files that are not program data are left as they were, not removed.
    QCOMPARE(env->readFile(QStringLiteral("Archivio_Iscritti.xls")), QByteArray("export")); // not data: kept
    QCOMPARE(env->readFile(QStringLiteral("Guida.pdf")), QByteArray("guida"));

    // The state before the restore was saved, the course created later with it.
    QCOMPARE(QFileInfo(saved).fileName(),
             QStringLiteral("Velvanta_2026-12-12_11-00-00_prima-del-ripristino.zip"));
    const SchoolFolder::Unzipped previous = SchoolFolder::unzip(saved);
    // The pre-restore backup holds the course created after the first backup and lacks the deleted
    // one.
    QCOMPARE(previous.bytes.value(QStringLiteral("Valzer.gym")), changed.value(QStringLiteral("Valzer.gym")));
    QCOMPARE(previous.bytes.value(kArchive), changed.value(kArchive));
    QVERIFY(!previous.bytes.contains(QStringLiteral("Tango.gym")));

    // And restoring that one goes back to the day's work.
    env->setNow(QDateTime(QDate(2026, 12, 12), QTime(11, 5)));
    Backup::restore(saved, destination());
    QCOMPARE(SchoolFolder::data(*env), changed);
}

void TestRestore::refuses_data() {
    // Each row names the change made to a good backup and the start of the reason the refusal must
    // give. A change that is a path adds a correctly listed course under that name, so only the
    // name itself can cause the refusal.
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("reason");
    QTest::newRow("no manifest") << "no manifest"
                                 << "la copia non contiene l'elenco dei suoi file";
    QTest::newRow("not ours") << "not ours"
                              << "l'elenco dei file della copia è danneggiato";
    QTest::newRow("checksum") << "checksum"
                              << "il file Salsa.gym della copia non corrisponde al suo elenco";
    QTest::newRow("part of a card")
        << "part of a card"
        << "il file Archivio_Iscritti.pro della copia non contiene un numero intero "
           "di schede";
    QTest::newRow("part of a lesson")
        << "part of a lesson"
        << "il file Tango.gym della copia non contiene un numero intero di schede";
    QTest::newRow("absolute") << "/etc/cron.d/x.gym"
                              << "la copia contiene /etc/cron.d/x.gym, che non è un file "
                                 "di dati del programma";
    QTest::newRow("dot dot") << "../fuori.gym"
                             << "la copia contiene ../fuori.gym, che non è un file di dati "
                                "del programma";
    QTest::newRow("dot dot below")
        << "Anagrafica/../../fuori.jpg"
        << "la copia contiene Anagrafica/../../fuori.jpg, che non è un file di dati "
           "del programma";
    QTest::newRow("drive") << "C:/Windows/x.gym"
                           << "la copia contiene C:/Windows/x.gym, che non è un file di "
                              "dati del programma";
    QTest::newRow("not data") << "Velvanta.exe"
                              << "la copia contiene Velvanta.exe, che non è un file di dati "
                                 "del programma";
    QTest::newRow("not listed") << "not listed"
                                << "la copia contiene Anagrafica/extra.jpg, che non è nel suo "
                                   "elenco";
    QTest::newRow("newer schema") << "newer schema"
                                  << "la copia è stata fatta da una versione più recente del programma";
    QTest::newRow("bomb") << "bomb"
                          << "la copia dichiara 4.096,";
    QTest::newRow("no room") << "no room"
                             << "lo spazio libero nella cartella del programma (0,0 MB) non basta";
}

void TestRestore::refuses() {
    QFETCH(QString, change);
    QFETCH(QString, reason);
    SchoolFolder::write(*env);
    const QString good = Backup::create(destination());
    // Changed after the backup, so a restore that went ahead would be visible; before records the
    // state each refusal must keep.
    env->writeFile(QStringLiteral("Salsa.gym"), LessonCards::course(5)); // the state the refusal must keep
    const QMap<QString, QByteArray> before = SchoolFolder::data(*env);
    const QString bad = env->file(QStringLiteral("artefatta.zip"));

    if (change == QLatin1String("no manifest")) {
        QMap<QString, QByteArray> entries = SchoolFolder::unzip(good).bytes;
        entries.remove(QStringLiteral("manifest.json"));
        SchoolFolder::writeZip(bad, entries);
    } else if (change == QLatin1String("bomb")) {
        craft(good, bad, [](QMap<QString, QByteArray>& entries, QJsonObject& manifest) {
            // A 1000-byte entry is listed, and then its manifest size is raised to just under 2^32
            // bytes, so the manifest and the zip headers make the same claim.
            addListed(entries, manifest, QStringLiteral("Anagrafica/grande.jpg"), QByteArray(1000, '\0'));
            QJsonArray files = manifest.value(QStringLiteral("file")).toArray();
            QJsonObject last = files.last().toObject();
            last.insert(QStringLiteral("dimensione"), qint64(0xFFFFFFF0));
            files.replace(files.size() - 1, last);
            manifest.insert(QStringLiteral("file"), files);
        });
        // The headers are patched in the file craft wrote, as claimSize works on raw zip bytes.
        env->writeFile(
            QStringLiteral("artefatta.zip"),
            claimSize(env->readFile(QStringLiteral("artefatta.zip")), "Anagrafica/grande.jpg", 0xFFFFFFF0));
    } else {
        craft(good, bad, [&](QMap<QString, QByteArray>& entries, QJsonObject& manifest) {
            if (change == QLatin1String("not ours"))
                manifest.remove(QStringLiteral("programma"));
            else if (change == QLatin1String("checksum"))
                entries[QStringLiteral("Salsa.gym")][100] = '#';
            else if (change == QLatin1String("part of a card"))
                addListed(entries, manifest, kArchive, MemberCards::archive(2) + "x");
            else if (change == QLatin1String("part of a lesson"))
                addListed(entries, manifest, QStringLiteral("Tango.gym"), LessonCards::course(1).chopped(1));
            else if (change == QLatin1String("not listed"))
                entries.insert(QStringLiteral("Anagrafica/extra.jpg"), "extra");
            else if (change == QLatin1String("newer schema"))
                manifest.insert(QStringLiteral("schema"), SchoolDatabase::kSchemaVersion + 1);
            else if (change != QLatin1String("no room"))
                addListed(entries, manifest, change, LessonCards::course(1));
        });
        if (change == QLatin1String("no room"))
            Backup::setFreeSpaceForTesting(0);
    }

    // A refusal is thrown as BackupError; reaching QFAIL means restore returned normally.
    try {
        Backup::restore(bad, destination());
        QFAIL("restored");
    } catch (const BackupError& e) {
        QVERIFY2(e.reason().startsWith(reason), qPrintable(e.reason()));
    }
    QCOMPARE(SchoolFolder::data(*env), before);
    // Only the good backup exists, so a refusal comes before the state is backed up.
    QCOMPARE(backupsMade(), QStringList{QFileInfo(good).fileName()}); // no copy of the state either
    QVERIFY(!QFileInfo::exists(Backup::workFolder()));
    // A name leaving the folder was not written inside it under its last part either.
    QVERIFY(!QFileInfo::exists(env->file(QStringLiteral("fuori.gym"))));
}

void TestRestore::refusedWhileOthersHaveTheFolder() {
    SchoolFolder::write(*env);
    const QString zip = Backup::create(destination());
    env->writeFile(QStringLiteral("Salsa.gym"), LessonCards::course(5));
    // This process enters as well, so others() counts only the two tools.
    QVERIFY(Presence::enter());

    std::unique_ptr<QProcess> first(startTool({QStringLiteral("present"), env->folder()}));
    std::unique_ptr<QProcess> second(startTool({QStringLiteral("present"), env->folder()}));
    for (QProcess* tool : {first.get(), second.get()}) {
        // Each tool prints P once it holds the folder, so both are counted before others() is
        // checked.
        QVERIFY(tool->waitForReadyRead(10000));
        QCOMPARE(tool->readLine(), QByteArray("P\n"));
    }
    QCOMPARE(Presence::others(), 2);
    try {
        Backup::restore(zip, destination());
        QFAIL("restored while others had the folder");
    } catch (const BackupError& e) {
        QCOMPARE(e.reason(),
                 QStringLiteral("la cartella del programma è aperta da altri 2 computer: chiudere il "
                                "programma su quei computer e riprovare"));
    }
    QCOMPARE(env->readFile(QStringLiteral("Salsa.gym")), LessonCards::course(5));

    // A program killed holds nothing; the one left is named alone.
    first->kill();
    first->waitForFinished();
    QCOMPARE(Presence::others(), 1);
    // One other holder still blocks the restore.
    QVERIFY_THROWS_EXCEPTION(BackupError, Backup::restore(zip, destination()));
    second->kill();
    second->waitForFinished();
    QCOMPARE(Presence::others(), 0);
    Backup::restore(zip, destination());
    // Course 5, written after the backup, is replaced by the course 3 the backup holds.
    QCOMPARE(env->readFile(QStringLiteral("Salsa.gym")), LessonCards::course(3));

    // While a restore holds the folder, a program that starts is told so.
    {
        // Alone holds the folder for its scope; a tool starting meanwhile answers R and exits with
        // code 1.
        const Presence::Alone alone;
        QVERIFY(alone.owns());
        std::unique_ptr<QProcess> late(startTool({QStringLiteral("present"), env->folder()}));
        QVERIFY(late->waitForFinished(10000));
        QCOMPARE(late->readAll(), QByteArray("R\n"));
        QCOMPARE(late->exitCode(), 1);
    }
}

void TestRestore::anInterruptedRestoreIsUndoneOrFinished_data() {
    // step is the passo recorded in the state file, and empty means no state file at all; only a
    // restore that had reached the moving step is finished, while earlier ones are undone.
    QTest::addColumn<QString>("step");
    QTest::addColumn<bool>("restored");
    QTest::newRow("unpacking") << "scompatta" << false;
    QTest::newRow("no plan yet") << "" << false;
    QTest::newRow("moving") << "sposta" << true;
}

// The work folder as a killed restore leaves it: the backup's files unpacked, and for "sposta"
// the archive moved aside and the photos folder already moved in.
void TestRestore::anInterruptedRestoreIsUndoneOrFinished() {
    QFETCH(QString, step);
    QFETCH(bool, restored);
    SchoolFolder::write(*env);
    env->writeFile(kArchive, MemberCards::archive(2));
    const QMap<QString, QByteArray> backedUp = SchoolFolder::data(*env);
    const QString zip = Backup::create(destination());
    env->writeFile(kArchive, MemberCards::archive(3));
    QFile::remove(env->file(QStringLiteral("Anagrafica/Scheda_Iscritto_1.jpg")));
    env->writeFile(QStringLiteral("Valzer.gym"), LessonCards::course(2));
    const QMap<QString, QByteArray> current = SchoolFolder::data(*env);

    // Builds by hand the work folder a killed restore leaves: nuovi holds the unpacked backup, and
    // vecchi takes the files being replaced.
    const QDir work(Backup::workFolder());
    QVERIFY(work.mkpath(QStringLiteral("nuovi")) && work.mkpath(QStringLiteral("vecchi")));
    for (auto [name, bytes] : SchoolFolder::unzip(zip).bytes.asKeyValueRange()) {
        if (name == QLatin1String("manifest.json"))
            continue;
        work.mkpath(QFileInfo(work.filePath(QStringLiteral("nuovi/") + name)).path());
        QFile file(work.filePath(QStringLiteral("nuovi/") + name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    if (!step.isEmpty()) {
        // The state file records the step and the backup's time, which recover's message quotes.
        QJsonObject plan{{QStringLiteral("passo"), step},
                         {QStringLiteral("copia"), QStringLiteral("12/12/2026 10:30")}};
        if (step == QLatin1String("sposta")) {
            // vecchi lists what was there before and nuovi what the backup brings. The course
            // created after the backup appears only in vecchi, so finishing must leave it out. The
            // archive and photos then go aside and the backup's photos come in: a half-done move
            // that recover must complete.
            plan.insert(QStringLiteral("vecchi"),
                        QJsonArray{kArchive, "Velvanta.db", "unins000.dll", "Salsa.gym", "Tango.gym",
                                   "Valzer.gym", "Anagrafica", "Documenti_Allegati"});
            plan.insert(QStringLiteral("nuovi"),
                        QJsonArray{kArchive, "Velvanta.db", "unins000.dll", "Salsa.gym", "Tango.gym",
                                   "Anagrafica", "Documenti_Allegati"});
            QVERIFY(QFile::rename(env->file(kArchive), work.filePath(QStringLiteral("vecchi/") + kArchive)));
            QVERIFY(QDir().rename(env->file(QStringLiteral("Anagrafica")),
                                  work.filePath(QStringLiteral("vecchi/Anagrafica"))));
            QVERIFY(QDir().rename(work.filePath(QStringLiteral("nuovi/Anagrafica")),
                                  env->file(QStringLiteral("Anagrafica"))));
        }
        QFile state(work.filePath(QStringLiteral("stato")));
        QVERIFY(state.open(QIODevice::WriteOnly));
        state.write(QJsonDocument(plan).toJson());
    }

    // recover finishes or undoes the restore, removes the work folder and returns a message; with
    // no work folder it returns an empty string.
    const QString told = Backup::recover();
    QCOMPARE(told,
             restored
                 ? QStringLiteral("Un ripristino dei dati interrotto è stato completato: i dati sono "
                                  "quelli della copia del 12/12/2026 10:30.")
                 : QStringLiteral("Un ripristino dei dati è stato interrotto prima di cambiare i file: i "
                                  "dati sono quelli di prima del ripristino."));
    QCOMPARE(SchoolFolder::data(*env), restored ? backedUp : current);
    QVERIFY(!work.exists());
    QCOMPARE(Backup::recover(), QString()); // nothing left to do
}

// A second program backing up or restoring, killed at random moments: no zip that fails its own
// check is ever left, and after the next start the folder is the old state or the restored one.
void TestRestore::killedWhileBackingUpOrRestoring() {
    SchoolFolder::write(*env);
    env->writeFile(kArchive, MemberCards::archive(400)); // about 1.3 MB: a backup takes a while
    // Sixty photos of 40000 bytes add about 2.4 MB, lengthening the work that gets interrupted.
    for (int i = 0; i < 60; ++i)
        env->writeFile(QStringLiteral("Anagrafica/Scheda_Iscritto_%1.jpg").arg(i + 10),
                       QByteArray(40000, char(i)));
    const QMap<QString, QByteArray> backedUp = SchoolFolder::data(*env);
    // The backup to restore is kept in fonte, apart from destination, so the checks of
    // destination's zips cover only what the killed runs made.
    const QString zip = Backup::create(env->file(QStringLiteral("fonte")));
    // The folder then moves to a second state: one more card and a new course.
    env->writeFile(kArchive, MemberCards::archive(401));
    env->writeFile(QStringLiteral("Valzer.gym"), LessonCards::course(2));
    QMap<QString, QByteArray> current = SchoolFolder::data(*env);

    // How long each takes here, unkilled, to spread the kills over the whole of it and a little after.
    const QStringList create{QStringLiteral("create"), env->folder(), env->file(QStringLiteral("prova"))};
    QElapsedTimer timer;
    timer.start();
    std::unique_ptr<QProcess> trial(startTool(create));
    QVERIFY(trial->waitForFinished(60000));
    QCOMPARE(trial->exitCode(), 0);
    // For example, an unkilled create of 200 ms gives a span of 261 ms.
    const int span = int(timer.elapsed() * 13 / 10) + 1; // a restore also backs up first: about twice

    // A fixed seed makes the kill times the same on every run.
    QRandomGenerator random(20261213);
    int restoredSeen = 0, oldSeen = 0;
    for (int round = 0; round < 16; ++round) {
        // Odd rounds restore and even rounds back up; restores may be killed up to twice the span
        // in.
        const bool restoring = round % 2 == 1;
        const QStringList args =
            restoring ? QStringList{QStringLiteral("restore"), env->folder(), zip, destination()}
                      : QStringList{QStringLiteral("create"), env->folder(), destination()};
        std::unique_ptr<QProcess> tool(startTool(args));
        QVERIFY(tool->waitForStarted());
        QTest::qWait(int(random.bounded(span * (restoring ? 2 : 1))));
        // A process that has finished has no id: kill(0) would hit this whole process group.
        if (const qint64 pid = tool->processId(); pid > 0)
            ::kill(pid_t(pid), SIGKILL);
        tool->waitForFinished();

        // Every zip left in destination must pass verify, whether or not its run was killed.
        for (const QString& made : backupsMade())
            Backup::verify(QDir(destination()).filePath(made)); // raises on a damaged one

        // A fresh recover run stands for the program's next start.
        std::unique_ptr<QProcess> next(startTool({QStringLiteral("recover"), env->folder()}));
        QVERIFY(next->waitForFinished(30000));
        QCOMPARE(next->exitCode(), 0);
        const QMap<QString, QByteArray> now = SchoolFolder::data(*env);
        // A completed restore leaves the backed-up state; the folder is then put back to current
        // by removing files current lacks and rewriting the rest, except the database file.
        if (now == backedUp) {
            ++restoredSeen;
            // Back to the other state for the next round.
            for (const QString& name : now.keys())
                if (!current.contains(name))
                    QFile::remove(env->file(name));
            for (auto [name, bytes] : current.asKeyValueRange())
                if (name != SchoolDatabase::fileName())
                    env->writeFile(name, bytes);
        } else {
            // Otherwise the folder must be exactly the earlier state, never a mix of the two.
            QCOMPARE(now, current);
            ++oldSeen;
        }
        QVERIFY(!QFileInfo::exists(Backup::workFolder()));
    }
    // Both counts are printed; the test requires neither outcome to occur.
    qInfo("16 kills within %d ms: restored %d times, old state kept %d times", span, restoredSeen, oldSeen);
}

QTEST_MAIN(TestRestore)
#include "tst_restore.moc"
