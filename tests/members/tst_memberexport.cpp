/*
 * Exercises the member export screen TfrmExpTiratori from opening to the written file. Each test
 * writes an archive through TestEnv, opens the screen, and drives its grid and tool buttons with
 * real mouse and key events. The export file Archivio_Iscritti.xls is then compared byte for byte
 * with a table built here from ExportBytes' head and tail, the heading row, and one dataRow per
 * card. Expected rows come from shownValues, which lists a card's fields in export order; single
 * entries are replaced wherever a test edits or alters a value. TestEnv's confirmAnswers answer
 * the screen's confirmation questions in order, and its opened and messages lists record what the
 * screen did.
 */
#include "Cp1252.h"
#include "ExportBytes.h"
#include "MemberCards.h"
#include "Modal.h"
#include "Screens.h"
#include "TfrmExpTiratori.h"
#include "TfrmGuida.h"
#include "TypeText.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using namespace MemberCards;

// The member export screen: the archive in the grid, edits, the file it writes, its buttons.
class TestMemberExport : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void screenAndColumns();
    void gridShowsEveryCardTrimmed();
    void exportBytes();
    void emptyArchiveExportsTheHeadingRowOnly();
    void editedCellsExportedArchiveUnchanged();
    void readOnlyColumnsTakeNoEdit();
    void unreadableArchiveGivesNoRowsSilently();
    void hints_data();
    void hints();
    void helpAndClose();
    void memberCardEditorOpensTheScreen();

private:
    void openScreen();
    void editCell(int row, int column, const QString& text, bool pressEnter);
    void clickTool(const char* name);

    // A fresh TestEnv per test, created in init, so files written by one test never reach the
    // next.
    std::unique_ptr<TestEnv> m_env;
    // Created by openScreen and destroyed in cleanup before the remaining windows are closed.
    std::unique_ptr<TfrmExpTiratori> m_screen;
};

namespace {

// File names relative to the test folder. kExport is the file the export writes and the screen may
// open.
const QString kArchive = QStringLiteral("Archivio_Iscritti.pro");
const QString kExport = QStringLiteral("Archivio_Iscritti.xls");

// Written by hand: the heading row of the member export, in Windows-1252.
const QByteArray kHeadingRow =
    "<tr>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Cognome e nome</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Data di nascita</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Cittadinanza</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Luogo di nascita</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Indirizzo di residenza</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Citt\xE0</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=150>CAP</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Nazione</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Codice fiscale</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Peso in kg</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Statura in cm</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Corsi di ballo frequentati</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Livello di competenza</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>E-mail</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Tel. casa</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Tel. cellulare</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Tessera n.</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Quota</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Data di rilascio</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Data di scadenza</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=250>Partner di ballo</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=300>Luogo di nascita</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=200>Data di nascita</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Indirizzo</td>"
    "<td style=\"text-align: left; font-weight: bold;\" width=400>Note</td>"
    "</tr>";

// Expected start of every export: the document head with this screen's title, then the heading
// row.
const QByteArray kHead = ExportBytes::head("Riepilogo Iscritti") + kHeadingRow;
using ExportBytes::kTail;

// Builds one expected table row by wrapping each value as ExportBytes::kCell + value + "</td>".
// The values must already be code page bytes with HTML characters escaped.
QByteArray dataRow(const QList<QByteArray>& values) {
    QByteArray row = "<tr>";
    for (const QByteArray& value : values)
        row += ExportBytes::kCell + value + "</td>";
    return row + "</tr>";
}

// A card whose every shown field says what it is: "DataNasc 2", "Citta 2" ...
QList<QByteArray> shownValues(int n) {
    QList<QByteArray> values;
    for (int f = 0; f <= MemberRecord::Note; ++f) {
        if (f == MemberRecord::Sesso)
            continue;
        // Values are encoded to code page 1252 bytes, as the export writes them.
        values.append(Cp1252::encode(card(n).value(MemberRecord::Field(f))));
    }
    return values;
}

// Card 1 with values that test trimming, accented and euro bytes, a leading zero in a text field,
// and HTML escaping.
TSchedaIscritto accentedCard() {
    TSchedaIscritto record = card(1);
    record.setValue(MemberRecord::Tiratore, u"  Niccolò Forlì  "_qs);
    // The leading zero must survive in both the grid and the export, so the CAP is kept as text.
    record.setValue(MemberRecord::Cap, u"06012"_qs);
    record.setValue(MemberRecord::Quota, u"€ 12,50"_qs);
    record.setValue(MemberRecord::Note, u"<b>Rock & Roll</b>"_qs);
    return record;
}

} // namespace

void TestMemberExport::init() {
    m_env = std::make_unique<TestEnv>();
}

// The environment is reset last, after the screen, every other window and the screen registrations
// are gone.
void TestMemberExport::cleanup() {
    m_screen.reset();
    closeAllWindows();
    Screens::unregisterAll();
    m_env.reset();
}

// Waits until the window is active, so that mouse and key events reach it.
void TestMemberExport::openScreen() {
    m_screen = std::make_unique<TfrmExpTiratori>();
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
}

// Looks the button up by object name, and fails the test with that name if it is missing.
void TestMemberExport::clickTool(const char* name) {
    auto* button = m_screen->findChild<QToolButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// Double-clicks the cell and types into the editor that opens, replacing its text.
void TestMemberExport::editCell(int row, int column, const QString& text, bool pressEnter) {
    QTableView* grid = m_screen->grdRecords;
    const QModelIndex index = grid->model()->index(row, column);
    grid->scrollTo(index);
    const QPoint centre = grid->visualRect(index).center();
    // The single click selects the cell, and the double click opens its editor.
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
    QLineEdit* editor = nullptr;
    // The editor appears after the events are processed, so QTRY retries until the focused widget
    // is a QLineEdit.
    QTRY_VERIFY((editor = qobject_cast<QLineEdit*>(QApplication::focusWidget())));
    // Select-all followed by Delete empties the editor, so the typed text replaces the old value.
    editor->selectAll();
    QTest::keyClick(editor, Qt::Key_Delete);
    typeText(editor, text);
    // Without Enter the editor stays open with uncommitted text;
    // editedCellsExportedArchiveUnchanged relies on this.
    if (pressEnter)
        QTest::keyClick(editor, Qt::Key_Return);
}

void TestMemberExport::screenAndColumns() {
    m_env->writeFile(kArchive, archive(1));
    openScreen();
    QCOMPARE(m_screen->windowTitle(), u" Esportazione archivio iscritti in Microsoft Excel"_qs);
    QCOMPARE(m_screen->size(), QSize(862, 560));
    // Minimum size equal to maximum size means the window cannot be resized.
    QCOMPARE(m_screen->minimumSize(), m_screen->maximumSize());
    QTableView* grid = m_screen->grdRecords;
    QCOMPARE(grid->objectName(), u"grdRecords"_qs);
    QCOMPARE(grid->geometry(), QRect(8, 80, 821, 409));
    QVERIFY(grid->alternatingRowColors());
    QCOMPARE(grid->verticalHeader()->defaultSectionSize(), 21);
    QCOMPARE(m_screen->panInfo->text(), u"Esportazione archivio in Microsoft Excel."_qs);

    // component, heading, width, editable
    const std::tuple<const char*, const char*, int, bool> columns[] = {
        {"colNum", "N.", 60, false},
        {"colTiratore", "Cognome e nome", 250, false},
        {"colDataNasc", "Data di nascita", 150, false},
        {"colCittadinanza", "Cittadinanza", 200, false},
        {"colLuogoNasc", "Luogo di nascita", 250, true},
        {"colIndirizzo", "Indirizzo di residenza", 250, true},
        {"colCitta", "Città", 220, true},
        {"colCAP", "CAP", 100, true},
        {"colNazione", "Nazione", 200, false},
        {"colCodFisc", "Codice fiscale", 180, false},
        {"colGruppo", "Peso in kg", 150, true},
        {"colProfessione", "Statura in cm", 150, false},
        {"colStudio", "Corsi di ballo frequentati", 300, false},
        {"colEnte", "Livello di competenza", 200, false},
        {"colEmail", "E-mail", 220, true},
        {"colTelCasa", "Tel. casa", 180, false},
        {"colTelCel", "Tel. cellulare", 180, true},
        {"colTessera", "Tessera n.", 200, false},
        {"colQuota", "Quota", 150, true},
        {"colInizioTes", "Data di rilascio", 150, true},
        {"colFineTes", "Data di scadenza", 150, true},
        {"colArmi", "Partner di ballo", 250, true},
        {"colPorto", "Luogo di nascita", 250, true},
        {"colInizioPor", "Data di nascita", 150, true},
        {"colFinePor", "Indirizzo", 300, true},
        {"colNote", "Note", 350, true},
    };
    // 26 columns: the row number plus the 25 exported fields, with no column for Sesso. Some
    // headings repeat (Luogo di nascita, Data di nascita), so the component name in Qt::UserRole
    // is what tells the columns apart.
    QCOMPARE(grid->model()->columnCount(), 26);
    for (int c = 0; c < 26; ++c) {
        const auto& [component, heading, width, editable] = columns[c];
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal, Qt::UserRole).toString(),
                 QString::fromLatin1(component));
        QCOMPARE(grid->model()->headerData(c, Qt::Horizontal).toString(), QString::fromUtf8(heading));
        QCOMPARE(grid->columnWidth(c), width);
        // Editability is read from row 0 of the single card and must match the table.
        QCOMPARE(bool(grid->model()->flags(grid->model()->index(0, c)) & Qt::ItemIsEditable), editable);
    }
}

void TestMemberExport::gridShowsEveryCardTrimmed() {
    TSchedaIscritto longNote = card(3);
    longNote.setValue(MemberRecord::Note, QString(250, u'n'));
    // Blanks around a stored text, as other software may leave them.
    QByteArray untrimmed = MemberRecord::encode(card(1));
    // The name bytes are written straight into Tiratore's slot, length byte included, because
    // encode would trim them.
    const MemberRecord::Layout& name = MemberRecord::layout(MemberRecord::Tiratore);
    const QByteArray stored = " \tAnna\xE8  ";
    untrimmed[name.offset] = char(stored.size());
    untrimmed.replace(name.offset + 1, stored.size(), stored);
    m_env->writeFile(kArchive,
                     untrimmed + MemberRecord::encode(accentedCard()) + MemberRecord::encode(longNote));
    openScreen();
    const QAbstractItemModel* model = m_screen->grdRecords->model();
    QCOMPARE(model->rowCount(), 3);
    // Column 0 numbers the rows from 1, in archive order.
    for (int r = 0; r < 3; ++r)
        QCOMPARE(model->index(r, 0).data().toString(), QString::number(r + 1));
    // The grid trims the blanks and the tab, and decodes E8 as è.
    QCOMPARE(model->index(0, 1).data().toString(), u"Annaè"_qs);
    QCOMPARE(model->index(0, 2).data().toString(), u"DataNasc 1"_qs); // the sex is not shown
    QCOMPARE(model->index(1, 1).data().toString(), u"Niccolò Forlì"_qs);
    QCOMPARE(model->index(1, 7).data().toString(), u"06012"_qs);
    // A note at its full 250-character capacity is shown uncut.
    QCOMPARE(model->index(2, 25).data().toString(), QString(250, u'n'));
}

void TestMemberExport::exportBytes() {
    m_env->writeFile(kArchive, MemberRecord::encode(accentedCard()) + MemberRecord::encode(card(2)));
    openScreen();
    // Blanks typed around a value, and a character the code page lacks.
    editCell(1, 6, u"  Łódź  "_qs, true);
    m_env->confirmAnswers = {true, true};
    clickTool("cmdEsporta");

    QList<QByteArray> first = shownValues(1);
    // The exported name is trimmed and written as code page bytes.
    first[0] = "Niccol\xF2 Forl\xEC";
    first[6] = "06012";
    // Entry 17 is Quota; € is written as 0x80.
    first[17] = "\x80 12,50";
    // Entry 24 is Note; <, > and & are escaped as HTML entities.
    first[24] = "&lt;b&gt;Rock &amp; Roll&lt;/b&gt;";
    QList<QByteArray> second = shownValues(2);
    // Entry 5 is Città: the blanks are trimmed, Ł and ź are missing from the code page and become
    // '?', and ó is F3.
    second[5] = "?\xF3"
                "d?";
    QCOMPARE(m_env->readFile(kExport), kHead + dataRow(first) + dataRow(second) + kTail);
    // With the second answer true, the written file is opened, its full path passed in double
    // quotes.
    QCOMPARE(m_env->opened, QStringList{u'"' + m_env->file(kExport) + u'"'});
}

void TestMemberExport::emptyArchiveExportsTheHeadingRowOnly() {
    openScreen();
    QCOMPARE(m_screen->grdRecords->model()->rowCount(), 0);
    // Opening the screen with no archive creates an empty one.
    QCOMPARE(m_env->readFile(kArchive), QByteArray()); // created empty
    QVERIFY(QFile::exists(m_env->file(kArchive)));
    // With the second answer false, the export is still written but nothing is opened.
    m_env->confirmAnswers = {true, false};
    clickTool("cmdEsporta");
    QCOMPARE(m_env->readFile(kExport), kHead + kTail);
    QVERIFY(m_env->opened.isEmpty());
}

void TestMemberExport::editedCellsExportedArchiveUnchanged() {
    const QByteArray stored = archive(2);
    m_env->writeFile(kArchive, stored);
    openScreen();
    // Grid column 18 is Quota of card 1, committed with Enter.
    editCell(0, 18, u"99,00"_qs, true);
    // Still being edited when Export is pressed: taken as typed.
    editCell(1, 25, u"nota nuova"_qs, false);
    m_env->confirmAnswers = {true, false};
    clickTool("cmdEsporta");

    QList<QByteArray> first = shownValues(1);
    first[17] = "99,00";
    QList<QByteArray> second = shownValues(2);
    second[24] = "nota nuova";
    QCOMPARE(m_env->readFile(kExport), kHead + dataRow(first) + dataRow(second) + kTail);
    // The grid keeps the edit after exporting.
    QCOMPARE(m_screen->grdRecords->model()->index(0, 18).data().toString(), u"99,00"_qs);
    // Edits change only the export; the archive file stays byte for byte as it was written.
    QCOMPARE(m_env->readFile(kArchive), stored);

    // Exporting again writes the same edits.
    m_env->confirmAnswers = {true, false};
    clickTool("cmdEsporta");
    // The grid's edited values are used again on a second export.
    QCOMPARE(m_env->readFile(kExport), kHead + dataRow(first) + dataRow(second) + kTail);
}

void TestMemberExport::readOnlyColumnsTakeNoEdit() {
    m_env->writeFile(kArchive, archive(1));
    openScreen();
    QTableView* grid = m_screen->grdRecords;
    // Columns 0, 1, 9 and 17 are N., the name, the tax code and the card number. A double click, a
    // click, typing and F2 are all tried, and none of them may open an editor.
    for (int column : {0, 1, 9, 17}) {
        grid->scrollTo(grid->model()->index(0, column));
        const QPoint centre = grid->visualRect(grid->model()->index(0, column)).center();
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, centre);
        QTest::keyClicks(grid, "x");
        QTest::keyClick(grid, Qt::Key_F2);
        QCOMPARE(grid->findChildren<QLineEdit*>().size(), 0);
    }
    QCOMPARE(grid->model()->index(0, 1).data().toString(), u"Socio 1"_qs);
    // The model itself refuses the edit, not just the view.
    QVERIFY(!grid->model()->setData(grid->model()->index(0, 1), u"x"_qs, Qt::EditRole));
}

// An archive that cannot be read gives an empty grid and no message box.
void TestMemberExport::unreadableArchiveGivesNoRowsSilently() {
    m_env->makeFolderUnusable();
    openScreen();
    QCOMPARE(m_screen->grdRecords->model()->rowCount(), 0);
    QVERIFY(m_env->messages.isEmpty());
}

void TestMemberExport::hints_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::newRow("cmdEsporta") << "cmdEsporta"
                                << "Esporta l'archivio in formato Microsoft Excel.";
    QTest::newRow("cmdGuida") << "cmdGuida"
                              << "Visualizza la pagina della guida sensibile al contesto.";
    QTest::newRow("cmdEsci") << "cmdEsci"
                             << "Esci da questo ambiente di lavoro.";
}

void TestMemberExport::hints() {
    QFETCH(QString, button);
    QFETCH(QString, hint);
    m_env->writeFile(kArchive, archive(2));
    openScreen();
    // The hint must clear when the mouse moves onto each of these: the window, the panSfondo
    // panel, the grid's viewport and the info panel itself.
    const QList<QWidget*> backgrounds = {m_screen.get(), m_screen->findChild<QWidget*>(u"panSfondo"_qs),
                                         m_screen->grdRecords->viewport(), m_screen->panInfo};
    for (QWidget* background : backgrounds) {
        auto* control = m_screen->findChild<QWidget*>(button);
        QTest::mouseMove(control, control->rect().center());
        // The hint is set only after the hover event is processed, hence QTRY.
        QTRY_COMPARE(m_screen->panInfo->text(), hint);
        QTest::mouseMove(background, QPoint(4, 4));
        QTRY_COMPARE(m_screen->panInfo->text(), QString());
    }
}

void TestMemberExport::helpAndClose() {
    openScreen();
    QString title;
    // Registered before the click. The callback receives the guide window, records its title and
    // closes it.
    whenModal<TfrmGuida>([&](TfrmGuida* guida) {
        title = guida->lblTitolo->text();
        guida->close();
    });
    clickTool("cmdGuida");
    QCOMPARE(title, u"Esportazione archivio iscritti in Microsoft Excel"_qs);
    // Closing the guide leaves the export screen open; Esci then hides it.
    QVERIFY(m_screen->isVisible());
    clickTool("cmdEsci");
    QVERIFY(!m_screen->isVisible());
}

void TestMemberExport::memberCardEditorOpensTheScreen() {
    m_env->writeFile(kArchive, archive(3));
    // The member card editor opens the export screen modally, with itself as parent.
    const std::unique_ptr<TfrmTiratori> editor = openEditor();
    int rows = -1;
    // The QPointer becomes null once the screen is deleted, which the last check relies on.
    QPointer<TfrmExpTiratori> opened;
    whenModal<TfrmExpTiratori>([&](TfrmExpTiratori* screen) {
        opened = screen;
        // Rows are counted while the screen is open, from the 3-card archive.
        rows = screen->grdRecords->model()->rowCount();
        QCOMPARE(screen->parentWidget(), editor.get());
        QTest::mouseClick(screen->cmdEsci, Qt::LeftButton);
    });
    QTest::mouseClick(editor->cmdEsporta, Qt::LeftButton);
    QCOMPARE(rows, 3);
    QVERIFY(!opened); // destroyed when it closed
}

QTEST_MAIN(TestMemberExport)
#include "tst_memberexport.moc"
