/*
 * Tests the spreadsheet export in two layers. SpreadsheetDocument::bytes and ::write are compared
 * byte for byte with documents built from the ExportBytes head, cell and tail pieces.
 * SpreadsheetExport::run is driven through a TestEnv that init creates fresh for every test
 * function. The env's scripted confirmAnswers, its recorded messages and its opened list let each
 * test check which questions were asked, what ended up on disk and whether the file was opened.
 * The failure cases also check that an earlier export survives a failed write.
 */
#include "ExportBytes.h"
#include "FileSizeLimit.h"
#include "SpreadsheetDocument.h"
#include "SpreadsheetExport.h"
#include "TestEnv.h"

#include <QDir>
#include <QTest>

#include <memory>

// The spreadsheet export document, byte for byte, and the procedure both export screens run.
class TestSpreadsheetExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void documentBytes_data();
    void documentBytes();
    void largeDocumentHandedOnInPieces();

    void noAtFirstQuestionWritesNothing();
    void exportWritesAndOffersToOpen_data();
    void exportWritesAndOffersToOpen();
    void failedExportKeepsPreviousExport_data();
    void failedExportKeepsPreviousExport();

private:
    // Created in init and destroyed in cleanup, so no file, answer or message carries over from
    // one test function to the next.
    std::unique_ptr<TestEnv> m_env;
};

namespace {

using ExportBytes::kCell;
using ExportBytes::kTail;
using ExportBytes::ListRows;

// File name, sheet title, then one heading and width per column; each width reappears as a width=
// attribute in kHead.
const SpreadsheetDefinition kDefinition{
    QStringLiteral("Prova.xls"),
    QStringLiteral("Foglio è"),
    {{QStringLiteral("Nome"), 250}, {QStringLiteral("Città"), 150}, {QStringLiteral("Note"), 400}}};

// The head for the sheet title, then one bold, left-aligned heading cell per column, in definition
// order. Each accented letter is written as a single byte.
const QByteArray kHead = ExportBytes::head("Foglio \xE8") +
                         "<tr>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=250>Nome</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=150>Citt\xE0</td>"
                         "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td>"
                         "</tr>";

// The first row has blanks and a tab around its first value and markup-like characters in its
// third. The second row has characters with no single-byte form, an empty value and a number with
// a leading zero.
QList<QStringList> fixtureRows() {
    return {{u"  Rossi Mario \t"_qs, u"Forlì"_qs, u"<b>Tom & Jerry</b> 5 € > 4"_qs},
            {u"Łukasz 😀"_qs, u""_qs, u"06012"_qs}};
}

// Expected cells for fixtureRows. Surrounding blanks and the tab are trimmed, and <, > and &
// become entities. The euro sign is one byte. Ł and the emoji each become a single '?'. The empty
// value gives an empty cell, and 06012 keeps its zero.
const QByteArray kFixtureRows = "<tr>" + kCell + "Rossi Mario</td>" + kCell + "Forl\xEC</td>" + kCell +
                                "&lt;b&gt;Tom &amp; Jerry&lt;/b&gt; 5 \x80 &gt; 4</td></tr>"
                                "<tr>" +
                                kCell + "?ukasz ?</td>" + kCell + "</td>" + kCell + "06012</td></tr>";

// The question and message texts are compared verbatim, so their CR and LF sequences must stay
// exactly as written here.
const QString kFirstQuestion =
    u"L'esportazione dei dati in Excel può richiedere diversi minuti a seconda del numero di schede "
    u"presenti in archivio.\r\n\r\nSi vuole esportare i dati adesso?"_qs;
const QString kSecondQuestion =
    u"Le schede in archivio sono state esportate con successo.\r\n\r\nSi vuole aprire il file di Excel?"_qs;
const QString kFailure = u"Attenzione: il sistema non permette di esportare i dati.\n\r\n\r"
                         u"Accertarsi che il file di Excel non sia già aperto."_qs;

} // namespace

void TestSpreadsheetExport::init() {
    m_env = std::make_unique<TestEnv>();
}

void TestSpreadsheetExport::cleanup() {
    m_env.reset();
}

void TestSpreadsheetExport::documentBytes_data() {
    QTest::addColumn<QList<QStringList>>("rows");
    QTest::addColumn<QByteArray>("expected");
    // The same bytes exportWritesAndOffersToOpen expects to find in the written file.
    QTest::newRow("two rows") << fixtureRows() << kHead + kFixtureRows + kTail;
    // With zero rows the document still holds the heading row and the tail.
    QTest::newRow("no rows: heading row only") << QList<QStringList>() << kHead + kTail;
    // Only a damaged archive holds a line break inside a value: the document stays one line.
    QTest::newRow("line breaks inside a value")
        << QList<QStringList>{{u"Rossi\r\nMario"_qs, u"a\nb"_qs, u"\r"_qs}}
        << kHead + "<tr>" + kCell + "Rossi  Mario</td>" + kCell + "a b</td>" + kCell + "</td></tr>" + kTail;
}

// As the expected bytes of the third case show, each CR and each LF counts as one blank:
// "Rossi\r\nMario" gives two blanks, and a lone "\r" is left empty after trimming.
void TestSpreadsheetExport::documentBytes() {
    QFETCH(QList<QStringList>, rows);
    QFETCH(QByteArray, expected);
    // bytes builds the whole document in memory at once; write, tested next, hands it on in
    // pieces.
    const QByteArray document = SpreadsheetDocument::bytes(kDefinition, ListRows(rows));
    QCOMPARE(document, expected);
}

void TestSpreadsheetExport::largeDocumentHandedOnInPieces() {
    QList<QStringList> rows;
    // 20000 rows make a document big enough that write must split it.
    for (int i = 0; i < 20000; ++i)
        rows.append({QString::number(i), u"Città"_qs, u"a & b"_qs});
    const ListRows table(rows);
    QList<QByteArray> pieces;
    SpreadsheetDocument::write(kDefinition, table,
                               [&](QByteArrayView piece) { pieces.append(piece.toByteArray()); });

    // A single piece would mean write held the whole document at once.
    QVERIFY(pieces.size() > 1);
    QByteArray joined;
    for (const QByteArray& piece : pieces) {
        // Each piece must stay under 2 MiB (2097152 bytes).
        QVERIFY(piece.size() < 2 * 1024 * 1024); // never the whole archive at once
        joined += piece;
    }
    QByteArray expected = kHead;
    for (int i = 0; i < 20000; ++i)
        expected += "<tr>" + kCell + QByteArray::number(i) + "</td>" + kCell + "Citt\xE0</td>" + kCell +
                    "a &amp; b</td></tr>";
    // Joined, the pieces must equal the head, then every row with à as one byte and & escaped,
    // then the tail.
    QCOMPARE(joined, expected + kTail);
}

void TestSpreadsheetExport::noAtFirstQuestionWritesNothing() {
    // Only one answer is scripted: No to the first question, so run must stop before it asks
    // anything else.
    m_env->confirmAnswers = {false};
    SpreadsheetExport::run(nullptr, kDefinition, ListRows(fixtureRows()));
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].kind, Messages::Kind::Confirmation);
    QCOMPARE(m_env->messages[0].text, kFirstQuestion);
    // Answering No creates no file and opens nothing.
    QVERIFY(!QFile::exists(m_env->file(kDefinition.fileName)));
    QVERIFY(m_env->opened.isEmpty());
}

void TestSpreadsheetExport::exportWritesAndOffersToOpen_data() {
    QTest::addColumn<bool>("open");
    QTest::newRow("Yes opens the file") << true;
    QTest::newRow("No stops") << false;
}

void TestSpreadsheetExport::exportWritesAndOffersToOpen() {
    QFETCH(bool, open);
    // The old content shows that the export overwrites an existing file without asking first.
    m_env->writeFile(kDefinition.fileName, "previous export, replaced without a question");
    // Answers are used in order: Yes to the export question, then `open` for the question about
    // opening the file.
    m_env->confirmAnswers = {true, open};
    SpreadsheetExport::run(nullptr, kDefinition, ListRows(fixtureRows()));

    QCOMPARE(m_env->readFile(kDefinition.fileName), kHead + kFixtureRows + kTail);
    QCOMPARE(m_env->messages.size(), 2);
    QCOMPARE(m_env->messages[1].kind, Messages::Kind::Confirmation);
    QCOMPARE(m_env->messages[1].text, kSecondQuestion);
    // The opened path is wrapped in double quotes. folder() is concatenated directly with the file
    // name, so it already ends with a separator.
    QCOMPARE(m_env->opened, open ? QStringList{u'"' + m_env->folder() + u"Prova.xls\""_qs} : QStringList());
    // Nothing is left beside the export.
    QCOMPARE(QDir(m_env->folder()).entryList(QDir::Files | QDir::Hidden), QStringList{u"Prova.xls"_qs});
}

// Three ways a write can fail: a directory in place of the file, a size limit that stops the write
// partway, and a folder made unusable by the env.
void TestSpreadsheetExport::failedExportKeepsPreviousExport_data() {
    QTest::addColumn<QString>("cause");
    QTest::newRow("a folder where the file goes") << "folder";
    QTest::newRow("the disk fills half-way") << "full disk";
    QTest::newRow("the program folder cannot be written") << "unusable folder";
}

void TestSpreadsheetExport::failedExportKeepsPreviousExport() {
    QFETCH(QString, cause);
    const QByteArray previous = "the previous export";
    // Held only while run writes, then released on the next step after run, before the files are
    // checked.
    std::unique_ptr<FileSizeLimit> limit;
    if (cause == u"folder") {
        QVERIFY(QDir(m_env->folder()).mkdir(kDefinition.fileName));
    } else {
        m_env->writeFile(kDefinition.fileName, previous);
        if (cause == u"full disk")
            limit = std::make_unique<FileSizeLimit>(kHead.size() + 10);
        else
            m_env->makeFolderUnusable();
    }
    // Only the first answer is scripted, since a failed export must not ask the second question.
    m_env->confirmAnswers = {true};
    SpreadsheetExport::run(nullptr, kDefinition, ListRows(fixtureRows()));
    limit.reset();

    QCOMPARE(m_env->messages.size(), 2); // the first question and the failure, nothing more
    QCOMPARE(m_env->messages[1].kind, Messages::Kind::Plain);
    QCOMPARE(m_env->messages[1].text, kFailure);
    QVERIFY(m_env->opened.isEmpty());
    QDir folder(m_env->folder());
    if (cause == u"folder") {
        QVERIFY(QFileInfo(m_env->file(kDefinition.fileName)).isDir());
        // The directory is left in place and no file is created beside it.
        QCOMPARE(folder.entryList(QDir::Files | QDir::Hidden), QStringList());
    } else {
        QCOMPARE(m_env->readFile(kDefinition.fileName), previous);
        QStringList left = folder.entryList(QDir::Files | QDir::Hidden);
        // A file named not-a-folder is left out of the comparison if it is present.
        left.removeOne(u"not-a-folder"_qs);
        QCOMPARE(left, QStringList{kDefinition.fileName}); // no temporary file left
    }
}

QTEST_MAIN(TestSpreadsheetExport)
#include "tst_spreadsheetexport.moc"
