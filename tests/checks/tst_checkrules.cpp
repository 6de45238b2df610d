/*
 * Exercises the validation and calculation rules without any widget: the tax code check character,
 * the VAT number check digit and office table, the digits-only test, and body mass index parsing,
 * verdict bands and display text. Each enum used as a data column is registered with
 * Q_DECLARE_METATYPE so QTest rows can hold it. Most slots come in pairs, where the _data slot
 * lists inputs and expected outcomes and the plain slot calls one rule and compares.
 * taxCodeConversionTables and vatOfficeTable instead sweep every table character or every
 * three-digit key.
 */
#include "BodyMassIndex.h"
#include "TaxCode.h"
#include "VatNumber.h"

#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(TaxCode::Verdict)
Q_DECLARE_METATYPE(VatNumber::Verdict)
Q_DECLARE_METATYPE(BodyMassIndex::Problem)
Q_DECLARE_METATYPE(BodyMassIndex::Sex)

using BodyMassIndex::Problem;
using BodyMassIndex::Sex;

class TestCheckRules : public QObject {
    Q_OBJECT
private slots:
    void taxCode_data();
    void taxCode();
    void taxCodeConversionTables();
    void vatNumber_data();
    void vatNumber();
    void vatOfficeTable();
    void digitsOnly();
    void bodyMassIndex_data();
    void bodyMassIndex();
    void verdictBounds_data();
    void verdictBounds();
    void displayedIndex_data();
    void displayedIndex();
};

// Length is judged first: 15, 17 and 0 characters give WrongLength, never Wrong. Lower case is
// accepted. Blanks, hyphens, accented letters and characters after Z give Wrong.
void TestCheckRules::taxCode_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<TaxCode::Verdict>("verdict");
    using V = TaxCode::Verdict;
    QTest::newRow("valid") << "RSSMRA85T10A562S" << V::Valid;
    QTest::newRow("valid, other") << "MRTMTT91D08F205J" << V::Valid;
    QTest::newRow("valid, woman") << "BNCGLI80A41H501C" << V::Valid;
    QTest::newRow("one letter off") << "RSSMRA85T10A562T" << V::Wrong;
    QTest::newRow("two characters swapped") << "RSSMRA85T01A562S" << V::Wrong;
    QTest::newRow("lower case is upper-cased") << "rssmra85t10a562s" << V::Valid;
    QTest::newRow("15 characters") << "RSSMRA85T10A562" << V::WrongLength;
    QTest::newRow("17 characters") << "RSSMRA85T10A562SS" << V::WrongLength;
    QTest::newRow("empty") << "" << V::WrongLength;
    // ':' lies between '9' and 'A' in character code and is accepted with value 0. The next row
    // does the same with '@': fifteen of them sum to 0, so the check letter is A.
    QTest::newRow("codes 58 to 64 count 0") << "RSSMRA85T10A56:N" << V::Valid;
    QTest::newRow("at sign counts 0") << "@@@@@@@@@@@@@@@A" << V::Valid;
    QTest::newRow("blank inside") << "RSSMRA85 10A562S" << V::Wrong;
    QTest::newRow("hyphen") << "RSSMRA85T10A56-S" << V::Wrong;
    QTest::newRow("accented letter") << QString::fromUtf8("RSSMRÀ85T10A562S") << V::Wrong;
    QTest::newRow("character above Z") << "RSSMRA85T10A56[S" << V::Wrong;
    // A digit in the check position gives Wrong, not WrongLength.
    QTest::newRow("check character not a letter") << "RSSMRA85T10A5620" << V::Wrong;
}

void TestCheckRules::taxCode() {
    QFETCH(QString, code);
    QFETCH(TaxCode::Verdict, verdict);
    QCOMPARE(TaxCode::check(code), verdict);
}

// Every value of both published tables: one character at position 1 (odd) or 2 (even), digit
// 0 everywhere else, which adds 7 (odd 0 = 1, seven times) or 8.
void TestCheckRules::taxCodeConversionTables() {
    const QString chars = QStringLiteral("0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    // odd[i] is the odd-position value of chars[i]. A digit and the letter ten places after it (0
    // and A, 1 and B, …) share a value, which is why the first ten entries repeat.
    const int odd[] = {1,  0,  5, 7, 9,  13, 15, 17, 19, 21, 1,  0,  5,  7,  9,  13, 15, 17,
                       19, 21, 2, 4, 18, 20, 11, 3,  6,  8,  12, 14, 16, 10, 22, 25, 24, 23};
    for (int i = 0; i < chars.size(); ++i) {
        const QString atOdd = chars.at(i) + QString(14, u'0');
        const QString atEven = u'0' + chars.at(i) + QString(13, u'0');
        // The even-position value is the digit itself or the letter's index in the alphabet. For
        // 'B' (i = 11), odd gives (0 + 7) % 26 = 7, so 'H', and even gives (1 + 8) % 26 = 9, so
        // 'J'.
        const int even = i < 10 ? i : i - 10;
        QVERIFY2(TaxCode::expectedCheckCharacter(atOdd) == QChar(u'A' + (odd[i] + 7) % 26),
                 qPrintable(atOdd));
        QVERIFY2(TaxCode::expectedCheckCharacter(atEven) == QChar(u'A' + (even + 8) % 26),
                 qPrintable(atEven));
    }
    // Fourteen characters, one short of the fifteen the check covers, give a null QChar.
    QVERIFY(TaxCode::expectedCheckCharacter(QStringLiteral("RSSMRA85T10A56")).isNull());
}

// The office is the three digits before the check digit: 12345670587 gives 058, Roma 1, and
// 1234567103x gives 103, which has no name, yet the number is still Valid. Eleven characters with
// a letter or a blank give Wrong, while ten or twelve give WrongLength.
void TestCheckRules::vatNumber_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<VatNumber::Verdict>("verdict");
    QTest::addColumn<QString>("office");
    using V = VatNumber::Verdict;
    QTest::newRow("Roma 1") << "12345670587" << V::Valid << "Roma 1";
    QTest::newRow("check digit off") << "12345670588" << V::Wrong << "";
    QTest::newRow("no office 103") << "12345671031" << V::Valid << "";
    QTest::newRow("eleven zeros") << "00000000000" << V::Valid << "";
    QTest::newRow("120") << "12345671205" << V::Valid << "Bologna 2";
    QTest::newRow("121") << "12345671213" << V::Valid << "Napoli 2";
    QTest::newRow("first office") << "01234560017" << V::Valid << "Torino";
    // Five nines at odd positions add 45, and the five doubled nines count 9 each (18 − 9), adding
    // another 45. That makes 90, so the check digit is 0.
    QTest::newRow("even digit doubled past 9") << "99999999990" << V::Valid << "";
    QTest::newRow("10 digits") << "1234567058" << V::WrongLength << "";
    QTest::newRow("12 digits") << "123456705877" << V::WrongLength << "";
    QTest::newRow("empty") << "" << V::WrongLength << "";
    QTest::newRow("letter at the end") << "1234567058A" << V::Wrong << "";
    QTest::newRow("blank inside") << "1234 670587" << V::Wrong << "";
}

// Offices are only compared for Valid rows, so rows with a wrong length or check digit never reach
// officeCode.
void TestCheckRules::vatNumber() {
    QFETCH(QString, number);
    QFETCH(VatNumber::Verdict, verdict);
    QFETCH(QString, office);
    QCOMPARE(VatNumber::check(number), verdict);
    if (verdict == VatNumber::Verdict::Valid)
        QCOMPARE(VatNumber::officeName(VatNumber::officeCode(number)), office);
}

// Sweeps every zero-padded key from 000 to 999 and requires a name exactly for 001–102, 120 and
// 121; every other key must map to an empty string. An unpadded key such as "58" matches nothing.
void TestCheckRules::vatOfficeTable() {
    for (int code = 0; code < 1000; ++code) {
        const QString key = QStringLiteral("%1").arg(code, 3, 10, QLatin1Char('0'));
        const bool known = (code >= 1 && code <= 102) || code == 120 || code == 121;
        QVERIFY2(VatNumber::officeName(key).isEmpty() != known, qPrintable(key));
    }
    QCOMPARE(VatNumber::officeName("001"), "Torino");
    QCOMPARE(VatNumber::officeName("040"), QString::fromUtf8("Forlì"));
    QCOMPARE(VatNumber::officeName("058"), "Roma 1");
    QCOMPARE(VatNumber::officeName("080"), "Reggio Calabria");
    QCOMPARE(VatNumber::officeName("096"), "Monza (Milano 2)");
    QCOMPARE(VatNumber::officeName("099"), "Chiavari (Genova 2)");
    QCOMPARE(VatNumber::officeName("101"), "Bologna 2");
    QCOMPARE(VatNumber::officeName("102"), "Napoli 2");
    QCOMPARE(VatNumber::officeName("58"), QString());
}

// Empty input is not digits-only, and only ASCII 0–9 count: digits that Unicode classes as decimal
// in other scripts are refused.
void TestCheckRules::digitsOnly() {
    QVERIFY(VatNumber::isDigitsOnly("0"));
    QVERIFY(VatNumber::isDigitsOnly("12345670587"));
    QVERIFY(!VatNumber::isDigitsOnly(""));
    QVERIFY(!VatNumber::isDigitsOnly("0123456789A"));
    QVERIFY(!VatNumber::isDigitsOnly("123 4"));
    QVERIFY(!VatNumber::isDigitsOnly(QString::fromUtf8("١٢٣"))); // digits of another script
}

// Weight is judged before height: with both empty the problem is MissingWeight, and zero weight
// with empty height is ZeroWeight. A weight below 1 counts as zero (0,9). Surrounding blanks are
// trimmed, the comma is the only decimal separator, and text that does not parse counts as
// missing.
void TestCheckRules::bodyMassIndex_data() {
    QTest::addColumn<QString>("weight");
    QTest::addColumn<QString>("height");
    QTest::addColumn<Problem>("problem");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("woman");
    QTest::addColumn<QString>("man");
    const QString norma = "IL TUO PESO E' NELLA NORMA!";
    QTest::newRow("70/175") << "70"
                            << "175" << Problem::None << "22,86" << norma << norma;
    QTest::newRow("79/175 shown 25,8, below 25.8") << "79"
                                                   << "175" << Problem::None << "25,8" << norma << norma;
    QTest::newRow("70/200 exactly 17.5") << "70"
                                         << "200" << Problem::None << "17,5"
                                         << "SEI SOTTOPESO!"
                                         << "SEI SOTTOPESO!";
    QTest::newRow("35/100") << "35"
                            << "100" << Problem::None << "35"
                            << "SEI GRAVEMENTE OBESA!"
                            << "SEI GRAVEMENTE OBESO!";
    QTest::newRow("40/100") << "40"
                            << "100" << Problem::None << "40"
                            << "SEI PATOLOGICAMENTE OBESA!"
                            << "SEI PATOLOGICAMENTE OBESO!";
    QTest::newRow("50/100") << "50"
                            << "100" << Problem::None << "50"
                            << "SEI SUPER-OBESA!"
                            << "SEI SUPER-OBESO!";
    QTest::newRow("60/100") << "60"
                            << "100" << Problem::None << "60"
                            << "LA TUA OBESITA' E' GRAVISSIMA!"
                            << "LA TUA OBESITA' E' GRAVISSIMA!";
    // 40 / 2² = 10, shown as a whole number, below 17.5 and so in the lowest band.
    QTest::newRow("40/200") << "40"
                            << "200" << Problem::None << "10"
                            << "SEI ANORESSICA!"
                            << "SEI ANORESSICO!";
    QTest::newRow("decimal comma, blanks") << " 70,5 "
                                           << "175" << Problem::None << "23,02" << norma << norma;
    QTest::newRow("zero weight") << "0"
                                 << "175" << Problem::ZeroWeight << ""
                                 << ""
                                 << "";
    QTest::newRow("weight below 1") << "0,9"
                                    << "175" << Problem::ZeroWeight << ""
                                    << ""
                                    << "";
    QTest::newRow("empty weight") << ""
                                  << "175" << Problem::MissingWeight << ""
                                  << ""
                                  << "";
    QTest::newRow("blank weight") << "   "
                                  << "175" << Problem::MissingWeight << ""
                                  << ""
                                  << "";
    QTest::newRow("weight checked first") << ""
                                          << "" << Problem::MissingWeight << ""
                                          << ""
                                          << "";
    QTest::newRow("zero weight before height") << "0"
                                               << "" << Problem::ZeroWeight << ""
                                               << ""
                                               << "";
    QTest::newRow("empty height") << "70"
                                  << "" << Problem::MissingHeight << ""
                                  << ""
                                  << "";
    QTest::newRow("zero height") << "70"
                                 << "00" << Problem::ZeroHeight << ""
                                 << ""
                                 << "";
    QTest::newRow("weight not a number") << "settanta"
                                         << "175" << Problem::MissingWeight << ""
                                         << ""
                                         << "";
    QTest::newRow("height not a number") << "70"
                                         << "1,75m" << Problem::MissingHeight << ""
                                         << ""
                                         << "";
    QTest::newRow("full stop is not a decimal separator") << "70.5"
                                                          << "175" << Problem::MissingWeight << ""
                                                          << ""
                                                          << "";
}

// Problem rows leave the text columns empty and return early. Only a valid result has its index
// formatted and judged for both sexes.
void TestCheckRules::bodyMassIndex() {
    QFETCH(QString, weight);
    QFETCH(QString, height);
    QFETCH(Problem, problem);
    const BodyMassIndex::Result result = BodyMassIndex::compute(weight, height);
    QCOMPARE(result.problem, problem);
    if (problem != Problem::None)
        return;
    QTEST(BodyMassIndex::displayed(result.index), "shown");
    QTEST(BodyMassIndex::verdict(result.index, Sex::Woman), "woman");
    QTEST(BodyMassIndex::verdict(result.index, Sex::Man), "man");
}

// Each bound belongs to the band above it; the value just below belongs to the band below.
void TestCheckRules::verdictBounds_data() {
    QTest::addColumn<Sex>("sex");
    QTest::addColumn<double>("bound");
    QTest::addColumn<QString>("below");
    QTest::addColumn<QString>("from");
    const QStringList women = {"SEI ANORESSICA!",
                               "SEI SOTTOPESO!",
                               "IL TUO PESO E' NELLA NORMA!",
                               "SEI LEGGERMENTE SOVRAPPESO!",
                               "SEI SOVRAPPESO!",
                               "SEI OBESA!",
                               "SEI GRAVEMENTE OBESA!",
                               "SEI PATOLOGICAMENTE OBESA!",
                               "SEI SUPER-OBESA!",
                               "LA TUA OBESITA' E' GRAVISSIMA!"};
    const QStringList men = {"SEI ANORESSICO!",
                             "SEI SOTTOPESO!",
                             "IL TUO PESO E' NELLA NORMA!",
                             "SEI LEGGERMENTE SOVRAPPESO!",
                             "SEI SOVRAPPESO!",
                             "SEI OBESO!",
                             "SEI GRAVEMENTE OBESO!",
                             "SEI PATOLOGICAMENTE OBESO!",
                             "SEI SUPER-OBESO!",
                             "LA TUA OBESITA' E' GRAVISSIMA!"};
    // From 35 up the bounds are shared. Below that the sexes differ at four of the five bounds
    // after 17.5. Nine bounds split the ten verdicts, with list[i] the band below bound i and
    // list[i + 1] the band from it.
    const double womenBounds[] = {17.5, 19.1, 25.8, 27.3, 32.3, 35, 40, 50, 60};
    const double menBounds[] = {17.5, 20.7, 26.4, 27.8, 31.1, 35, 40, 50, 60};
    for (int i = 0; i < 9; ++i) {
        QTest::addRow("woman %g", womenBounds[i]) << Sex::Woman << womenBounds[i] << women[i] << women[i + 1];
        QTest::addRow("man %g", menBounds[i]) << Sex::Man << menBounds[i] << men[i] << men[i + 1];
    }
}

void TestCheckRules::verdictBounds() {
    QFETCH(Sex, sex);
    QFETCH(double, bound);
    // nextafter toward 0 gives the largest double below the bound, so the band change must happen
    // exactly at the bound, with no tolerance either side.
    QTEST(BodyMassIndex::verdict(std::nextafter(bound, 0.0), sex), "below");
    QTEST(BodyMassIndex::verdict(bound, sex), "from");
}

void TestCheckRules::displayedIndex_data() {
    QTest::addColumn<double>("index");
    QTest::addColumn<QString>("shown");
    QTest::newRow("two decimals") << 22.857142857142858 << "22,86";
    QTest::newRow("trailing zero dropped") << 25.79591836734694 << "25,8";
    QTest::newRow("whole") << 25.0 << "25";
    QTest::newRow("half rounds up") << 0.125 << "0,13";
    QTest::newRow("below half rounds down") << 17.4949 << "17,49";
    QTest::newRow("large") << 999999990000.0 << "999999990000";
}

void TestCheckRules::displayedIndex() {
    QFETCH(double, index);
    QTEST(BodyMassIndex::displayed(index), "shown");
}

QTEST_MAIN(TestCheckRules)
#include "tst_checkrules.moc"
