/*
 * Checks LessonRecord, the fixed byte layout of one lesson card, and CourseFile, which stores such
 * records back to back in a file. kFields gives each field's name, offset, size and a member
 * pointer into TSchedaLezione, so the encode and decode tests can set or read any field by name.
 * Encoding cuts each value to fit, ends it with a zero byte, and maps characters to single bytes,
 * writing ? for a character with no byte. Decoding reads up to the first zero byte or to the end
 * of the field. The CourseFile tests cover counting, reading by 1-based position, appending,
 * scanning, updating in place, and creating a missing file.
 */
#include "CourseFile.h"
#include "FileError.h"
#include "LessonCards.h"
#include "LessonRecord.h"
#include "ProgramFolder.h"
#include "TestEnv.h"

#include <QTest>

using LessonCards::lesson;

class TestLessonRecord : public QObject {
    Q_OBJECT
private slots:
    void layoutCoversTheRecordWithoutGaps();
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void confirmedFlag_data();
    void confirmedFlag();
    void participantLines_data();
    void participantLines();
    void courseFileCountsWholeCardsAndAppendsOverTheTail();
    void courseFileUpdateLeavesNeighboursAlone();
    void courseFileMissingComesBackEmpty();
    void courseFileUnusableFolderRaises();
};

void TestLessonRecord::layoutCoversTheRecordWithoutGaps() {
    // Each field must start exactly where the previous one ends, so the fields leave no gap and do
    // not overlap.
    int next = 0;
    for (const LessonRecord::Field& f : LessonRecord::kFields) {
        QCOMPARE(f.offset, next);
        next += f.size;
    }
    // The sizes must add up to the record length, and that length is pinned at 5897 bytes.
    QCOMPARE(next, LessonRecord::kSize);
    QCOMPARE(LessonRecord::kSize, 5897);
}

void TestLessonRecord::encode_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes"); // what the field holds, zero byte included

    QTest::newRow("Tipo") << "Tipo"
                          << "Salsa base" << 0 << QByteArray("Salsa base\0", 11);
    QTest::newRow("Tipo kept untrimmed") << "Tipo"
                                         << "  Salsa " << 0 << QByteArray("  Salsa \0", 9);
    // Tipo spans the bytes before Data at 121, which is 120 characters plus the zero byte, so 130
    // x's are stored as 120.
    QTest::newRow("Tipo 130 cut to 120") << "Tipo" << QString(130, u'x') << 0 << QByteArray(120, 'x') + '\0';
    QTest::newRow("Data") << "Data"
                          << "05/03/2024" << 121 << QByteArray("05/03/2024\0", 11);
    QTest::newRow("OraInizio") << "OraInizio"
                               << "0:00" << 132 << QByteArray("0:00\0", 5);
    // OraFine spans 6 bytes, from 138 to Istruttore at 144: five characters plus the zero byte, so
    // the last digit is lost.
    QTest::newRow("OraFine 6 cut to 5") << "OraFine"
                                        << "21:300" << 138 << QByteArray("21:30\0", 6);
    QTest::newRow("Istruttore ì is EC")
        << "Istruttore" << u"Nicolì"_qs << 144 << QByteArray("Nicol\xEC\0", 7);
    // The line breaks are stored as they are, as two bytes.
    QTest::newRow("Partecipanti CR LF") << "Partecipanti"
                                        << "a\r\nb" << 265 << QByteArray("a\r\nb\0", 5);
    // Partecipanti spans 5001 bytes, from 265 to Totale at 5266: 5000 characters plus the zero
    // byte.
    QTest::newRow("Partecipanti cut to 5000")
        << "Partecipanti" << QString(5001, u'p') << 265 << QByteArray(5000, 'p') + '\0';
    QTest::newRow("Totale") << "Totale"
                            << "12" << 5266 << QByteArray("12\0", 3);
    QTest::newRow("Location euro is 80")
        << "Location" << u"Sala €"_qs << 5272 << QByteArray("Sala \x80\0", 7);
    QTest::newRow("Note lacking character is ?") << "Note" << u"a→b"_qs << 5393 << QByteArray("a?b\0", 4);
    // Confermata fills the last 3 bytes, from 5894 to 5897: two characters and the zero byte.
    QTest::newRow("Confermata Sì") << "Confermata" << u"Sì"_qs << 5894 << QByteArray("\x53\xEC\x00", 3);
    QTest::newRow("Confermata No") << "Confermata"
                                   << "No" << 5894 << QByteArray("\x4E\x6F\x00", 3);
}

void TestLessonRecord::encode() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    TSchedaLezione card;
    // Only the named field is set through its member pointer, and every other field stays empty.
    for (const LessonRecord::Field& f : LessonRecord::kFields)
        if (QLatin1String(f.name) == field)
            card.*f.member = value;
    const QByteArray record = LessonRecord::encode(card);
    QCOMPARE(record.size(), LessonRecord::kSize);
    QCOMPARE(record.mid(offset, bytes.size()), bytes);
    QByteArray rest = record;
    // The expected bytes are zeroed and the record compared with one made only of zero bytes. This
    // shows the field wrote nowhere else, not even in its unused tail.
    rest.replace(offset, bytes.size(), QByteArray(bytes.size(), '\0'));
    QCOMPARE(rest, QByteArray(LessonRecord::kSize, '\0')); // nothing else written
}

void TestLessonRecord::decode_data() {
    QTest::addColumn<int>("offset");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");

    QTest::newRow("up to the zero, remnants ignored") << 0 << QByteArray("Tango\0vecchio", 13) << "Tipo"
                                                      << "Tango";
    QTest::newRow("blanks kept") << 0 << QByteArray(" Tango \0", 8) << "Tipo"
                                 << " Tango ";
    // Data spans 11 bytes. With no zero byte, all 11 characters are read, the last one included.
    QTest::newRow("no zero byte read whole") << 121 << QByteArray("12/12/2026X") << "Data"
                                             << "12/12/2026X";
    QTest::newRow("OraFine without zero") << 138 << QByteArray("123456") << "OraFine"
                                          << "123456";
    QTest::newRow("EC is ì") << 144 << QByteArray("Nicol\xEC\0", 7) << "Istruttore" << u"Nicolì"_qs;
    QTest::newRow("Confermata Sì without zero") << 5894 << QByteArray("S\xEC ") << "Confermata" << u"Sì "_qs;
    // Note spans 501 bytes, and when no zero byte ends them, all 501 are read.
    QTest::newRow("Note filling its field") << 5393 << QByteArray(501, 'n') << "Note" << QString(501, u'n');
}

void TestLessonRecord::decode() {
    QFETCH(int, offset);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, field);
    QFETCH(QString, value);
    QByteArray record(LessonRecord::kSize, '\0');
    // The bytes are written into an otherwise zero record, so every field they do not touch should
    // decode empty.
    record.replace(offset, bytes.size(), bytes);
    const TSchedaLezione card = LessonRecord::decode(record);
    for (const LessonRecord::Field& f : LessonRecord::kFields) {
        if (QLatin1String(f.name) == field)
            QCOMPARE(card.*f.member, value);
        else if (f.offset + f.size <= offset || f.offset >= offset + bytes.size())
            QCOMPARE(card.*f.member, QString());
    }
}

void TestLessonRecord::confirmedFlag_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("expected"); // 1 ticked, 0 not ticked, -1 box left as it was
    QTest::newRow("Sì") << u"Sì"_qs << 1;
    // A trailing blank after Sì is still accepted as ticked.
    QTest::newRow("Sì and a blank") << u"Sì "_qs << 1;
    QTest::newRow("No") << "No" << 0;
    // Matching is exact. Other letter case, or an empty value, leaves the check box untouched
    // rather than clearing it.
    QTest::newRow("lower-case si") << "si" << -1;
    QTest::newRow("NO") << "NO" << -1;
    QTest::newRow("empty") << "" << -1;
}

void TestLessonRecord::confirmedFlag() {
    QFETCH(QString, value);
    QFETCH(int, expected);
    const std::optional<bool> flag = LessonRecord::confirmedFlag(value);
    QCOMPARE(flag.has_value() ? int(*flag) : -1, expected);
}

void TestLessonRecord::participantLines_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("storedAgain");
    QTest::newRow("three lines") << "a\r\nb\r\nc" << QStringList{"a", "b", "c"} << "a\r\nb\r\nc";
    QTest::newRow("empty line kept") << "a\r\n\r\nb" << QStringList{"a", "", "b"} << "a\r\n\r\nb";
    // A lone CR or a lone LF each ends a line. LF followed by CR counts as two breaks and so
    // yields an empty line. Storing the lines again always joins them with CR LF.
    QTest::newRow("lone breaks") << "a\nb\rc\n\rd" << QStringList{"a", "b", "c", "", "d"}
                                 << "a\r\nb\r\nc\r\n\r\nd";
    // Empty text is one empty line, and that line stores back as empty text.
    QTest::newRow("empty") << "" << QStringList{""} << "";
}

void TestLessonRecord::participantLines() {
    QFETCH(QString, stored);
    QFETCH(QStringList, lines);
    QFETCH(QString, storedAgain);
    QCOMPARE(LessonRecord::participantLines(stored), lines);
    QCOMPARE(LessonRecord::storedParticipants(lines), storedAgain);
}

void TestLessonRecord::courseFileCountsWholeCardsAndAppendsOverTheTail() {
    TestEnv env;
    const QByteArray three = LessonCards::course(3);
    // Three whole records are followed by 100 bytes that do not form a record.
    env.writeFile("Salsa.gym", three + QByteArray(100, 'z'));
    CourseFile file(env.file("Salsa.gym"));
    // The partial tail is not counted as a record.
    QCOMPARE(file.count(), 3);
    QCOMPARE(file.read(3).Istruttore, QStringLiteral("Istruttore 3"));
    // Positions are 1-based, so 0 and count plus one are out of range and raise FileError.
    QVERIFY_THROWS_EXCEPTION(FileError, file.read(4));
    QVERIFY_THROWS_EXCEPTION(FileError, file.read(0));
    QCOMPARE(file.append(lesson(4)), 4);
    // The fourth record is written right after the third, over the tail, which leaves the file
    // exactly three records plus the new one.
    QCOMPARE(env.readFile("Salsa.gym"), three + LessonRecord::encode(lesson(4)));

    qint64 seen = 0;
    // scan passes each 1-based position with its card. seen reaches 4 only if all four cards are
    // visited and each one's Totale text equals its position.
    file.scan([&](qint64 position, const TSchedaLezione& card) {
        if (card.Totale != QString::number(position))
            return false;
        ++seen;
        return true;
    });
    QCOMPARE(seen, 4);
}

void TestLessonRecord::courseFileUpdateLeavesNeighboursAlone() {
    TestEnv env;
    const QByteArray a = LessonRecord::encode(lesson(1)), b = LessonRecord::encode(lesson(2)),
                     c = LessonRecord::encode(lesson(3));
    env.writeFile("Salsa.gym", a + b + c);
    TSchedaLezione changed = lesson(2);
    changed.Note = QStringLiteral("cambiata");
    // The second record is rewritten in place. The first and third must stay byte for byte
    // unchanged, and the file length stays the same.
    CourseFile(env.file("Salsa.gym")).update(2, changed);
    QCOMPARE(env.readFile("Salsa.gym"), a + LessonRecord::encode(changed) + c);
}

void TestLessonRecord::courseFileMissingComesBackEmpty() {
    TestEnv env;
    // Opening a missing course file creates it with zero bytes and counts 0 records.
    QCOMPARE(CourseFile(env.file("Nuovo.gym")).count(), 0);
    QVERIFY(QFile::exists(env.file("Nuovo.gym")));
    QCOMPARE(QFileInfo(env.file("Nuovo.gym")).size(), 0);
}

void TestLessonRecord::courseFileUnusableFolderRaises() {
    TestEnv env;
    env.makeFolderUnusable();
    // The constructor itself, not a later call, must throw FileError when the program folder
    // cannot be used.
    QVERIFY_THROWS_EXCEPTION(FileError, CourseFile(ProgramFolder::file("Salsa.gym")));
}

QTEST_GUILESS_MAIN(TestLessonRecord)
#include "tst_lessonrecord.moc"
