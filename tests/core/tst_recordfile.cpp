/*
 * Exercises `RecordFile`, a file of fixed-size records inside a throwaway `TestFolder`. The count
 * covers only whole records, and a trailing fragment is neither readable nor kept once a record is
 * appended. Writes change exactly one record. `scan` walks every record in order, even when
 * records straddle its internal reads. A folder that cannot be used makes the constructor throw
 * `FileError`.
 */
#include "FileError.h"
#include "ProgramFolder.h"
#include "RecordFile.h"
#include "TestFolder.h"

#include <QTest>

class TestRecordFile : public QObject {
    Q_OBJECT
private slots:
    void createsMissingFileEmpty();
    void partialTailIsIgnoredAndOverwritten();
    void updateLeavesNeighboursAlone();
    void scanVisitsEveryRecordAcrossBlocks();
    void unusableFolderRaises();
};

static QByteArray rec(char c, int size = 7) {
    return QByteArray(size, c);
}

void TestRecordFile::createsMissingFileEmpty() {
    TestFolder env;
    {
        RecordFile f(env.file("a.dat"), 7);
        QCOMPARE(f.count(), 0);
    }
    QVERIFY(QFile::exists(env.file("a.dat")));
    QCOMPARE(QFileInfo(env.file("a.dat")).size(), 0);
}

void TestRecordFile::partialTailIsIgnoredAndOverwritten() {
    TestFolder env;
    // 17 bytes with 7-byte records give count 2 (17 / 7), and the 3-byte "xyz" tail is not a
    // record.
    env.writeFile("a.dat", rec('a') + rec('b') + "xyz");
    RecordFile f(env.file("a.dat"), 7);
    QCOMPARE(f.count(), 2);
    QVERIFY_THROWS_EXCEPTION(FileError, f.read(2));
    // The append takes index 2 and replaces the fragment, so the file ends up exactly three whole
    // records long.
    QCOMPARE(f.append(rec('c')), 2);
    QCOMPARE(env.readFile("a.dat"), rec('a') + rec('b') + rec('c'));
}

void TestRecordFile::updateLeavesNeighboursAlone() {
    TestFolder env;
    env.writeFile("a.dat", rec('a') + rec('b') + rec('c'));
    RecordFile f(env.file("a.dat"), 7);
    f.write(1, rec('B'));
    QCOMPARE(f.read(1), rec('B'));
    QCOMPARE(env.readFile("a.dat"), rec('a') + rec('B') + rec('c'));
}

void TestRecordFile::scanVisitsEveryRecordAcrossBlocks() {
    TestFolder env;
    // 400 records of 5897 bytes make 2,358,800 bytes, and 1048576 / 5897 is about 177.8, so record
    // boundaries do not line up with 1 MiB blocks.
    const int size = 5897;
    QByteArray all;
    for (int i = 0; i < 400; ++i) // more than one 1 MiB block
        all += rec(char('a' + i % 26), size);
    env.writeFile("a.dat", all + "tail");
    RecordFile f(env.file("a.dat"), size);
    qint64 seen = 0;
    f.scan([&](qint64 index, const char* data) {
        // Any record out of order or with wrong first or last bytes returns false, leaving `seen`
        // below 400; the 4-byte "tail" must not be visited.
        if (index != seen || data[0] != char('a' + index % 26) || data[size - 1] != data[0])
            return false;
        ++seen;
        return true;
    });
    QCOMPARE(seen, 400);
}

void TestRecordFile::unusableFolderRaises() {
    TestFolder env;
    env.makeFolderUnusable();
    QVERIFY_THROWS_EXCEPTION(FileError, RecordFile(ProgramFolder::file("a.dat"), 7));
}

QTEST_GUILESS_MAIN(TestRecordFile)
#include "tst_recordfile.moc"
