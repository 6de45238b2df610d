/*
 * Checks how a member card is turned into a fixed 3189-byte record and back, and how MemberArchive
 * stores those records one after another in Archivio_Iscritti.pro. The codec tests build a
 * TSchedaIscritto, encode it and compare the bytes field by field with the offset and capacity
 * table, then decode raw or damaged buffers. The archive tests prepare the file through TestEnv,
 * drive count, append, update, read, scan and scanRecords, and read the file back byte for byte.
 * The last test starts this same executable twice as child processes that append at the same time,
 * each child running only appendFromChildProcess.
 */
#include "Cp1252.h"
#include "FileError.h"
#include "MemberArchive.h"
#include "MemberRecord.h"
#include "ProgramFolder.h"
#include "TestEnv.h"

#include <QProcess>
#include <QTest>

// The member record layout and the archive file Archivio_Iscritti.pro.
class TestMemberArchive : public QObject {
    Q_OBJECT
private slots:
    void layoutOffsets_data();
    void layoutOffsets();
    void fieldCodec_data();
    void fieldCodec();
    void damagedLengthByteReadsCapacity();
    void shortBufferReadsAsEmpty();
    void firstActionCreatesEmptyFile();
    void appendGoesAfterLastCard();
    void updateLeavesNeighboursByteForByte();
    void partialTailIsIgnoredAndOverwritten();
    void scanGivesEveryCardWithPosition();
    void unusableFolderRaises();
    void twoProcessesAppendingKeepEveryCard();
    void appendFromChildProcess(); // helper run by twoProcessesAppendingKeepEveryCard
};

namespace {
// Cards appended by each child; afterwards the parent expects exactly twice this many records.
constexpr int kPerProcess = 150;
// Names of the environment variables the parent sets for each child: the folder to use, and a tag
// that keeps every appended name distinct between the two processes.
const char* const kChildFolder = "VELVANTA_APPEND_CHILD_FOLDER";
const char* const kChildTag = "VELVANTA_APPEND_CHILD_TAG";

// Returns one field's slice of an encoded record: the length byte at the field's offset plus its
// capacity bytes, so capacity + 1 bytes in all. For Tiratore that is bytes 0 to 50.
QByteArray fieldBytes(const QByteArray& record, MemberRecord::Field field) {
    const auto& layout = MemberRecord::layout(field);
    return record.mid(layout.offset, layout.capacity + 1);
}
} // namespace

// Each field's slot is one length byte followed by its capacity, and the next field starts right
// after it, so a field's offset is the previous offset + previous capacity + 1. For example, Sesso
// at 51 with capacity 1 puts DataNasc at 53. Desc03 ends at 2938 + 1 + 250 = 3189, the record size
// checked below.
void TestMemberArchive::layoutOffsets_data() {
    QTest::addColumn<int>("field");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("offset");
    QTest::addColumn<int>("capacity");
    const struct {
        MemberRecord::Field field;
        const char* name;
        int offset, capacity;
    } rows[] = {
        {MemberRecord::Tiratore, "Tiratore", 0, 50},
        {MemberRecord::Sesso, "Sesso", 51, 1},
        {MemberRecord::DataNasc, "DataNasc", 53, 10},
        {MemberRecord::Cittadinanza, "Cittadinanza", 64, 50},
        {MemberRecord::LuogoNasc, "LuogoNasc", 115, 50},
        {MemberRecord::Indirizzo, "Indirizzo", 166, 120},
        {MemberRecord::Citta, "Citta", 287, 50},
        {MemberRecord::Cap, "Cap", 338, 10},
        {MemberRecord::Nazione, "Nazione", 349, 50},
        {MemberRecord::CodFisc, "CodFisc", 400, 16},
        {MemberRecord::Gruppo, "Gruppo", 417, 50},
        {MemberRecord::Professione, "Professione", 468, 120},
        {MemberRecord::Studio, "Studio", 589, 120},
        {MemberRecord::Ente, "Ente", 710, 120},
        {MemberRecord::Email, "Email", 831, 50},
        {MemberRecord::Tel, "Tel", 882, 30},
        {MemberRecord::Cel, "Cel", 913, 30},
        {MemberRecord::Tessera, "Tessera", 944, 50},
        {MemberRecord::Quota, "Quota", 995, 50},
        {MemberRecord::InizioTes, "InizioTes", 1046, 10},
        {MemberRecord::FineTes, "FineTes", 1057, 10},
        {MemberRecord::Armi, "Armi", 1068, 50},
        {MemberRecord::Porto, "Porto", 1119, 50},
        {MemberRecord::InizioPor, "InizioPor", 1170, 10},
        {MemberRecord::FinePor, "FinePor", 1181, 250},
        {MemberRecord::Note, "Note", 1432, 250},
        {MemberRecord::File01, "File01", 1683, 250},
        {MemberRecord::File02, "File02", 1934, 250},
        {MemberRecord::File03, "File03", 2185, 250},
        {MemberRecord::Desc01, "Desc01", 2436, 250},
        {MemberRecord::Desc02, "Desc02", 2687, 250},
        {MemberRecord::Desc03, "Desc03", 2938, 250},
    };
    // Each row is tagged with the field name, so a failure names the field.
    for (const auto& r : rows)
        QTest::newRow(r.name) << int(r.field) << QString::fromLatin1(r.name) << r.offset << r.capacity;
}

// Every field written alone lands at its offset with its capacity, and nowhere else.
void TestMemberArchive::layoutOffsets() {
    QFETCH(int, field);
    QFETCH(QString, name);
    QFETCH(int, offset);
    QFETCH(int, capacity);
    const auto f = MemberRecord::Field(field);
    QCOMPARE(QString::fromLatin1(MemberRecord::layout(f).name), name);

    TSchedaIscritto record;
    // Five characters more than fit, so the encoder has to cut the text down to the capacity.
    record.setValue(f, QString(capacity + 5, u'x'));
    const QByteArray bytes = MemberRecord::encode(record);
    QCOMPARE(bytes.size(), 3189);
    // Fields left unset encode as a zero length byte and zero padding, so the expected record is
    // all zeros except this one slot, and any stray write elsewhere shows up as a difference.
    QByteArray expected(3189, '\0');
    // The length byte holds the number of stored bytes, which here is the full capacity after the
    // cut.
    expected[offset] = char(capacity);
    expected.replace(offset + 1, capacity, QByteArray(capacity, 'x'));
    QCOMPARE(bytes, expected);
    // Decoding gives back only the capacity characters, without the five extra.
    QCOMPARE(MemberRecord::decode(bytes).value(f), QString(capacity, u'x'));
}

// Every row goes through Tiratore. `stored` holds the text bytes only, and the test builds the
// 51-byte slot around them.
void TestMemberArchive::fieldCodec_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("stored"); // the field's bytes: length byte, text (zero filled)
    QTest::addColumn<QString>("readBack");
    // Tiratore, capacity 50.
    const QString fifty(50, u'a');
    QTest::newRow("empty") << QString() << QByteArray() << QString();
    QTest::newRow("N bytes whole") << fifty << fifty.toLatin1() << fifty;
    // 51 characters: the last one is dropped and the length byte stays at 50.
    QTest::newRow("N+1 loses last") << fifty + u'b' << fifty.toLatin1() << fifty;
    // Encoding trims leading and trailing blanks, tabs and line breaks before storing.
    QTest::newRow("blanks around") << QStringLiteral(" \t Rossi Mario  \r\n") << QByteArray("Rossi Mario")
                                   << QStringLiteral("Rossi Mario");
    // Characters are stored as single code page 1252 bytes (ò as F2, à as E0, € as 80), and
    // decoding maps them back.
    QTest::newRow("accents and euro")
        << QStringLiteral("Nicolò Città €") << QByteArray("Nicol\xF2 Citt\xE0 \x80")
        << QStringLiteral("Nicolò Città €");
    // Each character missing from the code page becomes one '?', so the four Cyrillic letters give
    // four of them.
    QTest::newRow("outside code page")
        << QStringLiteral("Иван Ω") << QByteArray("???? ?") << QStringLiteral("???? ?");
    // A character outside the 16-bit range takes two UTF-16 units, yet it still becomes a single
    // '?', leaving 3 stored bytes.
    QTest::newRow("astral char is one ?")
        << QStringLiteral("a\U0001F600b") << QByteArray("a?b") << QStringLiteral("a?b");
    // Trimming happens before the cut. The trimmed text is 49 c, a blank and d (51 characters);
    // cutting it to 50 keeps the blank as the last stored byte. Decoding trims again, so only the
    // 49 c are read back.
    QTest::newRow("cut after trim") << QStringLiteral("   ") + QString(49, u'c') + QStringLiteral(" d")
                                    << (QString(49, u'c') + u' ').toLatin1() << QString(49, u'c');
}

void TestMemberArchive::fieldCodec() {
    QFETCH(QString, text);
    QFETCH(QByteArray, stored);
    QFETCH(QString, readBack);
    TSchedaIscritto record;
    record.setValue(MemberRecord::Tiratore, text);
    const QByteArray bytes = MemberRecord::encode(record);
    // Expected slot: the length byte, the stored text, then zero padding up to 51 bytes.
    QByteArray expected(51, '\0');
    expected[0] = char(stored.size());
    expected.replace(1, stored.size(), stored);
    QCOMPARE(fieldBytes(bytes, MemberRecord::Tiratore), expected);
    QVERIFY(!bytes.contains('\x1A'));
    QCOMPARE(MemberRecord::decode(bytes).value(MemberRecord::Tiratore), readBack);
}

// A length byte larger than the capacity is clamped to the capacity, and only the field's own
// bytes are read. Tiratore therefore gives 50 z, not 200 bytes running on into Sesso.
void TestMemberArchive::damagedLengthByteReadsCapacity() {
    QByteArray bytes(3189, 'z');
    bytes[0] = char(200); // Tiratore claims 200 bytes of its 50
    // Sesso still reads correctly after a damaged field, because each field is read from its fixed
    // offset.
    bytes[51] = char(1);  // Sesso
    bytes[52] = 'F';
    bytes[53] = char(255); // DataNasc claims 255 of its 10
    const TSchedaIscritto record = MemberRecord::decode(bytes);
    QCOMPARE(record.value(MemberRecord::Tiratore), QString(50, u'z'));
    QCOMPARE(record.value(MemberRecord::Sesso), QStringLiteral("F"));
    QCOMPARE(record.value(MemberRecord::DataNasc), QString(10, u'z'));
    // readField on a raw buffer applies the same clamp as decode.
    QCOMPARE(MemberRecord::readField(bytes.constData(), MemberRecord::DataNasc), QString(10, u'z'));
}

// A buffer shorter than a record is decoded as far as it reaches. Tiratore reads its 3 bytes, and
// fields past the end come back empty rather than failing.
void TestMemberArchive::shortBufferReadsAsEmpty() {
    QByteArray bytes("\x03"
                     "abc");
    const TSchedaIscritto record = MemberRecord::decode(bytes);
    QCOMPARE(record.value(MemberRecord::Tiratore), QStringLiteral("abc"));
    QCOMPARE(record.value(MemberRecord::Desc03), QString());
}

// The archive file is created, empty, on first use, before any card exists.
void TestMemberArchive::firstActionCreatesEmptyFile() {
    TestEnv env;
    QVERIFY(!QFile::exists(env.file("Archivio_Iscritti.pro")));
    QCOMPARE(MemberArchive().count(), 0);
    QVERIFY(QFile::exists(env.file("Archivio_Iscritti.pro")));
    QCOMPARE(env.readFile("Archivio_Iscritti.pro"), QByteArray());
}

// Card with a name and a fee; the fee gives scanRecords a second field to read.
static TSchedaIscritto named(const QString& name) {
    TSchedaIscritto record;
    record.setValue(MemberRecord::Tiratore, name);
    record.setValue(MemberRecord::Quota, QStringLiteral("10,00"));
    return record;
}

// Three cards are written directly to the file, then a fourth is appended through the archive.
void TestMemberArchive::appendGoesAfterLastCard() {
    TestEnv env;
    const QByteArray three = MemberRecord::encode(named("A")) + MemberRecord::encode(named("B")) +
                             MemberRecord::encode(named("C"));
    env.writeFile("Archivio_Iscritti.pro", three);
    {
        MemberArchive archive;
        QCOMPARE(archive.count(), 3);
        // append returns the 1-based position of the new card, one past the old count.
        QCOMPARE(archive.append(named("D")), 4);
        QCOMPARE(archive.count(), 4);
    }
    // Read after the archive has gone out of scope: the three original records must be untouched
    // and D must sit at byte offset 3 * 3189.
    const QByteArray file = env.readFile("Archivio_Iscritti.pro");
    QCOMPARE(file.size(), 4 * 3189);
    QCOMPARE(file.left(3 * 3189), three);
    QCOMPARE(file.mid(3 * 3189), MemberRecord::encode(named("D")));
    // read takes the same 1-based position that append returned.
    QCOMPARE(MemberArchive().read(4).value(MemberRecord::Tiratore), QStringLiteral("D"));
}

// update must rewrite only the 3189 bytes at the given position.
void TestMemberArchive::updateLeavesNeighboursByteForByte() {
    TestEnv env;
    // Neighbours with bytes the program would never write itself (garbage after the text).
    QByteArray first(3189, '\x7F'), third(3189, '\x01');
    // These length bytes make both neighbours valid cards, but the bytes after their text are not
    // the zero padding that encode writes, so re-encoding them would change the file.
    first[0] = 2;
    third[0] = 0;
    env.writeFile("Archivio_Iscritti.pro", first + MemberRecord::encode(named("B")) + third);
    // Position 2 is the middle record, starting at byte offset 3189.
    MemberArchive().update(2, named("Bianchi"));
    QCOMPARE(env.readFile("Archivio_Iscritti.pro"), first + MemberRecord::encode(named("Bianchi")) + third);
}

// The 1000 bytes after one full record are not a card, so count only counts whole records. append
// writes at offset 3189, over the stray bytes; since 1000 < 3189, the new record covers them all
// and the file ends right after it.
void TestMemberArchive::partialTailIsIgnoredAndOverwritten() {
    TestEnv env;
    env.writeFile("Archivio_Iscritti.pro", MemberRecord::encode(named("A")) + QByteArray(1000, 'x'));
    MemberArchive archive;
    QCOMPARE(archive.count(), 1);
    QCOMPARE(archive.append(named("B")), 2);
    QCOMPARE(env.readFile("Archivio_Iscritti.pro"),
             MemberRecord::encode(named("A")) + MemberRecord::encode(named("B")));
}

void TestMemberArchive::scanGivesEveryCardWithPosition() {
    TestEnv env;
    QByteArray all;
    for (int i = 1; i <= 500; ++i) // more than one read block
        all += MemberRecord::encode(named(QString::number(i)));
    env.writeFile("Archivio_Iscritti.pro", all);
    // The callback returns false at the first wrong position or name, which stops the scan.
    // expected reaching 501 therefore proves that positions 1 to 500 came in order, each with its
    // own card.
    qint64 expected = 1;
    MemberArchive().scan([&](qint64 position, const TSchedaIscritto& record) {
        if (position != expected || record.value(MemberRecord::Tiratore) != QString::number(position))
            return false;
        ++expected;
        return true;
    });
    QCOMPARE(expected, 501);

    QStringList fees;
    // scanRecords passes the raw record bytes, read here with readField. Returning position < 3
    // goes on after positions 1 and 2 and stops after 3, so exactly three fees are collected.
    MemberArchive().scanRecords([&](qint64 position, const char* record) {
        fees.append(MemberRecord::readField(record, MemberRecord::Quota));
        return position < 3;
    });
    QCOMPARE(fees, QStringList({"10,00", "10,00", "10,00"}));
}

// Building the archive in a folder it cannot use throws FileError.
void TestMemberArchive::unusableFolderRaises() {
    TestEnv env;
    env.makeFolderUnusable();
    QVERIFY_THROWS_EXCEPTION(FileError, MemberArchive());
}

// Meant to run in a child started by twoProcessesAppendingKeepEveryCard. In a normal test run the
// variable is unset and the function skips.
void TestMemberArchive::appendFromChildProcess() {
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (folder.isEmpty())
        QSKIP("runs only as the child process of twoProcessesAppendingKeepEveryCard");
    // Points the program folder at the parent's temporary folder for this process only, and resets
    // it to empty at the end.
    ProgramFolder::setPathForTesting(folder);
    const QString tag = qEnvironmentVariable(kChildTag);
    // A new MemberArchive object for every card, so both processes go through construction and
    // appending many times while interleaved.
    for (int i = 0; i < kPerProcess; ++i)
        MemberArchive().append(named(QStringLiteral("%1 %2").arg(tag).arg(i)));
    ProgramFolder::setPathForTesting({});
}

// Two copies of the program appending to one folder at the same time: every card is kept,
// each at a position of its own.
void TestMemberArchive::twoProcessesAppendingKeepEveryCard() {
    TestEnv env;
    QList<QProcess*> children;
    // Both children get the same folder and a different tag.
    for (const char* tag : {"uno", "due"}) {
        auto* child = new QProcess(this);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QString::fromLatin1(kChildFolder), env.folder());
        environment.insert(QString::fromLatin1(kChildTag), QString::fromLatin1(tag));
        child->setProcessEnvironment(environment);
        // Child output goes to this process's output, so the child's test log is visible.
        child->setProcessChannelMode(QProcess::ForwardedChannels);
        children.append(child);
    }
    for (QProcess* child : children)
        child->start(QCoreApplication::applicationFilePath(), {QStringLiteral("appendFromChildProcess")});
    for (QProcess* child : children) {
        // Up to 240 seconds per child. A crash shows as an abnormal exit, and a failed check in
        // the child as a non-zero exit code.
        QVERIFY(child->waitForFinished(240000));
        QCOMPARE(child->exitStatus(), QProcess::NormalExit);
        QCOMPARE(child->exitCode(), 0);
    }
    // Each child is parented to the test object, and is deleted here once it has finished.
    qDeleteAll(children);

    QSet<QString> names;
    qint64 count = 0;
    {
        MemberArchive archive;
        count = archive.count();
        archive.scan([&](qint64, const TSchedaIscritto& record) {
            names.insert(record.value(MemberRecord::Tiratore));
            return true;
        });
    }
    QCOMPARE(count, 2 * kPerProcess);
    // The file size must be exactly 300 whole records, with nothing partial between them.
    QCOMPARE(env.readFile("Archivio_Iscritti.pro").size(), 2 * kPerProcess * 3189);
    // Every tag-and-number name must be found, so a card overwritten by the other process is
    // reported by name.
    for (const char* tag : {"uno", "due"})
        for (int i = 0; i < kPerProcess; ++i)
            QVERIFY2(names.contains(QStringLiteral("%1 %2").arg(QString::fromLatin1(tag)).arg(i)),
                     qPrintable(QStringLiteral("%1 %2 lost").arg(QString::fromLatin1(tag)).arg(i)));
}

QTEST_MAIN(TestMemberArchive)
#include "tst_memberarchive.moc"
