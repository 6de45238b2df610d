/*
 * Tests for the lesson card editor, TfrmCorsi, opened by LessonCards::openLessonEditor on
 * Salsa.gym in the folder of a fresh TestEnv, with avvio as the start screen. A course file is a
 * run of fixed-size records, LessonRecord::kSize bytes each, and card(position) reads one record
 * straight from the file, so tests compare saved bytes with LessonRecord::encode of the expected
 * card. Tests write the course with writeCourse or env->writeFile, drive the editor through
 * buttons, keys and fields, and check lblPosizione (the 1-based position of the shown card, empty
 * for an unsaved card), the fields, the file bytes and env->messages.
 */
#include "CallerTargets.h"
#include "CourseFile.h"
#include "FileSizeLimit.h"
#include "LessonCards.h"
#include "LessonRecord.h"
#include "Modal.h"
#include "ParticipantsMemo.h"
#include "ProgramFolder.h"
#include "Screens.h"
#include "TestEnv.h"
#include "TfrmCalendario.h"
#include "TfrmCorsi.h"
#include "TypeText.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

// The lesson card editor on a course of the temporary program folder, shown as the course list
// shows it, with the start screen to return to.
using LessonCards::lesson;

class TestLessonEditor : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void navigation_data();
    void navigation();
    void shownCardFillsEveryFieldAndTheTickRule();
    void saveAppendsANewCardThenOverwritesTheShownOne();
    void savingAShownCardUnchangedKeepsItsBytes();
    void fieldsWithoutTheirZeroShowWhole();
    void saveChecks_data();
    void saveChecks();
    void courseDeletedMeanwhileComesBackEmpty();
    void fileFailures();
    void aCardCutAwayElsewhereIsNotSavedBack();
    void aSaveCutShortLeavesATailTheNextSaveWritesOver();
    void leaveRulesRunWhenTheFocusMoves();
    void totalTakesDigitsOnly();
    void enterAndTabOrder();
    void dateFieldKeysAndToday();
    void duplicate();
    void participantsMemo();
    void participantsDeliveredAndCardsShownByOtherScreens();
    void focusButtonTrimsTheLessonType();
    void hints_data();
    void hints();
    void closingReturnsToStartAndShowingClearsTheCard();

private:
    void writeCourse(int cards);
    void click(QToolButton* button) { QTest::mouseClick(button, Qt::LeftButton); }
    void clickInto(QWidget* field);
    QByteArray card(int position) const;

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<QWidget> avvio;
    std::unique_ptr<TfrmCorsi> corsi;
};

// Information text shown when navigation finds no card.
static const QString kNoCards = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Expected text of each file-access failure checked here, compared verbatim including its line
// breaks.
static const QString kFailure =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione del "
                   "programma.");

void TestLessonEditor::init() {
    env = std::make_unique<TestEnv>();
    avvio = std::make_unique<QWidget>();
    // The editor is opened on Salsa.gym before any test writes that file; the checks below require
    // it to be the active window with the cursor in txtTipo.
    corsi = LessonCards::openLessonEditor(*avvio, env->file("Salsa.gym"), QStringLiteral("Salsa"));
    QVERIFY(corsi->isActiveWindow());
    QTRY_VERIFY(corsi->txtTipo->hasFocus());
}

void TestLessonEditor::cleanup() {
    Screens::unregisterAll();
    corsi.reset();
    avvio.reset();
    env.reset();
}

void TestLessonEditor::writeCourse(int cards) {
    // Writes n cards, the ones lesson(1) to lesson(n) describe, as navigation compares them.
    env->writeFile("Salsa.gym", LessonCards::course(cards));
}

void TestLessonEditor::clickInto(QWidget* field) {
    // MouseFocusReason, as a click would give, then waits until focus has really arrived.
    field->setFocus(Qt::MouseFocusReason);
    QTRY_VERIFY(field->hasFocus());
}

QByteArray TestLessonEditor::card(int position) const {
    // Records are fixed size, so card 1 is bytes 0 to kSize-1 and card 3 starts at 2*kSize; past
    // the end of the file the result is short or empty.
    return env->readFile("Salsa.gym").mid((position - 1) * LessonRecord::kSize, LessonRecord::kSize);
}

// label presets lblPosizione before the click, as if that card were shown; with 0 cards it
// imitates a course emptied since the card was shown.
void TestLessonEditor::navigation_data() {
    QTest::addColumn<int>("cards");
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("expectedLabel");
    QTest::addColumn<int>("shown"); // card shown afterwards; 0 = the card on screen stays
    QTest::addColumn<bool>("message");

    QTest::newRow("empty: first") << 0 << ""
                                  << "cmdPrimo"
                                  << "" << 0 << true;
    QTest::newRow("empty: last") << 0 << ""
                                 << "cmdUltimo"
                                 << "" << 0 << true;
    QTest::newRow("empty: next") << 0 << ""
                                 << "cmdAvanti"
                                 << "" << 0 << true;
    QTest::newRow("empty: previous") << 0 << ""
                                     << "cmdIndietro"
                                     << "" << 0 << true;
    QTest::newRow("emptied: first keeps label") << 0 << "2"
                                                << "cmdPrimo"
                                                << "2" << 0 << true;
    QTest::newRow("emptied: next empties label") << 0 << "2"
                                                 << "cmdAvanti"
                                                 << "" << 0 << true;
    QTest::newRow("emptied: previous keeps label") << 0 << "2"
                                                   << "cmdIndietro"
                                                   << "2" << 0 << true;
    // On card 1, previous does nothing and gives no message even though the course is empty.
    QTest::newRow("emptied: previous on 1") << 0 << "1"
                                            << "cmdIndietro"
                                            << "1" << 0 << false;
    QTest::newRow("first") << 3 << "2"
                           << "cmdPrimo"
                           << "1" << 1 << false;
    QTest::newRow("last") << 3 << ""
                          << "cmdUltimo"
                          << "3" << 3 << false;
    // With no card shown, both next and previous go to card 1.
    QTest::newRow("next on a new card") << 3 << ""
                                        << "cmdAvanti"
                                        << "1" << 1 << false;
    QTest::newRow("previous on a new card") << 3 << ""
                                            << "cmdIndietro"
                                            << "1" << 1 << false;
    QTest::newRow("next") << 3 << "1"
                          << "cmdAvanti"
                          << "2" << 2 << false;
    // Next on the last card and previous on card 1 stay put without a message.
    QTest::newRow("next on the last") << 3 << "3"
                                      << "cmdAvanti"
                                      << "3" << 0 << false;
    QTest::newRow("previous") << 3 << "3"
                              << "cmdIndietro"
                              << "2" << 2 << false;
    QTest::newRow("previous on 1") << 3 << "1"
                                   << "cmdIndietro"
                                   << "1" << 0 << false;
    // A position beyond the end makes previous land on the last card, 3 here, not on 6.
    QTest::newRow("previous past a shrunk course") << 3 << "7"
                                                   << "cmdIndietro"
                                                   << "3" << 3 << false;
}

void TestLessonEditor::navigation() {
    QFETCH(int, cards);
    QFETCH(QString, label);
    QFETCH(QString, button);
    QFETCH(QString, expectedLabel);
    QFETCH(int, shown);
    QFETCH(bool, message);
    writeCourse(cards);
    corsi->lblPosizione->setText(label);
    // A marker text tells whether the click replaced the card on screen.
    corsi->txtTipo->setText(QStringLiteral("sullo schermo"));

    click(corsi->findChild<QToolButton*>(button));

    QCOMPARE(corsi->lblPosizione->text(), expectedLabel);
    QCOMPARE(corsi->txtTipo->text(), shown ? lesson(shown).Tipo : QStringLiteral("sullo schermo"));
    if (shown)
        QCOMPARE(corsi->txtIstruttore->text(), lesson(shown).Istruttore);
    QCOMPARE(env->messages.size(), message ? 1 : 0);
    if (message) {
        QCOMPARE(env->messages[0].kind, Messages::Kind::Information);
        QCOMPARE(env->messages[0].title, QStringLiteral(" Velvanta - Prenotazione Lezioni"));
        QCOMPARE(env->lastText(), kNoCards);
    }
}

void TestLessonEditor::shownCardFillsEveryFieldAndTheTickRule() {
    TSchedaLezione odd = lesson(2);
    odd.Confermata = QStringLiteral("si"); // only other software writes this
    odd.Tipo = QStringLiteral("  Tango  ");
    // Nineteen characters of prefix plus 480 make a 499-character note, long enough to overflow
    // the field.
    odd.Note = QStringLiteral("Inizio della nota, ") + QString(480, u'x');
    // Positions 1, 2 and 3 hold a confirmed card, the "si" card and an unconfirmed one.
    env->writeFile("Salsa.gym", LessonRecord::encode(lesson(2)) + LessonRecord::encode(odd) +
                                    LessonRecord::encode(lesson(3)));
    click(corsi->cmdPrimo);
    QVERIFY(corsi->chkConfermata->isChecked());
    click(corsi->cmdAvanti);
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(corsi->txtTipo->text(), QStringLiteral("  Tango  ")); // exactly as stored
    QCOMPARE(corsi->txtData->text(), odd.Data);
    QCOMPARE(corsi->txtOraInizio->text(), odd.OraInizio);
    QCOMPARE(corsi->txtOraFine->text(), odd.OraFine);
    QCOMPARE(corsi->txtIstruttore->text(), odd.Istruttore);
    // Stored CR LF pairs show as single line breaks in the memo.
    QCOMPARE(corsi->txtPartecipanti->toPlainText(),
             QStringLiteral("Rossi Mario (cel. 333)\nBianchi Lia (cel. 334)"));
    QCOMPARE(corsi->txtTotale->text(), odd.Totale);
    QCOMPARE(corsi->txtLocation->text(), odd.Location);
    QCOMPARE(corsi->txtNote->text(), odd.Note);
    QCOMPARE(corsi->txtNote->cursorPosition(), 0); // a long text shows its start
    QVERIFY(corsi->chkConfermata->isChecked());    // "si" keeps the tick of the card before
    click(corsi->cmdAvanti);
    QVERIFY(!corsi->chkConfermata->isChecked()); // "No"
    click(corsi->cmdIndietro);
    QVERIFY(!corsi->chkConfermata->isChecked());
}

void TestLessonEditor::saveAppendsANewCardThenOverwritesTheShownOne() {
    writeCourse(2);
    const QByteArray before = env->readFile("Salsa.gym");

    QTest::keyClicks(corsi->txtTipo, QStringLiteral("Bachata "));
    click(corsi->btnData);
    QTest::keyClicks(corsi->txtIstruttore, QStringLiteral("Anna"));
    QTest::keyClicks(corsi->txtPartecipanti, QStringLiteral("Rossi"));
    // Return in the memo adds a line break, stored as CR LF.
    QTest::keyClick(corsi->txtPartecipanti, Qt::Key_Return);
    QTest::keyClicks(corsi->txtPartecipanti, QStringLiteral("Verdi"));
    clickInto(corsi->txtTotale);
    // txtTotale starts at "0"; selecting it first makes the typed 2 replace it.
    corsi->txtTotale->selectAll();
    QTest::keyClicks(corsi->txtTotale, QStringLiteral("2"));
    typeText(corsi->txtLocation, u"Sala è"_qs);
    corsi->chkConfermata->click();
    click(corsi->cmdSalva);

    TSchedaLezione expected;
    expected.Tipo = QStringLiteral("Bachata ");
    expected.Data = QStringLiteral("12/12/2026");
    // Times were never touched, so the card keeps the cleared card's 00:00.
    expected.OraInizio = expected.OraFine = QStringLiteral("00:00");
    expected.Istruttore = QStringLiteral("Anna");
    expected.Partecipanti = QStringLiteral("Rossi\r\nVerdi");
    expected.Totale = QStringLiteral("2");
    expected.Location = u"Sala è"_qs;
    expected.Confermata = u"Sì"_qs;
    // Appended after the two existing cards, which stay untouched; position 3 follows.
    QCOMPARE(env->readFile("Salsa.gym"), before + LessonRecord::encode(expected));
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("3"));
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Information);
    QCOMPARE(env->lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    QTRY_VERIFY(corsi->btnFocus->hasFocus());

    click(corsi->cmdPrimo);
    clickInto(corsi->txtNote);
    // end(false) puts the cursor after the note without selecting, so the words are appended.
    corsi->txtNote->end(false);
    QTest::keyClicks(corsi->txtNote, QStringLiteral(" cambiata"));
    click(corsi->cmdSalva);
    TSchedaLezione changed = lesson(1);
    changed.Note += QStringLiteral(" cambiata");
    // Card 1 is rewritten in place; everything after it, including the card just appended, is
    // unchanged.
    QCOMPARE(card(1), LessonRecord::encode(changed));
    QCOMPARE(env->readFile("Salsa.gym").mid(LessonRecord::kSize),
             before.mid(LessonRecord::kSize) + LessonRecord::encode(expected));
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(env->lastText(),
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
}

void TestLessonEditor::savingAShownCardUnchangedKeepsItsBytes() {
    // Blanks on both sides, a no-break space, empty and tab-led participant lines and a
    // 500-character note: showing and saving must not trim, normalise or cut any of them.
    TSchedaLezione c = lesson(4);
    c.Tipo = u"  Liscio  perché\u00a0sì "_qs;
    c.Partecipanti = QStringLiteral(" Uno \r\n\r\n\tDue\r\n");
    c.Note = QString(500, u'n');
    env->writeFile("Salsa.gym", LessonRecord::encode(lesson(1)) + LessonRecord::encode(c));
    const QByteArray before = env->readFile("Salsa.gym");
    click(corsi->cmdUltimo);
    click(corsi->cmdSalva);
    // Equal byte for byte, so saving writes back exactly what was read.
    QCOMPARE(env->readFile("Salsa.gym"), before);
}

// Other software may fill a field to its last byte, leaving out the zero: the whole field is the
// value, and the editor shows all of it beyond its typing limit. Save writes it back by the
// record rule (cut to leave room for the zero).
void TestLessonEditor::fieldsWithoutTheirZeroShowWhole() {
    QByteArray bytes = LessonRecord::encode(lesson(1));
    // Every field except Partecipanti and Confermata is filled with '7' to its full size, leaving
    // no zero byte.
    for (const LessonRecord::Field& f : LessonRecord::kFields)
        if (QByteArrayView(f.name) != "Partecipanti" && QByteArrayView(f.name) != "Confermata")
            bytes.replace(f.offset, f.size, QByteArray(f.size, '7'));
    env->writeFile("Salsa.gym", bytes);
    click(corsi->cmdPrimo);

    // Shown lengths equal the field sizes: 121 for the type, 11 for the date, 6 for each time and
    // the total, 501 for the note.
    const std::pair<QLineEdit*, int> shown[] = {
        {corsi->txtTipo, 121},       {corsi->txtData, 11},  {corsi->txtOraInizio, 6},  {corsi->txtOraFine, 6},
        {corsi->txtIstruttore, 121}, {corsi->txtTotale, 6}, {corsi->txtLocation, 121}, {corsi->txtNote, 501},
    };
    for (const auto& [field, size] : shown)
        QCOMPARE(field->text(), QString(size, u'7'));

    // card() is what Save will store.
    const TSchedaLezione onScreen = corsi->card();
    click(corsi->cmdSalva);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(card(1), LessonRecord::encode(onScreen));
    // The 121 sevens shown in the type come back as 120.
    QCOMPARE(LessonRecord::decode(card(1)).Tipo, QString(120, u'7'));
}

// blank lists fields set to blanks and a tab; field is the one that must get focus. Checks run as
// type, date, start, end, instructor, so with several blanks the first in that order is reported.
void TestLessonEditor::saveChecks_data() {
    QTest::addColumn<QStringList>("blank");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("warning");
    QTest::newRow("type") << QStringList{"txtTipo"} << "txtTipo"
                          << "Attenzione: per salvare la scheda è necessario indicare il tipo di lezione.";
    QTest::newRow("date") << QStringList{"txtData"} << "txtData"
                          << "Attenzione: per salvare la scheda è necessario indicare la data della lezione.";
    QTest::newRow("start")
        << QStringList{"txtOraInizio"} << "txtOraInizio"
        << "Attenzione: per salvare la scheda è necessario indicare l'ora di inizio lezione.";
    QTest::newRow("end") << QStringList{"txtOraFine"} << "txtOraFine"
                         << "Attenzione: per salvare la scheda è necessario indicare l'ora di fine lezione.";
    QTest::newRow("instructor") << QStringList{"txtIstruttore"} << "txtIstruttore"
                                << "Attenzione: per salvare la scheda è necessario indicare il nome "
                                   "dell'istruttore.";
    QTest::newRow("first in order wins") << QStringList{"txtIstruttore", "txtOraFine", "txtData"} << "txtData"
                                         << "Attenzione: per salvare la scheda è necessario indicare la data "
                                            "della lezione.";
}

void TestLessonEditor::saveChecks() {
    QFETCH(QStringList, blank);
    QFETCH(QString, field);
    QFETCH(QString, warning);
    writeCourse(1);
    click(corsi->cmdPrimo);
    const QByteArray before = env->readFile("Salsa.gym");
    // Focus sits in txtNote, which no row blanks, so Save does not leave a blanked time field and
    // its leave rule cannot refill it before the checks.
    clickInto(corsi->txtNote);
    for (const QString& name : blank)
        corsi->findChild<QLineEdit*>(name)->setText(QStringLiteral(" \t "));
    click(corsi->cmdSalva);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(env->lastText(), warning);
    QTRY_COMPARE(QApplication::focusWidget(), corsi->findChild<QWidget*>(field));
    // A refused save writes nothing and keeps the position.
    QCOMPARE(env->readFile("Salsa.gym"), before);
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("1"));
}

void TestLessonEditor::courseDeletedMeanwhileComesBackEmpty() {
    writeCourse(2);
    click(corsi->cmdUltimo);
    QVERIFY(QFile::remove(env->file("Salsa.gym")));
    // Navigating after the file vanished recreates it empty and reports no cards.
    click(corsi->cmdPrimo);
    QCOMPARE(env->lastText(), kNoCards);
    QVERIFY(QFile::exists(env->file("Salsa.gym")));
    QCOMPARE(QFileInfo(env->file("Salsa.gym")).size(), 0);

    click(corsi->cmdNuovo);
    QTest::keyClicks(corsi->txtTipo, QStringLiteral("Rumba"));
    click(corsi->btnData);
    QTest::keyClicks(corsi->txtIstruttore, QStringLiteral("Ugo"));
    click(corsi->cmdSalva);
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("1"));
    QCOMPARE(env->lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    // Saved as card 1 of the recreated file: exactly one record.
    QCOMPARE(env->readFile("Salsa.gym").size(), LessonRecord::kSize);
}

void TestLessonEditor::fileFailures() {
    writeCourse(1);
    click(corsi->cmdPrimo);
    env->makeFolderUnusable();
    corsi->lblFile->setText(ProgramFolder::file("Salsa.gym"));
    corsi->txtTipo->setText(QStringLiteral("modificata"));

    // A failed read reports an Error and leaves the edited card and its position as they were.
    click(corsi->cmdUltimo);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Error);
    QCOMPARE(env->lastText(), kFailure);
    QCOMPARE(corsi->txtTipo->text(), QStringLiteral("modificata"));
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("1"));

    // A failed save reports a Plain message instead.
    click(corsi->cmdSalva);
    QCOMPARE(env->messages.size(), 2);
    QCOMPARE(env->messages[1].kind, Messages::Kind::Plain);
    QCOMPARE(env->lastText(), kFailure);
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("1"));

    click(corsi->cmdNuovo);
    corsi->txtTipo->setText(QStringLiteral("a"));
    corsi->txtData->setText(QStringLiteral("b"));
    corsi->txtIstruttore->setText(QStringLiteral("c"));
    click(corsi->cmdSalva);
    QCOMPARE(env->messages.last().kind, Messages::Kind::Plain);
    // A new card that failed to save gets no position.
    QCOMPARE(corsi->lblPosizione->text(), QString());
}

// Another computer shortened the course below the shown card: Save says it cannot, and the card
// is not put back at the end.
void TestLessonEditor::aCardCutAwayElsewhereIsNotSavedBack() {
    writeCourse(2);
    click(corsi->cmdUltimo);
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("2"));
    const QByteArray shortened = LessonRecord::encode(lesson(1));
    env->writeFile("Salsa.gym", shortened);
    corsi->txtNote->setText(QStringLiteral("modificata"));
    // The file now holds one record while card 2 is shown; Save writes nothing, neither over
    // another card nor at the end.
    click(corsi->cmdSalva);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Plain);
    QCOMPARE(env->lastText(), kFailure);
    QCOMPARE(env->readFile("Salsa.gym"), shortened);
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("2"));
}

void TestLessonEditor::aSaveCutShortLeavesATailTheNextSaveWritesOver() {
    writeCourse(1);
    const QByteArray before = env->readFile("Salsa.gym");
    corsi->txtTipo->setText(QStringLiteral("Kizomba"));
    corsi->txtData->setText(QStringLiteral("01/02/2027"));
    corsi->txtIstruttore->setText(QStringLiteral("Ugo"));
    {
        FileSizeLimit limit(LessonRecord::kSize + 100); // the disk fills up half-way through the card
        click(corsi->cmdSalva);
    }
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Plain);
    QCOMPARE(env->lastText(), kFailure);
    QCOMPARE(corsi->lblPosizione->text(), QString());
    // The file ends kSize + 100 bytes long: one whole card and 100 bytes of the next.
    QCOMPARE(env->readFile("Salsa.gym").size(), LessonRecord::kSize + 100);

    click(corsi->cmdUltimo); // the partial card is no card
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("1"));
    click(corsi->cmdNuovo);
    corsi->txtTipo->setText(QStringLiteral("Kizomba"));
    corsi->txtData->setText(QStringLiteral("01/02/2027"));
    corsi->txtIstruttore->setText(QStringLiteral("Ugo"));
    click(corsi->cmdSalva);
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("2"));
    // The next save goes at offset kSize, over the partial bytes, so the file is exactly two
    // records and the first is unchanged.
    QCOMPARE(env->readFile("Salsa.gym"), before + LessonRecord::encode(corsi->card()));
}

void TestLessonEditor::leaveRulesRunWhenTheFocusMoves() {
    clickInto(corsi->txtOraInizio);
    corsi->txtOraInizio->selectAll();
    QTest::keyClick(corsi->txtOraInizio, Qt::Key_Backspace);
    QTest::keyClick(corsi->txtOraInizio, Qt::Key_Tab);
    QTRY_VERIFY(corsi->txtOraFine->hasFocus());
    // An emptied start time is refilled with "0:00" when Tab leaves it, unlike the "00:00" of a
    // cleared card.
    QCOMPARE(corsi->txtOraInizio->text(), QStringLiteral("0:00"));

    corsi->txtOraFine->setText(QStringLiteral("  "));
    // Return leaves the field too and runs the same rule on blanks.
    QTest::keyClick(corsi->txtOraFine, Qt::Key_Return);
    QTRY_VERIFY(corsi->txtIstruttore->hasFocus());
    QCOMPARE(corsi->txtOraFine->text(), QStringLiteral("0:00"));

    // Left by Save itself: the rule runs before the checks and the emptied time is stored.
    corsi->txtTipo->setText(QStringLiteral("Salsa"));
    corsi->txtData->setText(QStringLiteral("01/02/2027"));
    corsi->txtIstruttore->setText(QStringLiteral("Ugo"));
    clickInto(corsi->txtOraInizio);
    corsi->txtOraInizio->selectAll();
    QTest::keyClicks(corsi->txtOraInizio, QStringLiteral("9"));
    QTest::keyClick(corsi->txtOraInizio, Qt::Key_Backspace);
    click(corsi->cmdSalva);
    QCOMPARE(env->lastText(), QStringLiteral("La scheda corrente è stata inserita in archivio."));
    // Offset 132 is past the 121-byte type and 11-byte date: the start time's 6 bytes hold "0:00"
    // and two zeros.
    QCOMPARE(card(1).mid(132, 6), QByteArray("0:00\0\0", 6));

    // Another window coming to the front does not leave the field.
    clickInto(corsi->txtTotale);
    corsi->txtTotale->clear();
    // A focus-out caused by window deactivation keeps the emptied total; a real leave would make
    // it "0".
    QFocusEvent deactivated(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(corsi->txtTotale, &deactivated);
    QCOMPARE(corsi->txtTotale->text(), QString());
}

void TestLessonEditor::totalTakesDigitsOnly() {
    clickInto(corsi->txtTotale);
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("0"));
    // Only the digits of "a-1b 2,3" are kept, appended after the starting 0: "0123".
    QTest::keyClicks(corsi->txtTotale, QStringLiteral("a-1b 2,3"));
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("0123"));
    QInputMethodEvent composed; // a character composed from several keys
    composed.setCommitString(u"é"_qs);
    QApplication::sendEvent(corsi->txtTotale, &composed);
    // A composed non-digit is refused as a typed one would be.
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("0123"));
    // Moving, clipboard and undo keys work as in any field; pasted text is not checked.
    QTest::keyClick(corsi->txtTotale, Qt::Key_Left);
    QTest::keyClick(corsi->txtTotale, Qt::Key_Home);
    QTest::keyClick(corsi->txtTotale, Qt::Key_Delete);
    QTest::keyClick(corsi->txtTotale, Qt::Key_End);
    QTest::keyClicks(corsi->txtTotale, QStringLiteral("4"));
    // Home then Delete removes the leading 0, End then 4 gives "1234".
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("1234"));
    QApplication::clipboard()->setText(QStringLiteral("x"));
    QTest::keyClick(corsi->txtTotale, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("1234x"));
    QTest::keyClick(corsi->txtTotale, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("1234"));
    QCOMPARE(corsi->txtTotale->maxLength(), 5);
    QTest::keyClick(corsi->txtTotale, Qt::Key_Home);
    QTest::keyClick(corsi->txtTotale, Qt::Key_Delete);
    QTest::keyClick(corsi->txtTotale, Qt::Key_Delete);
    QTest::keyClick(corsi->txtTotale, Qt::Key_End);
    QTest::keyClick(corsi->txtTotale, Qt::Key_Backspace);
    QTest::keyClick(corsi->txtTotale, Qt::Key_Backspace);
    // The field may be emptied by keys while it has focus.
    QCOMPARE(corsi->txtTotale->text(), QString());
    QTest::keyClick(corsi->txtTotale, Qt::Key_Return);
    QTRY_VERIFY(corsi->txtLocation->hasFocus());
    // Leaving with Return turns the empty total back into "0" and moves on to txtLocation.
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("0"));
}

void TestLessonEditor::enterAndTabOrder() {
    const QStringList byEnter = {"txtTipo",    "txtData",       "txtOraInizio",
                                 "txtOraFine", "txtIstruttore", "txtPartecipanti"};
    clickInto(corsi->txtTipo);
    // Return moves through the fields in byEnter order, starting from txtTipo.
    for (int i = 1; i < byEnter.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), byEnter[i]);
    }
    QTest::keyClick(corsi->txtPartecipanti, Qt::Key_Return); // a line break, not a move
    QCOMPARE(QApplication::focusWidget(), corsi->txtPartecipanti);
    QCOMPARE(corsi->txtPartecipanti->storedText(), QStringLiteral("\r\n"));
    QVERIFY(env->messages.isEmpty()); // Enter on the date went on, it opened no picker

    clickInto(corsi->txtTotale);
    // From txtTotale, Return goes to txtLocation, txtNote and then wraps to txtTipo.
    for (const QString& name : {u"txtLocation"_qs, u"txtNote"_qs, u"txtTipo"_qs}) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), name);
    }

    // Tab order includes the participants memo and ends on chkConfermata.
    const QStringList byTab = {"txtTipo",         "txtData",   "txtOraInizio", "txtOraFine", "txtIstruttore",
                               "txtPartecipanti", "txtTotale", "txtLocation",  "txtNote",    "chkConfermata"};
    for (int i = 1; i < byTab.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), byTab[i]);
    }
    QVERIFY(env->messages.isEmpty());
}

void TestLessonEditor::dateFieldKeysAndToday() {
    int pickers = 0;
    QString token;
    // Each call prepares for the next modal date picker: count it, record its lblMemory token and
    // import a chosen date with btnImportaData.
    auto answerPicker = [&] {
        whenModal<TfrmCalendario>(
            [&](TfrmCalendario* picker) {
                ++pickers;
                token = picker->lblMemory->text();
                picker->calAppuntamenti->setSelectedDate(QDate(2027, 3, 1));
                QTest::mouseClick(picker->btnImportaData, Qt::LeftButton);
            },
            false);
    };

    corsi->txtData->setText(QStringLiteral("05/05/2026"));
    clickInto(corsi->txtData);
    // Delete and Backspace clear the whole date, not one character.
    QTest::keyClick(corsi->txtData, Qt::Key_Delete);
    QCOMPARE(corsi->txtData->text(), QString());
    corsi->txtData->setText(QStringLiteral("05/05/2026"));
    QTest::keyClick(corsi->txtData, Qt::Key_Backspace);
    QCOMPARE(corsi->txtData->text(), QString());

    answerPicker();
    QTest::keyClick(corsi->txtData, Qt::Key_Shift); // half of Shift+Tab: no picker
    QCoreApplication::processEvents();
    QCOMPARE(pickers, 0);

    answerPicker();
    // An ordinary key opens the picker; its token names txtData and the picked date replaces the
    // field.
    QTest::keyClick(corsi->txtData, Qt::Key_A);
    QCOMPARE(pickers, 1);
    QCOMPARE(token, QStringLiteral("corsi_data"));
    QCOMPARE(corsi->txtData->text(), QStringLiteral("01/03/2027"));

    answerPicker();
    // F2 opens the picker too.
    QTest::keyClick(corsi->txtData, Qt::Key_F2);
    QCOMPARE(pickers, 2);

    corsi->txtData->clear();
    click(corsi->btnData);
    QCOMPARE(corsi->txtData->text(), QStringLiteral("12/12/2026"));
    // The date field is read-only and holds at most 10 characters, so only the picker, btnData and
    // the clearing keys change it.
    QVERIFY(corsi->txtData->isReadOnly());
    QCOMPARE(corsi->txtData->maxLength(), 10);
}

void TestLessonEditor::duplicate() {
    // With no saved card shown, duplicating is refused.
    click(corsi->cmdDuplica);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(env->lastText(),
             QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto se "
                            "questa è già stata inserita in archivio."));

    writeCourse(3);
    const QByteArray before = env->readFile("Salsa.gym");
    click(corsi->cmdPrimo);
    click(corsi->cmdAvanti); // card 2, confirmed
    QVERIFY(corsi->chkConfermata->isChecked());
    click(corsi->cmdDuplica);
    QCOMPARE(env->messages.size(), 2);
    QCOMPARE(env->messages[1].kind, Messages::Kind::Information);
    QCOMPARE(env->lastText(),
             QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda corrente."
                            "\n\r\n\rAl termine premere Salva per inserire la scheda in archivio."));
    // The duplicate is a new card: position, date and tick are cleared, the other fields copied,
    // and focus waits in the date.
    QCOMPARE(corsi->lblPosizione->text(), QString());
    QCOMPARE(corsi->txtData->text(), QString());
    QVERIFY(!corsi->chkConfermata->isChecked());
    QCOMPARE(corsi->txtTipo->text(), lesson(2).Tipo);
    QTRY_VERIFY(corsi->txtData->hasFocus());

    click(corsi->btnData);
    click(corsi->cmdSalva);
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("4"));
    TSchedaLezione copy = lesson(2);
    copy.Data = QStringLiteral("12/12/2026");
    copy.Confermata = QStringLiteral("No");
    // Saved as card 4 after the three unchanged ones, unconfirmed.
    QCOMPARE(env->readFile("Salsa.gym"), before + LessonRecord::encode(copy));
}

void TestLessonEditor::participantsMemo() {
    ParticipantsMemo* memo = corsi->txtPartecipanti;
    QVERIFY(memo->tabChangesFocus());
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);

    // The stored form counts each line break as CR LF; typing stops at 5000 characters of it.
    memo->setStoredText(QString(4996, u'x') + QStringLiteral("\r\n"));
    clickInto(memo);
    memo->moveCursor(QTextCursor::End);
    QTest::keyClicks(memo, QStringLiteral("abc"));
    QCOMPARE(memo->storedText().size(), 5000);
    QVERIFY(memo->storedText().endsWith(QStringLiteral("\r\nab")));
    QTest::keyClick(memo, Qt::Key_Backspace);
    QTest::keyClick(memo, Qt::Key_Return); // would need two
    // After Backspace 4999 remain, and Return is refused because its CR LF needs 2.
    QCOMPARE(memo->storedText().size(), 4999);
    QInputMethodEvent composed; // characters composed from several keys
    composed.setCommitString(u"éè"_qs);
    QApplication::sendEvent(memo, &composed);
    // Of the composed "éè", only é fits.
    QCOMPARE(memo->storedText().size(), 5000);
    QVERIFY(memo->storedText().endsWith(u"\r\naé"_qs));
    // Full, it still selects and copies.
    QApplication::clipboard()->clear();
    QTest::keyClick(memo, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(memo, Qt::Key_C, Qt::ControlModifier);
    QCOMPARE(QApplication::clipboard()->text(), memo->toPlainText());

    memo->clear();
    QApplication::clipboard()->setText(QStringLiteral("uno\r\ndue\rtre"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // A lone CR pasted is stored as CR LF like the other breaks.
    QCOMPARE(memo->storedText(), QStringLiteral("uno\r\ndue\r\ntre"));
    memo->setStoredText(QString(4990, u'x'));
    memo->moveCursor(QTextCursor::End);
    QApplication::clipboard()->setText(QStringLiteral("12345\r\n7890123"));
    QTest::keyClick(memo, Qt::Key_V, Qt::ControlModifier);
    // The paste is cut to fit: 4990 + 5 + 2 + 3 = 5000, keeping "789".
    QCOMPARE(memo->storedText(), QString(4990, u'x') + QStringLiteral("12345\r\n789"));
}

void TestLessonEditor::participantsDeliveredAndCardsShownByOtherScreens() {
    LessonCardTarget* target = CallerTargets::lessonCard();
    // CallerTargets hands other screens the open editor as lesson-card target and txtData for the
    // picker token "corsi_data".
    QCOMPARE(target, static_cast<LessonCardTarget*>(corsi.get()));
    QCOMPARE(CallerTargets::dateField(QStringLiteral("corsi_data")), corsi->txtData);

    target->appendParticipant(QStringLiteral("Rossi Mario (cel. 333)"));
    // Into an empty list the participant goes without a separator.
    QCOMPARE(corsi->txtPartecipanti->storedText(), QStringLiteral("Rossi Mario (cel. 333)"));
    corsi->txtPartecipanti->setStoredText(QStringLiteral("  Rossi Mario (cel. 333)\r\n\r\n"));
    target->appendParticipant(QStringLiteral("Bianchi Lia (cel. 334)"));
    // Blanks and breaks around the existing list are trimmed, then a blank line separates the new
    // participant.
    QCOMPARE(corsi->txtPartecipanti->storedText(),
             QStringLiteral("Rossi Mario (cel. 333)\r\n\r\nBianchi Lia (cel. 334)"));
    // Adding participants leaves the total unchanged.
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("0"));

    // Up to the field's 5000 characters a participant is added; one more would be cut away on
    // saving, so it is refused and the list stays as it was.
    const QString full = QString(4978, u'x') + QStringLiteral("\r\n\r\nVerdi Ugo (cel. 3)");
    // 4978 + 4 for the blank line + 18 for the name = 5000.
    QCOMPARE(full.size(), 5000);
    corsi->txtPartecipanti->setStoredText(QString(4978, u'x'));
    target->appendParticipant(QStringLiteral("Verdi Ugo (cel. 3)"));
    QCOMPARE(corsi->txtPartecipanti->storedText(), full);
    QVERIFY(env->messages.isEmpty());
    target->appendParticipant(QStringLiteral("Neri Sara (cel. 340)"));
    QCOMPARE(corsi->txtPartecipanti->storedText(), full);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(env->lastText(),
             QStringLiteral("Attenzione: l'elenco dei partecipanti ha raggiunto la lunghezza "
                            "massima di 5000 caratteri.\r\n\r\nNeri Sara (cel. 340) non è "
                            "stato aggiunto."));

    // showLessonCard shows the given record at the given position without changing the open
    // course.
    target->showLessonCard(2, LessonRecord::encode(lesson(2)).constData());
    QCOMPARE(corsi->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(corsi->txtTipo->text(), lesson(2).Tipo);
    QCOMPARE(corsi->courseFilePath(), env->file("Salsa.gym"));
    QCOMPARE(corsi->courseName(), QStringLiteral("Salsa"));
}

void TestLessonEditor::focusButtonTrimsTheLessonType() {
    corsi->txtTipo->setText(QStringLiteral("  Salsa  "));
    corsi->txtData->setText(QStringLiteral("01/02/2027"));
    corsi->txtIstruttore->setText(QStringLiteral("Ugo"));
    click(corsi->cmdSalva);
    QCOMPARE(card(1).left(10), QByteArray("  Salsa  \0", 10)); // stored untrimmed
    QTRY_VERIFY(corsi->btnFocus->hasFocus());
    QTest::keyClick(corsi->btnFocus, Qt::Key_Space, Qt::ShiftModifier); // with a modifier: nothing
    QCOMPARE(corsi->txtTipo->text(), QStringLiteral("  Salsa  "));
    QTest::keyClick(corsi->btnFocus, Qt::Key_Return);
    // Return on btnFocus trims the lesson type in the field.
    QCOMPARE(corsi->txtTipo->text(), QStringLiteral("Salsa"));
    QCOMPARE(env->messages.size(), 1); // nothing saved again
}

// Controls with a hint put it in the info panel when the pointer moves over them; the name label,
// the two icons and the screen itself empty the panel, while an input field keeps the ready text.
void TestLessonEditor::hints_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("hint");
    QTest::newRow("cmdNuovo") << "cmdNuovo"
                              << "Prepara la schermata per l'inserimento di una nuova scheda.";
    QTest::newRow("cmdDuplica")
        << "cmdDuplica"
        << "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati "
           "correnti.";
    QTest::newRow("cmdSalva") << "cmdSalva"
                              << "Salva la scheda corrente in archivio.";
    QTest::newRow("cmdTrova") << "cmdTrova"
                              << "Trova schede in archivio.";
    QTest::newRow("cmdAnteprima") << "cmdAnteprima"
                                  << "Visualizza l'anteprima di stampa della scheda.";
    QTest::newRow("cmdStampa") << "cmdStampa"
                               << "Stampa la scheda.";
    QTest::newRow("cmdPrimo") << "cmdPrimo"
                              << "Visualizza la prima scheda in archivio.";
    QTest::newRow("cmdIndietro") << "cmdIndietro"
                                 << "Visualizza la scheda precedente in archivio.";
    QTest::newRow("cmdAvanti") << "cmdAvanti"
                               << "Visualizza la scheda successiva in archivio.";
    QTest::newRow("cmdUltimo") << "cmdUltimo"
                               << "Visualizza l'ultima scheda in archivio.";
    QTest::newRow("cmdExcel") << "cmdExcel"
                              << "Esporta l'archivio in un file di Microsoft Excel.";
    QTest::newRow("cmdDaConfermare") << "cmdDaConfermare"
                                     << "Visualizza il riepilogo delle lezioni da confermare.";
    QTest::newRow("cmdGuida") << "cmdGuida"
                              << "Visualizza la pagina della guida sensibile al contesto.";
    QTest::newRow("cmdEsci") << "cmdEsci"
                             << "Esci da questa schermata di lavoro.";
    QTest::newRow("btnData") << "btnData"
                             << "Inserisci la data odierna.";
    QTest::newRow("btnImpPartecipanti") << "btnImpPartecipanti"
                                        << "Importa i partecipanti dall'archivio degli iscritti.";
    QTest::newRow("chkConfermata") << "chkConfermata"
                                   << "Spunta questa casella per annotare che la lezione è confermata.";
    QTest::newRow("lblNome empties") << "lblNome"
                                     << "";
    QTest::newRow("participants icon empties") << "imgPartecipanti"
                                               << "";
    QTest::newRow("tick icon empties") << "imgConfermata"
                                       << "";
    QTest::newRow("screen empties") << "TfrmCorsi"
                                    << "";
    QTest::newRow("input field keeps") << "txtTipo"
                                       << "Pronto per archiviare una nuova scheda...";
}

void TestLessonEditor::hints() {
    QFETCH(QString, control);
    QFETCH(QString, hint);
    QCOMPARE(corsi->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    // "TfrmCorsi" stands for the screen itself, which findChild cannot return.
    QWidget* w = control == u"TfrmCorsi" ? corsi.get() : corsi->findChild<QWidget*>(control);
    QVERIFY(w);
    // Entering alone changes nothing: the screen may appear under a still pointer.
    QEnterEvent enter(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
    QApplication::sendEvent(w, &enter);
    QCOMPARE(corsi->panInfo->text(), QStringLiteral("Pronto per archiviare una nuova scheda..."));
    QMouseEvent move(QEvent::MouseMove, QPointF(1, 1), w->mapToGlobal(QPointF(1, 1)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &move);
    QCOMPARE(corsi->panInfo->text(), hint);
}

void TestLessonEditor::closingReturnsToStartAndShowingClearsTheCard() {
    writeCourse(2);
    click(corsi->cmdUltimo);
    // cmdEsci returns to the start screen.
    click(corsi->cmdEsci);
    QVERIFY(avvio->isVisible());
    QVERIFY(!corsi->isVisible());

    // Handing over from avvio shows the editor again with a cleared card, whatever was shown
    // before.
    Screens::handOver(avvio.get(), Screen::Corsi);
    QVERIFY(corsi->isVisible());
    QCOMPARE(corsi->lblPosizione->text(), QString());
    for (QLineEdit* e :
         {corsi->txtTipo, corsi->txtData, corsi->txtIstruttore, corsi->txtLocation, corsi->txtNote})
        QCOMPARE(e->text(), QString());
    QCOMPARE(corsi->txtPartecipanti->toPlainText(), QString());
    // A cleared card has 00:00 times and a 0 total, not empty fields.
    QCOMPARE(corsi->txtOraInizio->text(), QStringLiteral("00:00"));
    QCOMPARE(corsi->txtOraFine->text(), QStringLiteral("00:00"));
    QCOMPARE(corsi->txtTotale->text(), QStringLiteral("0"));
    QVERIFY(!corsi->chkConfermata->isChecked());
    QTRY_VERIFY(corsi->txtTipo->hasFocus());

    corsi->close(); // the window's close box
    QVERIFY(avvio->isVisible());
    QVERIFY(!corsi->isVisible());
}

QTEST_MAIN(TestLessonEditor)
#include "tst_lessoneditor.moc"
