/*
 * Tests the summary list screen and the SummaryRows helpers it uses. The helper tests cover
 * fitting a value to a column width, the case-folding sort, the repeated find and fittedMayLead.
 * FakeList stands in for an archive. It overrides scanArchive, appendRow, lists and deliver so the
 * screen's filling, lookup and delivery run on records held in memory. The screen tests drive the
 * real widgets with QTest clicks and keys and read results from rows(), the selection, delivered,
 * and the env's messages and prints. Every FakeList writes its find text into the same
 * namespace-level `remembered`, which the last screen test checks across two screens.
 */
#include "Cp1252.h"
#include "FileError.h"
#include "Modal.h"
#include "PrintService.h"
#include "PrintedReports.h"
#include "ScreenLook.h"
#include "SummaryListScreen.h"
#include "SummaryRows.h"
#include "TestEnv.h"
#include "TypeText.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <vector>

namespace {

// The screen writes its last find text here, as closingEmptiesTheListAndShowingForgetsTheFindText
// checks. Being outside any screen, it outlives each FakeList.
QString remembered;

// A list screen over records held in memory: a record is its own row text (Latin-1, zero
// terminated); one starting with '#' is not listed; a record "!" makes the scan fail there.
class FakeList final : public SummaryListScreen {
public:
    // Each record is stored as Latin-1 bytes. With sorted false, fill keeps the records in scan
    // order.
    explicit FakeList(const QStringList& records, bool sorted = true)
        : SummaryListScreen(nullptr,
                            {QStringLiteral("FakeList"), QStringLiteral(" Elenco di prova"),
                             QStringLiteral("PROVA"), Kind::Summary, sorted},
                            remembered) {
        for (const QString& r : records)
            m_records.push_back(r.toLatin1());
    }
    QString printTitle() const override { return QStringLiteral("Prova"); }
    // Makes the protected fillList callable from the tests.
    void fill() { fillList(); }

    // The position and record of every deliver call, in call order.
    std::vector<std::pair<qint64, QString>> delivered;

protected:
    // Positions start at 1 and count every record, the unlisted ones too. A "!" throws before it
    // is visited, so the records after it are never seen. A visit that returns false ends the
    // scan.
    void scanArchive(const Visit& visit) const override {
        qint64 position = 0;
        for (const QByteArray& r : m_records) {
            if (r == "!")
                throw FileError("read");
            if (!visit(++position, r.constData()))
                return;
        }
    }
    void appendRow(const char* record, QString& row) const override { row += QString::fromLatin1(record); }
    // Only a '#' in the first byte hides a record; an empty record is listed.
    bool lists(const char* record) const override { return record[0] != '#'; }
    void deliver(qint64 position, const char* record) override {
        delivered.emplace_back(position, QString::fromLatin1(record));
    }

private:
    std::vector<QByteArray> m_records;
};

// A double click as the mouse gives it: its first click selects the row under it.
void doubleClickAt(SummaryListScreen& s, const QPoint& at) {
    QTest::mouseClick(s.lstRecords->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(s.lstRecords->viewport(), Qt::LeftButton, {}, at);
}

qsizetype selectedRow(const SummaryListScreen& s) {
    const auto rows = s.lstRecords->selectionModel()->selectedIndexes();
    // Returns -1 with no selection, otherwise the row of the first selected index.
    return rows.isEmpty() ? -1 : rows.constFirst().row();
}

} // namespace

class TestSummaryList : public QObject {
    Q_OBJECT
private slots:
    void init() { env = std::make_unique<TestEnv>(); }
    void cleanup() {
        // Windows are closed first, while the env still exists.
        closeAllWindows();
        env.reset();
    }

    void fittedWidth_data();
    void fittedWidth();
    void sortOrder();
    void fittedMayLead_data();
    void fittedMayLead();
    void findSequences();
    void fillSortsOrKeepsFileOrderAndLooksFixed();
    void aFailedFillKeepsTheRowsFoundBefore();
    void findButtonAndEnter();
    void findOnAnEmptyListIsTold();
    void doubleClickDeliversEveryEqualRowInFileOrder();
    void doubleClickWithoutSelectionOnlyCloses();
    void closingEmptiesTheListAndShowingForgetsTheFindText();
    void stampaPrintsTheDisplayedRowsUnderTheTitle();

private:
    std::unique_ptr<TestEnv> env;
};

// fitted trims first, then pads with blanks or cuts so the result is exactly `width` characters
// long.
void TestSummaryList::fittedWidth_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    QTest::newRow("shorter padded") << "ab" << 5 << "ab   ";
    QTest::newRow("exactly N whole") << "abcde" << 5 << "abcde";
    QTest::newRow("N + 1 cut") << "abcdef" << 5 << "abcde";
    QTest::newRow("blanks trimmed first") << "  abcde \t" << 5 << "abcde";
    QTest::newRow("inner blanks kept") << " a b " << 4 << "a b ";
    QTest::newRow("empty") << "" << 3 << "   ";
    // "€ perché" cut to 7 characters keeps "€ perch".
    QTest::newRow("code page") << QStringLiteral("€ perché") << 7 << QStringLiteral("€ perch");
}

void TestSummaryList::fittedWidth() {
    QFETCH(QString, value);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QString row = QStringLiteral("|");
    // The value goes through the code page before fitting, and fitted appends to the row, so the
    // leading "|" must survive.
    SummaryRows::RowWriter(row).fitted(Cp1252::encode(value), width);
    QCOMPARE(row, QStringLiteral("|") + expected);
}

void TestSummaryList::fittedMayLead_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QByteArray>("stored");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("mayLead");
    // The key must begin with the trimmed stored name fitted to `width`. A blank name matches any
    // key, and a width of 5 cuts "Rossi Mario" to "Rossi".
    QTest::newRow("same name") << "Rossi Mario   Tel. 1" << QByteArray(" Rossi Mario ") << 30 << true;
    QTest::newRow("other name") << "Rossi Mario   Tel. 1" << QByteArray("Rossi Maria") << 30 << false;
    QTest::newRow("blank name decides nothing") << "Tel. 1" << QByteArray("   ") << 30 << true;
    QTest::newRow("cut at the width") << "Rossi  Tel. 1" << QByteArray("Rossi Mario") << 5 << true;
    QTest::newRow("key shorter than the name") << "Ros" << QByteArray("Rossi") << 30 << false;
    QTest::newRow("accented byte") << "Citt\u00e0 x" << QByteArray("Citt\xe0") << 30 << true;
    QTest::newRow("case counts") << "rossi" << QByteArray("Rossi") << 30 << false;
}

void TestSummaryList::fittedMayLead() {
    QFETCH(QString, key);
    QFETCH(QByteArray, stored);
    QFETCH(int, width);
    // Compares the result with the "mayLead" column.
    QTEST(SummaryRows::fittedMayLead(key, stored, width), "mayLead");
}

void TestSummaryList::sortOrder() {
    // Only a-z are folded; accented letters sort by their 8-bit code, after every ASCII letter;
    // equal keys keep their order.
    QStringList rows{QStringLiteral("zeta"),   QStringLiteral("Àrea"), QStringLiteral("alfa 2"),
                     QStringLiteral("Beta"),   QStringLiteral("àrea"), QStringLiteral("ALFA 1"),
                     QStringLiteral("alfa 1"), QStringLiteral("Šabc"), QStringLiteral("b")};
    // As the expected order shows, Š sorts before À, À before à, and "ALFA 1" keeps its place
    // before "alfa 1".
    SummaryRows::sort(rows);
    QCOMPARE(rows, (QStringList{"ALFA 1", "alfa 1", "alfa 2", "b", "Beta", "zeta", QStringLiteral("Šabc"),
                                QStringLiteral("Àrea"), QStringLiteral("àrea")}));

    // The same past the first sixteen characters.
    QStringList longRows{
        "Rossi Maria Anna zeta", "rossi maria anna beta", QStringLiteral("Rossi Maria Anna àlfa"),
        "ROSSI MARIA ANNA BETA", "ROSSI MARIA ANNA Alfa", "Rossi Maria Anna"};
    // "Rossi Maria Anna" is exactly 16 characters and comes first as a prefix of the others.
    // "rossi maria anna beta" and "ROSSI MARIA ANNA BETA" fold to the same key and keep their
    // input order.
    SummaryRows::sort(longRows);
    QCOMPARE(longRows, (QStringList{"Rossi Maria Anna", "ROSSI MARIA ANNA Alfa", "rossi maria anna beta",
                                    "ROSSI MARIA ANNA BETA", "Rossi Maria Anna zeta",
                                    QStringLiteral("Rossi Maria Anna àlfa")}));
}

void TestSummaryList::findSequences() {
    const QStringList rows{"uno", "due ROSSI", "tre", "quattro", "cinque", "sei rossi", "sette"};
    // A local that hides the namespace-level `remembered`, so these calls do not touch the
    // screen's find text.
    QString remembered;
    // The same text three times: rows 1 and 5 match.
    QCOMPARE(SummaryRows::find(rows, 0, "rossi", remembered), 1);
    QCOMPARE(remembered, QStringLiteral("rossi"));
    QCOMPARE(SummaryRows::find(rows, 1, "rossi", remembered), 5);
    // The same text after row 5 finds nothing further down, so the search wraps round to row 1.
    QCOMPARE(SummaryRows::find(rows, 5, "Rossi", remembered), 1); // folded: the same text again
    // A new text starts from the top even with row 5 selected.
    QCOMPARE(SummaryRows::find(rows, 5, "e", remembered), 1);
    // Only the selected row matches: it stays.
    QCOMPARE(SummaryRows::find(rows, 3, "quattro", remembered), 3);
    QCOMPARE(SummaryRows::find(rows, 3, "quattro", remembered), 3);
    // Nothing matches, an empty text matches nothing, and accented capitals are not folded.
    QCOMPARE(SummaryRows::find(rows, 2, "xyz", remembered), -1);
    QCOMPARE(SummaryRows::find(rows, 2, "", remembered), -1);
    QCOMPARE(SummaryRows::find({QStringLiteral("città")}, 0, QStringLiteral("CITTÀ"), remembered), -1);
    QCOMPARE(SummaryRows::find({QStringLiteral("città")}, 0, QStringLiteral("CITTà"), remembered), 0);
    // A leading blank is part of the text.
    QCOMPARE(SummaryRows::find({"rossi mario", "mario rossi"}, 0, " rossi", remembered), 1);
}

void TestSummaryList::fillSortsOrKeepsFileOrderAndLooksFixed() {
    // "#hidden" is left out, and the sort folds case so "Alfa" comes before "beta".
    FakeList sorted({"beta", "#hidden", "Alfa", "gamma"});
    sorted.fill();
    QCOMPARE(sorted.rows(), (QStringList{"Alfa", "beta", "gamma"}));
    FakeList unsorted({"beta", "#hidden", "Alfa"}, false);
    unsorted.fill();
    QCOMPARE(unsorted.rows(), (QStringList{"beta", "Alfa"}));

    // Fixed font and colour whatever the list's style; rows 1600 wide, scroll bars shown.
    sorted.lstRecords->setStyleSheet(QStringLiteral("font: 20pt \"Arial\"; color: red;"));
    const QModelIndex first = sorted.lstRecords->model()->index(0, 0);
    const QFont font = first.data(Qt::FontRole).value<QFont>();
    QCOMPARE(font.family(), QStringLiteral("Courier New"));
    QCOMPARE(font.pointSize(), 12);
    QVERIFY(font.fixedPitch());
    QCOMPARE(font.styleHint(), QFont::TypeWriter);
    QCOMPARE(first.data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
    QCOMPARE(first.data(Qt::SizeHintRole).toSize().width(), 1600);
    QCOMPARE(sorted.lstRecords->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(sorted.lstRecords->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

    // The window cannot be resized: its minimum and maximum sizes are equal.
    QCOMPARE(sorted.size(), QSize(862, 560));
    QCOMPARE(sorted.minimumSize(), sorted.maximumSize());
    QCOMPARE(sorted.windowTitle(), QStringLiteral(" Elenco di prova"));
    QVERIFY(!(sorted.windowFlags() & Qt::WindowCloseButtonHint));
    QCOMPARE(sorted.lstRecords->size(), QSize(801, 273));
    QCOMPARE(sorted.lblRigo03->text(),
             QStringLiteral("Fare doppio clic su una voce in elenco per richiamare la scheda"));
    // This screen has no lblTrovate label; the pointer is null.
    QCOMPARE(sorted.lblTrovate, nullptr);
}

void TestSummaryList::aFailedFillKeepsTheRowsFoundBefore() {
    FakeList list({"beta", "alfa", "!", "gamma"});
    // The scan throws at "!" after reading beta and alfa, and gamma is never read.
    QVERIFY_THROWS_EXCEPTION(FileError, list.fill());
    // The rows found before the failure are kept, and sorted.
    QCOMPARE(list.rows(), (QStringList{"alfa", "beta"}));
}

void TestSummaryList::findButtonAndEnter() {
    FakeList list({"uno", "due rossi", "tre", "sei rossi"}, false);
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    list.fill();
    list.txtTrova->setFocus();
    QTest::keyClicks(list.txtTrova, "rossi");
    // Enter only moves the focus to "Trova".
    QTest::keyClick(list.txtTrova, Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), list.btnTrova);
    QCOMPARE(selectedRow(list), -1);
    // Space on the button runs the first search for a new text, which starts from the top: row 1.
    QTest::keyClick(list.btnTrova, Qt::Key_Space);
    QCOMPARE(selectedRow(list), 1);
    // The same text again continues after row 1 to row 3, and the next click wraps round to row 1.
    QTest::mouseClick(list.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(list), 3);
    QTest::mouseClick(list.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(list), 1);
    // An empty box selects only the first row when none was selected.
    list.txtTrova->clear();
    QTest::mouseClick(list.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(list), 1);
    list.lstRecords->clearSelection();
    QTest::mouseClick(list.btnTrova, Qt::LeftButton);
    QCOMPARE(selectedRow(list), 0);
    QVERIFY(env->messages.isEmpty());
}

// The only record is hidden, so the list is empty when Trova is clicked.
void TestSummaryList::findOnAnEmptyListIsTold() {
    FakeList list({"#hidden"});
    list.show();
    list.fill();
    QTest::mouseClick(list.btnTrova, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Plain);
    QCOMPARE(env->lastText(), QStringLiteral("Ricerca non applicabile: la lista non contiene nessuna voce."));
}

void TestSummaryList::doubleClickDeliversEveryEqualRowInFileOrder() {
    // The lookup rebuilds every record's row, the unlisted ones too, and compares trimmed rows.
    FakeList list({"beta", "alfa ", "#x", "alfa", "gamma", " alfa"});
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    list.fill();
    // Sorted, " alfa" comes first because of its leading blank; "alfa" comes before "alfa "
    // because it is shorter.
    QCOMPARE(list.rows().at(0), QStringLiteral(" alfa"));
    const QModelIndex row = list.lstRecords->model()->index(1, 0); // "alfa"
    QCOMPARE(row.data().toString(), QStringLiteral("alfa"));
    // Positions 2, 4 and 6 trim to "alfa". Position 3, "#x", is rebuilt but does not match.
    doubleClickAt(list, list.lstRecords->visualRect(row).center());
    const std::vector<std::pair<qint64, QString>> expected{{2, "alfa "}, {4, "alfa"}, {6, " alfa"}};
    QCOMPARE(list.delivered, expected);
    // Delivering hides the screen and empties its rows.
    QVERIFY(!list.isVisible());
    QVERIFY(list.rows().isEmpty());
}

void TestSummaryList::doubleClickWithoutSelectionOnlyCloses() {
    FakeList list({"alfa", "alfa", "!"});
    list.show();
    QVERIFY(QTest::qWaitForWindowActive(&list));
    // The scan fails on the third record, after two rows were found.
    QVERIFY_THROWS_EXCEPTION(FileError, list.fill());
    QCOMPARE(list.rows().size(), 2);
    // The point lies below the two rows, so no row is selected and the double click only closes
    // the screen.
    doubleClickAt(list, QPoint(400, 250)); // below the rows
    QVERIFY(list.delivered.empty());
    QVERIFY(!list.isVisible());

    // A read failure part way: what was delivered stays, the screen closes without a message.
    list.show();
    QVERIFY_THROWS_EXCEPTION(FileError, list.fill());
    // The lookup reaches "!" after delivering positions 1 and 2. The failure does not reach the
    // test, and no message is shown.
    doubleClickAt(list, list.lstRecords->visualRect(list.lstRecords->model()->index(0, 0)).center());
    const std::vector<std::pair<qint64, QString>> expected{{1, "alfa"}, {2, "alfa"}};
    QCOMPARE(list.delivered, expected);
    QVERIFY(!list.isVisible());
    QVERIFY(env->messages.isEmpty());
}

void TestSummaryList::closingEmptiesTheListAndShowingForgetsTheFindText() {
    FakeList list({"uno", "due"});
    list.show();
    list.fill();
    list.txtTrova->setText("due");
    QTest::mouseClick(list.btnTrova, Qt::LeftButton);
    // The Trova click wrote the find text into the namespace-level `remembered`.
    QCOMPARE(remembered, QStringLiteral("due"));
    // Chiudi hides the screen and empties its rows.
    QTest::mouseClick(list.btnChiudi, Qt::LeftButton);
    QVERIFY(!list.isVisible());
    QVERIFY(list.rows().isEmpty());
    FakeList another({"x"});
    another.show();
    // Showing another screen clears the remembered text and its own find box.
    QCOMPARE(remembered, QString());
    QCOMPARE(another.txtTrova->text(), QString());
}

void TestSummaryList::stampaPrintsTheDisplayedRowsUnderTheTitle() {
    // Printing uses the displayed rows, so "#hidden" is absent and the sorted order is kept.
    FakeList list({"beta [x]", "#hidden", "Alfa", "gamma"});
    list.show();
    list.fill();
    QTest::mouseClick(list.btnStampa, Qt::LeftButton);
    QCOMPARE(env->prints().printed.size(), 1);
    QCOMPARE(env->prints().printed.first().request, PrintService::Request::Print); // no preview
    const PreparedReport& printed = env->prints().printed.first().report;
    QCOMPARE(printed.texts(QStringLiteral("txtTitolo")), QStringList{"Prova"});
    QCOMPARE(printed.texts(QStringLiteral("txtRiepilogo")), (QStringList{"Alfa", "beta [x]", "gamma"}));
    // The page footer begins with the print date and is followed by the time.
    QVERIFY(printed.texts(QStringLiteral("txtPagina"))
                .value(0)
                .startsWith(QStringLiteral("Stampa eseguita in data 12/12/2026 alle ore ")));
    // Printing leaves the screen open and shows no message.
    QVERIFY(list.isVisible());
    QVERIFY(env->messages.isEmpty());
}

QTEST_MAIN(TestSummaryList)
#include "tst_summarylist.moc"
