/*
 * Checks the text helpers the program relies on. Trimming strips ASCII blanks and control
 * characters but keeps non-breaking spaces, and case changes touch only a–z. Cp1252 maps text to
 * single bytes, writing '?' for anything it cannot hold and round-tripping all 256 byte values.
 * Dates and decimals follow fixed Italian-style formats whatever the default locale says.
 */
#include "Cp1252.h"
#include "Formats.h"
#include "TextRules.h"

#include <QLocale>
#include <QTest>

class TestTextRules : public QObject {
    Q_OBJECT
private slots:
    void trimming_data();
    void trimming();
    void asciiCaseLeavesAccentsAlone();
    void cp1252_data();
    void cp1252();
    void cp1252DecodesEveryByteAndBack();
    void datesAndDecimalsIgnoreTheSystemLocale();
};

void TestTextRules::trimming_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("blanks") << "  ab c  "
                            << "ab c";
    // Controls such as \x01 and \x1f are trimmed just like tab, CR and LF.
    QTest::newRow("controls") << QString::fromLatin1("\t\r\n\x01x\x1f ") << "x";
    // U+00A0 is not a blank here, so it survives on both ends.
    QTest::newRow("nbsp kept") << u"\u00a0x\u00a0"_qs << u"\u00a0x\u00a0"_qs;
    QTest::newRow("only blanks") << "   "
                                 << "";
    QTest::newRow("empty") << ""
                           << "";
}

void TestTextRules::trimming() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(TextRules::trimmed(input), expected);
}

void TestTextRules::asciiCaseLeavesAccentsAlone() {
    // Only ASCII letters change case: é, ì and à stay as they are.
    QCOMPARE(TextRules::upperAscii(u"perché così à z"_qs), u"PERCHé COSì à Z"_qs);
    QCOMPARE(TextRules::lowerAscii(u"PERCHÉ ZA"_qs), u"perchÉ za"_qs);
    QVERIFY(TextRules::containsAsciiInsensitive(u"Rossi Mario"_qs, u"rOSSI"_qs));
    // À and à are not treated as the same letter, so the accented search fails.
    QVERIFY(!TextRules::containsAsciiInsensitive(u"CITTÀ"_qs, u"città"_qs));
    QCOMPARE(TextRules::trimmedBytes(" \t\x01Rossi Mario \r\n"), QByteArrayView("Rossi Mario"));
    // The byte-level trim likewise keeps 0xA0.
    QCOMPARE(TextRules::trimmedBytes("\xa0x\xa0"), QByteArrayView("\xa0x\xa0")); // not a blank
}

void TestTextRules::cp1252_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("ascii") << "Abc 1" << QByteArray("Abc 1");
    QTest::newRow("accents") << u"Sì è"_qs << QByteArray("S\xEC \xE8");
    QTest::newRow("euro and quotes") << u"€ “x”"_qs << QByteArray("\x80 \x93x\x94");
    // Characters outside Cp1252 become a single '?'.
    QTest::newRow("cyrillic") << u"Жx"_qs << QByteArray("?x");
    // The emoji is two UTF-16 units, yet it encodes to one '?', so the encoder works on whole code
    // points.
    QTest::newRow("emoji is one character") << u"a😀b"_qs << QByteArray("a?b");
}

void TestTextRules::cp1252() {
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QCOMPARE(Cp1252::encode(text), bytes);
    // None of the inputs contains '?', so a '?' in the expected bytes marks exactly the texts that
    // cannot be encoded.
    QCOMPARE(Cp1252::canEncode(text), !bytes.contains('?'));
}

void TestTextRules::cp1252DecodesEveryByteAndBack() {
    QByteArray all;
    for (int b = 0; b < 256; ++b)
        all.append(char(b));
    const QString text = Cp1252::decode(all);
    // Every byte, including those Cp1252 leaves unassigned, decodes to exactly one character,
    // which lets the encode below restore the original 256 bytes.
    QCOMPARE(text.size(), 256);
    QCOMPARE(text.at(0x80), QChar(0x20AC));
    QCOMPARE(Cp1252::encode(text), all);
}

void TestTextRules::datesAndDecimalsIgnoreTheSystemLocale() {
    // A US default locale would give month-first dates and a '.' decimal point; the checks below
    // show `Formats` ignores it.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    QCOMPARE(Formats::date(QDate(2024, 3, 1)), u"01/03/2024"_qs);
    QCOMPARE(Formats::date(QDate(2024, 12, 25)), u"25/12/2024"_qs);
    // After `applyProcessWide` the process default locale uses ',' as its decimal point, and this
    // persists for the rest of the process.
    Formats::applyProcessWide();
    QCOMPARE(QLocale().decimalPoint(), u","_qs);
}

QTEST_GUILESS_MAIN(TestTextRules)
#include "tst_textrules.moc"
