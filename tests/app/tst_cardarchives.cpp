/*
 * Runs the same two tests against the member archive and a course file through the Archive struct,
 * whose std::function verbs let each data row choose an archive while one test body does the work.
 * Each row gets a fresh TestEnv, writes raw bytes built from encoded cards, acts through the verbs
 * and then compares the file byte for byte. The update test checks that only positions 1 to the
 * count are written and that a refused update throws FileError and leaves the file unchanged. The
 * append test covers a missing file, an empty file, whole cards, and whole cards followed by a
 * partial tail.
 */
#include "CourseFile.h"
#include "FileError.h"
#include "LessonCards.h"
#include "MemberArchive.h"
#include "MemberCards.h"
#include "ProgramFolder.h"
#include "TestEnv.h"

#include <QTest>

#include <functional>

namespace {

// One of the two archives, seen through the same verbs: `n` names a distinct card.
struct Archive {
    // Path passed to the environment's writeFile and readFile, so the test can set and inspect raw
    // bytes.
    QString file;
    // Encoded bytes of card `n`, used to build both the starting file and the expected result.
    std::function<QByteArray(int n)> card;
    // Each verb builds a fresh archive object, so every call sees the file as it is at that
    // moment.
    std::function<qint64()> count;
    std::function<void(qint64 position, int n)> update;
    std::function<qint64(int n)> append;
};

Archive members() {
    return {MemberArchive::fileName(), [](int n) { return MemberRecord::encode(MemberCards::card(n)); },
            [] { return MemberArchive().count(); },
            [](qint64 position, int n) { MemberArchive().update(position, MemberCards::card(n)); },
            [](int n) { return MemberArchive().append(MemberCards::card(n)); }};
}

// The path is resolved inside each verb when it runs, not when the Archive is built.
Archive lessons() {
    const auto path = [] { return ProgramFolder::file(QStringLiteral("Salsa.gym")); };
    return {QStringLiteral("Salsa.gym"), [](int n) { return LessonRecord::encode(LessonCards::lesson(n)); },
            [path] { return CourseFile(path()).count(); },
            [path](qint64 position, int n) { CourseFile(path()).update(position, LessonCards::lesson(n)); },
            [path](int n) { return CourseFile(path()).append(LessonCards::lesson(n)); }};
}

} // namespace

// Lets QTest::addColumn and QFETCH carry the archive factory as row data.
Q_DECLARE_METATYPE(std::function<Archive()>)

// The rules both card archives keep, through one table: positions count from 1, an update
// touches only an existing card, an append goes after the last whole card.
class TestCardArchives final : public QObject {
    Q_OBJECT
private slots:
    void updateOnlyOfAnExistingCard_data();
    void updateOnlyOfAnExistingCard();
    void appendGoesAfterTheLastWholeCard_data();
    void appendGoesAfterTheLastWholeCard();
};

void TestCardArchives::updateOnlyOfAnExistingCard_data() {
    QTest::addColumn<std::function<Archive()>>("archive");
    QTest::addColumn<qint64>("position");
    QTest::addColumn<bool>("written");
    // The function pointer is turned into a std::function because QTest requires a row value to
    // have exactly the column's type.
    for (const auto& [name, archive] : {std::pair{"members", &members}, std::pair{"lessons", &lessons}}) {
        const std::function<Archive()> make = archive;
        QTest::addRow("%s: 0", name) << make << qint64(0) << false;
        QTest::addRow("%s: 1", name) << make << qint64(1) << true;
        // Three is the count because every row starts from cards 1, 2 and 3.
        QTest::addRow("%s: the count", name) << make << qint64(3) << true;
        QTest::addRow("%s: one past the count", name) << make << qint64(4) << false;
        QTest::addRow("%s: far past", name) << make << qint64(1000) << false;
    }
}

void TestCardArchives::updateOnlyOfAnExistingCard() {
    QFETCH(std::function<Archive()>, archive);
    QFETCH(qint64, position);
    QFETCH(bool, written);
    TestEnv env;
    const Archive a = archive();
    const QByteArray before = a.card(1) + a.card(2) + a.card(3);
    env.writeFile(a.file, before);
    if (written) {
        a.update(position, 9);
        QByteArray after = before;
        // Card `n` lives at byte (n - 1) × size. For example, position 2 replaces bytes size to 2
        // × size − 1 with card 9. This holds only if every card encodes to the same size.
        after.replace((position - 1) * a.card(9).size(), a.card(9).size(), a.card(9));
        QCOMPARE(env.readFile(a.file), after);
    } else {
        QVERIFY_THROWS_EXCEPTION(FileError, a.update(position, 9));
        QCOMPARE(env.readFile(a.file), before);
    }
    // The count stays 3 on both paths, so an update never grows or shrinks the archive.
    QCOMPARE(a.count(), 3);
}

void TestCardArchives::appendGoesAfterTheLastWholeCard_data() {
    QTest::addColumn<std::function<Archive()>>("archive");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("tail"); // bytes of a partial card left at the end
    for (const auto& [name, archive] : {std::pair{"members", &members}, std::pair{"lessons", &lessons}}) {
        const std::function<Archive()> make = archive;
        // -1 means no file is written at all.
        QTest::addRow("%s: missing file", name) << make << -1 << 0;
        QTest::addRow("%s: empty", name) << make << 0 << 0;
        QTest::addRow("%s: two cards", name) << make << 2 << 0;
        QTest::addRow("%s: two cards and a tail", name) << make << 2 << 1000;
    }
}

void TestCardArchives::appendGoesAfterTheLastWholeCard() {
    QFETCH(std::function<Archive()>, archive);
    QFETCH(int, cards);
    QFETCH(int, tail);
    TestEnv env;
    const Archive a = archive();
    QByteArray whole;
    for (int n = 1; n <= cards; ++n)
        whole += a.card(n);
    if (cards >= 0)
        env.writeFile(a.file, whole + QByteArray(tail, 'x'));
    // Clamps the missing-file case of -1 to a count of 0.
    const int count = std::max(cards, 0);
    QCOMPARE(a.count(), count);
    // Append returns the 1-based position of the new card, so it is one past the whole cards.
    QCOMPARE(a.append(9), count + 1);
    // The tail of 'x' bytes is gone, so the new card starts right after the last whole card.
    QCOMPARE(env.readFile(a.file), whole + a.card(9));
}

QTEST_MAIN(TestCardArchives)
#include "tst_cardarchives.moc"
