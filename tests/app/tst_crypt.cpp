/*
 * Checks the hex codec that Crypt provides and the password store that uses it. It covers
 * encoding, decoding in either letter case, the 8-bit length counter, bad digit pairs, and how the
 * store reads and rewrites its file while keeping the other lines.
 */
#include "Crypt.h"
#include "FileError.h"
#include "FileSizeLimit.h"
#include "PasswordStore.h"
#include "TestEnv.h"

#include <QRegularExpression>
#include <QTest>

class TestCrypt : public QObject {
    Q_OBJECT
private slots:
    void encode_data();
    void encode();
    void decode_data();
    void decode();
    void roundTripKeepsEveryByte();
    void badPairRaises_data();
    void badPairRaises();
    void storeReadsWritesAndKeepsOtherLines();
    void failedWriteKeepsThePreviousStore();
};

void TestCrypt::encode_data() {
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QString>("hex");
    // 9618 = 0x2592: the first byte is XORed with 0x25.
    QTest::newRow("empty") << QByteArray() << QString();
    // 'A' is 0x41, and 0x41 XOR 0x25 = 0x64.
    QTest::newRow("one byte") << QByteArray("A") << "64";
    QTest::newRow("initial password") << QByteArray("BRUNOFELIZQOMP") << "673731F2FA6B66EF40ECA2BB5239";
    // 0x25 XOR 0x25 = 0, which is still written as two digits.
    QTest::newRow("zero padded") << QByteArray("\x25", 1) << "00";
}

void TestCrypt::encode() {
    QFETCH(QByteArray, plain);
    QFETCH(QString, hex);
    QCOMPARE(Crypt::encode(plain), hex);
}

void TestCrypt::decode_data() {
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QByteArray>("plain");
    QTest::newRow("upper case") << "673731F2FA6B66EF40ECA2BB5239" << QByteArray("BRUNOFELIZQOMP");
    QTest::newRow("lower case digits") << "67de6a408a121fecc26ac9b2b82e" << QByteArray("BRUNOFELIZQOMP");
    // Five digits make two pairs; the last single digit is dropped.
    QTest::newRow("odd digit ignored") << "67DE6" << QByteArray("BR");
    QTest::newRow("empty") << "" << QByteArray();
}

void TestCrypt::decode() {
    QFETCH(QString, hex);
    QFETCH(QByteArray, plain);
    QCOMPARE(Crypt::decode(hex), plain);
}

void TestCrypt::roundTripKeepsEveryByte() {
    QByteArray all;
    for (int b = 255; b >= 1; --b) // 255 bytes: the longest text the counter takes whole
        all.append(char(b));
    const QString hex = Crypt::encode(all);
    QCOMPARE(hex.size(), 2 * all.size());
    // Output uses only upper-case hex digits, two per byte (510 here).
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9A-F]*$")).match(hex).hasMatch());
    QCOMPARE(Crypt::decode(hex), all);

    // The 8-bit counter: 300 bytes are taken as 300 mod 256 = 44.
    QCOMPARE(Crypt::encode(QByteArray(300, 'x')).size(), 88);
    // 300 digit pairs are taken as 44.
    QCOMPARE(Crypt::decode(hex + QString(90, u'0')), all.left(44));
}

// Each row holds one pair that is not two hex digits.
void TestCrypt::badPairRaises_data() {
    QTest::addColumn<QString>("hex");
    QTest::newRow("letter") << "67G0";
    QTest::newRow("blank") << "6 DE";
    QTest::newRow("sign") << "-1";
}

void TestCrypt::badPairRaises() {
    QFETCH(QString, hex);
    QVERIFY_THROWS_EXCEPTION(Crypt::Error, Crypt::decode(hex));
}

void TestCrypt::storeReadsWritesAndKeepsOtherLines() {
    TestEnv env;
    // Reading without a store must not create the file.
    QCOMPARE(PasswordStore::storedPassword(), QString()); // no store: the empty password
    QVERIFY(!QFile::exists(env.file("unins000.dll")));

    env.writeFile("unins000.dll",
                  "; installed\r\n[Altro]\r\nValore=1\r\n\r\n[accesso]\r\nValore = 64 \r\nX=y\r\n");
    // The section header matches in lower case, and spaces around '=' and the value are trimmed.
    QCOMPARE(PasswordStore::storedPassword(), QStringLiteral("A"));
    PasswordStore::storePassword(QStringLiteral("BRUNOFELIZQOMP"));
    // Only the value line is rewritten, without the spaces; the other lines and the CRLF endings
    // stay.
    QCOMPARE(env.readFile("unins000.dll"), QByteArray("; "
                                                      "installed\r\n[Altro]\r\nValore=1\r\n\r\n[accesso]"
                                                      "\r\nValore=673731F2FA6B66EF40ECA2BB5239\r\nX=y\r\n"));

    env.writeFile("unins000.dll", "[Other]\nK=v");
    PasswordStore::storePassword(QStringLiteral("A"));
    // When the section is missing, the last line gets its CRLF and a new section is appended after
    // it.
    QCOMPARE(env.readFile("unins000.dll"), QByteArray("[Other]\nK=v\r\n[Accesso]\r\nValore=64\r\n"));
    QCOMPARE(PasswordStore::storedPassword(), QStringLiteral("A"));
}

void TestCrypt::failedWriteKeepsThePreviousStore() {
    TestEnv env;
    env.writeFile("unins000.dll", "[Accesso]\r\nValore=64\r\n");
    {
        FileSizeLimit limit(8);
        // The limit applies only inside this block, so the read below is not affected.
        QVERIFY_THROWS_EXCEPTION(FileError, PasswordStore::storePassword(QStringLiteral("BRUNOFELIZQOMP")));
    }
    QCOMPARE(env.readFile("unins000.dll"), QByteArray("[Accesso]\r\nValore=64\r\n"));
}

QTEST_GUILESS_MAIN(TestCrypt)
#include "tst_crypt.moc"
