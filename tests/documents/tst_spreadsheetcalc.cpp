/*
 * Checks an exported spreadsheet against a real spreadsheet program. SpreadsheetExport::run writes
 * the file into a TestEnv folder. Headless LibreOffice converts that file to CSV in a temporary
 * folder. parseCsv splits the CSV back into cells so the test can compare them with the headings
 * and values that went in. The test runs only when soffice is found on the PATH.
 */
#include "ExportBytes.h"
#include "SpreadsheetExport.h"
#include "TestEnv.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <memory>

// An export opened by a real spreadsheet program: LibreOffice Calc, run headless, turns the file
// into CSV, and every heading and value must come back in its own cell exactly as typed.
// Needs the Debian package libreoffice-calc-nogui; skipped without it.
class TestSpreadsheetCalc : public QObject {
    Q_OBJECT
private slots:
    // Skips unless soffice is found on the PATH.
    void calcReadsEveryValueAsTyped();
};

namespace {

using ExportBytes::ListRows;

// RFC 4180 records: quoted fields may hold commas, doubled quotes and line breaks.
QList<QStringList> parseCsv(const QString& text) {
    // Finished records, one list of field texts each.
    QList<QStringList> records;
    QStringList record;
    QString field;
    // True between an opening quote and its closing quote; commas and line breaks read while it is
    // set belong to the field.
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            // Inside quotes, two quotes in a row stand for one literal quote, and the second one
            // is consumed here: "a""b" gives a"b.
            if (c == u'"' && i + 1 < text.size() && text.at(i + 1) == u'"') {
                field += u'"';
                ++i;
            } else if (c == u'"') {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == u'"') {
            quoted = true;
        } else if (c == u',') {
            record << field;
            field.clear();
        } else if (c == u'\n') {
            record << field;
            records << record;
            record.clear();
            field.clear();
        } else if (c != u'\r') {
            field += c;
        }
    }
    // Keeps a last record that has no line break after it. When the text ends with a line break
    // nothing more is added, so no empty trailing record appears.
    if (!field.isEmpty() || !record.isEmpty())
        records << (record << field);
    return records;
}

} // namespace

void TestSpreadsheetCalc::calcReadsEveryValueAsTyped() {
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        QSKIP("LibreOffice is not installed (no soffice on the PATH); install the Debian package "
              "libreoffice-calc-nogui to run this test");

    const TestEnv env;
    const SpreadsheetDefinition definition{QStringLiteral("Prova_Calc.xls"),
                                           QStringLiteral("Riepilogo Iscritti"),
                                           {{u"Cognome e nome"_qs, 250},
                                            {u"Città"_qs, 250},
                                            {u"CAP"_qs, 150},
                                            {u"Tessera n."_qs, 250},
                                            {u"Quota"_qs, 200},
                                            {u"Note"_qs, 400}}};
    const QList<QStringList> rows = {
        {u"  Niccolò Forlì  "_qs, u"Città di Castello"_qs, u"06012"_qs, u"12345678901234567890"_qs,
         u"€ 12,50"_qs, u"<b>Rock & Roll</b> </td></table>"_qs},
        {u"D'Annunzio \"Gabriele\""_qs, u""_qs, u"0175"_qs, u"1e5"_qs, u"12/01/2027"_qs, u"a, b; c"_qs},
    };
    // Both questions answered Yes; the test double records the opening instead of opening.
    SpreadsheetExport::run(nullptr, definition, ListRows(rows));
    // The path where run wrote the export inside the env's folder.
    const QString exported = env.file(definition.fileName);
    QVERIFY(QFile::exists(exported));

    // Gives LibreOffice its own user profile in a temporary folder, removed when the QTemporaryDir
    // goes out of scope.
    QTemporaryDir profile;
    QTemporaryDir out;
    QProcess calc;
    calc.start(soffice,
               {QStringLiteral("--headless"),
                QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(profile.path()).toString(),
                QStringLiteral("--convert-to"), QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1"),
                QStringLiteral("--outdir"), out.path(), exported});
    // The timeout is in milliseconds, so the run has three minutes to finish.
    QVERIFY2(calc.waitForFinished(180000), "LibreOffice did not finish in time");
    QCOMPARE(calc.exitCode(), 0);
    // The conversion keeps the export's base name and writes it with a .csv suffix in the output
    // folder.
    QFile csv(out.filePath(QStringLiteral("Prova_Calc.csv")));
    // If no CSV appeared, LibreOffice's error output becomes the failure message.
    QVERIFY2(csv.open(QIODevice::ReadOnly), qPrintable(QString::fromLocal8Bit(calc.readAllStandardError())));
    const QList<QStringList> cells = parseCsv(QString::fromUtf8(csv.readAll()));

    // The first expected record is the column headings, in definition order.
    QList<QStringList> expected;
    QStringList headings;
    for (const SpreadsheetColumn& column : definition.columns)
        headings << column.heading;
    expected << headings;
    // Only the blanks around the first name are lost. Leading zeros, the 20-digit number, the
    // currency text and the markup must come back as text exactly as typed.
    expected << QStringList{u"Niccolò Forlì"_qs, u"Città di Castello"_qs,
                            u"06012"_qs,         u"12345678901234567890"_qs,
                            u"€ 12,50"_qs,       u"<b>Rock & Roll</b> </td></table>"_qs};
    // The second row must come back unchanged: the quotes, the apostrophe, the empty value, "1e5",
    // the date and "a, b; c".
    expected << rows[1];
    QCOMPARE(cells, expected);
}

QTEST_MAIN(TestSpreadsheetCalc)
#include "tst_spreadsheetcalc.moc"
