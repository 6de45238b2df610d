#include "Backup.h"
#include "CourseFile.h"
#include "MemberArchive.h"
#include "ProgramFolder.h"
#include "SchoolDatabase.h"
#include "TestEnv.h"
#include "WriterCards.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QTest>

#include <csignal>

#include <zip.h>

// Several computers share the program folder: two copies of the program write into one archive
// or one course file at the same moment, and a copy can die half-way (a power cut, a killed
// process). These tests run real second processes of the archive code against one file.
namespace {

constexpr int kSeeded = 50;

struct Kind {
    bool members;
    int size() const { return members ? MemberRecord::kSize : LessonRecord::kSize; }
    QString path(const TestEnv& env) const {
        return members ? env.file(MemberArchive::fileName()) : WriterCards::coursePath(env.folder());
    }
    QByteArray bytes(int writer, char op, int n) const {
        return members ? MemberRecord::encode(WriterCards::member(writer, op, n))
                       : LessonRecord::encode(WriterCards::lesson(writer, op, n));
    }
};

QProcess* startWriter(const Kind& kind, const TestEnv& env, int id, int appends, int updates,
                      bool locked = true) {
    auto* writer = new QProcess;
    QStringList args{kind.members ? "members" : "course",
                     env.folder(),
                     QString::number(id),
                     QString::number(appends),
                     QString::number(updates),
                     QString::number(kSeeded)};
    if (!locked)
        args << "unlocked";
    writer->start(QStringLiteral(RECORDWRITER), args);
    return writer;
}

void seed(const Kind& kind, const TestEnv& env) {
    QByteArray bytes;
    for (int n = 0; n < kSeeded; ++n)
        bytes += kind.bytes(0, 'S', n);
    env.writeFile(QFileInfo(kind.path(env)).fileName(), bytes);
}

// What a file holds after two writers of `appends` appends and `updates` updates each: the
// problems found, an empty list when every card is whole, present once and counted.
QStringList problems(const Kind& kind, const QByteArray& file, int appends, int updates) {
    QStringList found;
    const int size = kind.size();
    const qint64 cards = file.size() / size;
    if (file.size() % size)
        found << QStringLiteral("a partial card at the end");
    if (cards != kSeeded + 2 * appends)
        found << QStringLiteral("%1 cards instead of %2").arg(cards).arg(kSeeded + 2 * appends);
    // Every possible whole record, by its bytes.
    QHash<QByteArray, QString> known;
    for (int w = 1; w <= 2; ++w) {
        for (int n = 0; n < appends; ++n)
            known.insert(kind.bytes(w, 'A', n), WriterCards::tag(w, 'A', n));
        for (int k = 0; k < updates; ++k)
            known.insert(kind.bytes(w, 'U', k), WriterCards::tag(w, 'U', k));
    }
    QSet<QString> seen;
    for (qint64 i = 0; i < cards; ++i) {
        const QByteArray record = file.mid(i * size, size);
        const auto it = known.constFind(record);
        if (i < kSeeded) { // a seeded card: updated by one writer or the other, never a mix
            if (it == known.constEnd() || !it.value().contains(u'U'))
                found << QStringLiteral("card %1 is not one whole update").arg(i + 1);
            continue;
        }
        if (it == known.constEnd() || !it.value().contains(u'A'))
            found << QStringLiteral("card %1 is not one whole appended card").arg(i + 1);
        else if (seen.contains(it.value()))
            found << QStringLiteral("%1 appears twice").arg(it.value());
        else
            seen.insert(it.value());
    }
    if (seen.size() != 2 * appends)
        found << QStringLiteral("%1 appended cards lost").arg(2 * appends - seen.size());
    return found;
}

} // namespace

class TestSharedWriters : public QObject {
    Q_OBJECT
private slots:
    void kinds_data();
    void twoProgramsAtOnce_data() { kinds_data(); }
    void twoProgramsAtOnce();
    void withoutTheLockCardsAreLost_data() { kinds_data(); }
    void withoutTheLockCardsAreLost();
    void killedInTheMiddle_data() { kinds_data(); }
    void killedInTheMiddle();
    void certificateDatesFromTwoProgramsAtOnce();
    void backupsWhileAnotherProgramSaves();

private:
    QStringList runTwo(const Kind& kind, const TestEnv& env, int appends, int updates, bool locked);
};

void TestSharedWriters::kinds_data() {
    QTest::addColumn<bool>("members");
    QTest::newRow("member archive") << true;
    QTest::newRow("course file") << false;
}

QStringList TestSharedWriters::runTwo(const Kind& kind, const TestEnv& env, int appends, int updates,
                                      bool locked) {
    seed(kind, env);
    std::unique_ptr<QProcess> a(startWriter(kind, env, 1, appends, updates, locked));
    std::unique_ptr<QProcess> b(startWriter(kind, env, 2, appends, updates, locked));
    for (QProcess* w : {a.get(), b.get()}) {
        if (!w->waitForFinished(240000) || w->exitCode() != 0)
            return {QStringLiteral("writer failed: ") + QString::fromLocal8Bit(w->readAllStandardError())};
    }
    return problems(kind, env.readFile(QFileInfo(kind.path(env)).fileName()), appends, updates);
}

void TestSharedWriters::twoProgramsAtOnce() {
    QFETCH(bool, members);
    TestEnv env;
    const QStringList found = runTwo({members}, env, 1000, 200, true);
    QVERIFY2(found.isEmpty(), qPrintable(found.join(u"; ")));
}

// The check above would see the damage two unlocked writers do: appends counted at the same
// moment land on the same place.
void TestSharedWriters::withoutTheLockCardsAreLost() {
    QFETCH(bool, members);
    TestEnv env;
    const QStringList found = runTwo({members}, env, 1000, 200, false);
    QVERIFY2(!found.isEmpty(), "two unlocked writers left a sound file: the test proves nothing");
    qInfo("without the lock: %s", qPrintable(found.join(u"; ").left(300)));
}

void TestSharedWriters::killedInTheMiddle() {
    QFETCH(bool, members);
    const Kind kind{members};
    const quint32 seedValue = QRandomGenerator::global()->generate();
    QRandomGenerator random(seedValue);
    const QString name = members ? MemberArchive::fileName() : QStringLiteral("Prova.gym");
    int kills = 0;
    for (int round = 0; round < 20; ++round) {
        TestEnv env;
        seed(kind, env);
        std::unique_ptr<QProcess> writer(startWriter(kind, env, 1, 1000000, 1000000));
        QVERIFY(writer->waitForStarted());
        QTest::qWait(20 + random.bounded(200));
        const qint64 pid = writer->processId(); // 0 once finished: kill(0) would hit this process group
        QVERIFY(pid > 0);
        ::kill(pid_t(pid), SIGKILL);
        QVERIFY(writer->waitForFinished());
        ++kills;

        const QByteArray file = env.readFile(name);
        const int size = kind.size();
        const QString where = QStringLiteral("round %1, random seed %2").arg(round).arg(seedValue);
        // Whole cards and at most a part of one more.
        const qint64 cards = file.size() / size;
        QVERIFY2(cards >= kSeeded, qPrintable(where));
        // Every confirmed save is there; an update may have been followed by a later one that
        // was written but not yet reported.
        QHash<qint64, int> lastUpdate;
        int lastAppend = -1;
        for (const QByteArray& line : writer->readAllStandardOutput().split('\n')) {
            const QList<QByteArray> parts = line.split(' ');
            if (parts.size() != 3)
                continue;
            const int n = parts[1].toInt();
            const qint64 position = parts[2].toLongLong();
            if (parts[0] == "A") {
                QCOMPARE(position, qint64(kSeeded + n + 1));
                QVERIFY2(file.mid((position - 1) * size, size) == kind.bytes(1, 'A', n), qPrintable(where));
                lastAppend = n;
            } else {
                lastUpdate[position] = n;
            }
        }
        for (auto it = lastUpdate.cbegin(); it != lastUpdate.cend(); ++it) {
            const QByteArray record = file.mid((it.key() - 1) * size, size);
            QVERIFY2(record == kind.bytes(1, 'U', it.value()) ||
                         record == kind.bytes(1, 'U', it.value() + kSeeded),
                     qPrintable(where));
        }
        // Cards past the last confirmed one are whole cards written just before the kill.
        for (qint64 i = kSeeded + lastAppend + 1; i < cards; ++i)
            QVERIFY2(file.mid(i * size, size) == kind.bytes(1, 'A', int(i - kSeeded)), qPrintable(where));

        // The program goes on: the next card lands right after the whole ones, over any tail.
        ProgramFolder::setPathForTesting(env.folder());
        qint64 next = 0;
        if (members)
            next = MemberArchive().append(WriterCards::member(3, 'A', 0));
        else
            next = CourseFile(kind.path(env)).append(WriterCards::lesson(3, 'A', 0));
        QCOMPARE(next, cards + 1);
        QCOMPARE(env.readFile(name).size(), (cards + 1) * size);
    }
    qInfo("%d kills survived", kills);
}

// Two computers storing certificate dates at the same moment, on a school database neither has
// made yet: both make it, every date of both is there.
void TestSharedWriters::certificateDatesFromTwoProgramsAtOnce() {
    TestEnv env;
    constexpr int kDates = 60;
    QList<QProcess*> writers;
    for (int id = 1; id <= 2; ++id) {
        auto* writer = new QProcess;
        writer->start(QStringLiteral(RECORDWRITER), {QStringLiteral("certificates"), env.folder(),
                                                     QString::number(id), QString::number(kDates)});
        writers << writer;
    }
    for (QProcess* writer : writers) {
        QVERIFY(writer->waitForFinished(120000));
        QCOMPARE(writer->exitCode(), 0);
        QCOMPARE(writer->readAllStandardOutput().count('\n'), kDates);
        delete writer;
    }
    const QHash<qint64, QDate> dates = SchoolDatabase().certificateExpiries();
    QCOMPARE(dates.size(), 2 * kDates);
    for (int id = 1; id <= 2; ++id)
        for (int n = 0; n < kDates; ++n)
            QCOMPARE(dates.value(id * 1000 + n), QDate(2027, 1, 1).addDays(n));
}

// Backups taken while another computer appends and updates cards: each holds whole cards only,
// every one of them a card that was saved.
void TestSharedWriters::backupsWhileAnotherProgramSaves() {
    TestEnv env;
    const Kind members{true};
    seed(members, env);
    std::unique_ptr<QProcess> writer(startWriter(members, env, 1, 2000, 400));
    QHash<QByteArray, int> known;
    for (int n = 0; n < kSeeded; ++n)
        known.insert(members.bytes(0, 'S', n), 0);
    for (int n = 0; n < 2000; ++n)
        known.insert(members.bytes(1, 'A', n), 0);
    for (int k = 0; k < 400; ++k)
        known.insert(members.bytes(1, 'U', k), 0);
    int backups = 0;
    do {
        const QString made = Backup::create(env.file(QStringLiteral("copie%1").arg(backups++)));
        QString problem;
        int error = 0;
        zip_t* zip = zip_open(QFile::encodeName(made).constData(), ZIP_RDONLY, &error);
        QVERIFY(zip);
        zip_stat_t stat;
        QCOMPARE(zip_stat(zip, "Archivio_Iscritti.pro", 0, &stat), 0);
        QByteArray archive(qsizetype(stat.size), '\0');
        zip_file_t* file = zip_fopen(zip, "Archivio_Iscritti.pro", 0);
        QCOMPARE(zip_fread(file, archive.data(), stat.size), zip_int64_t(stat.size));
        zip_fclose(file);
        zip_discard(zip);
        QCOMPARE(archive.size() % members.size(), 0);
        for (qsizetype at = 0; at < archive.size(); at += members.size())
            QVERIFY2(known.contains(archive.mid(at, members.size())), "a card that was never saved");
    } while (!writer->waitForFinished(0)); // lets the process report that it ended
    QCOMPARE(writer->exitCode(), 0);
    QVERIFY(backups >= 2);
}

QTEST_MAIN(TestSharedWriters)
#include "tst_sharedwriters.moc"
