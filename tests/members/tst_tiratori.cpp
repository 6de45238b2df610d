/*
 * Exercises the member card editor TfrmTiratori as a user would: layout and hints, navigation
 * among fixed-size records, required-field checks, append or overwrite on Save, Duplicate, the
 * e-mail button, closing to the start screen and its caller-target interface. Each test writes the
 * archive through TestEnv, opens a fresh editor and clicks its tool buttons by object name. It
 * then checks the screen, the messages TestEnv recorded and the archive bytes. Comparisons rely on
 * card(n), archive(n), recordAt and MemberRecord::encode agreeing, so a record read back can be
 * matched byte for byte against the card it should hold.
 */
#include "CallerTargets.h"
#include "MemberCards.h"
#include "Screens.h"

#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>
#include <QToolButton>

using namespace MemberCards;

// The member card editor: its card operations, navigation, Save and Duplicate, failures.
class TestTiratori : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void layoutNamesAndHiddenLabels();
    void shownEmptyAndClearedOnEveryShow();
    void navigation_data();
    void navigation();
    void navigationShowsEveryField();
    void missingArchiveIsCreatedByNavigation();
    void storedTextsLongerThanInputLimitsKept();
    void shownCardShowsTheStartOfLongTexts();
    void saveChecksRequiredFieldsInOrder_data();
    void saveChecksRequiredFieldsInOrder();
    void saveAppendsAfterExistingCards();
    void saveOverwritesShownCardOnly();
    void saveRunsFeeRuleOfFocusedField();
    void focusButtonTrimsNameAfterSave();
    void duplicateNeedsSavedCard();
    void duplicateKeepsFieldsAndSavesCopyAtEnd();
    void unusableFolderGivesAccessFailure_data();
    void unusableFolderGivesAccessFailure();
    void emailButtonOpensMailto_data();
    void emailButtonOpensMailto();
    void hints_data();
    void hints();
    void closeReturnsToStartScreen();
    void callerTargetShowsCard();

private:
    void clickTool(const char* name);
    // Created in init and reset in cleanup after the editor.
    std::unique_ptr<TestEnv> m_env;
    // Replaced by openEditor in each test; reset in cleanup before the screens are unregistered.
    std::unique_ptr<TfrmTiratori> m_editor;
};

namespace {
// The leading space is part of the expected window title, and message boxes carry the same title.
const QString kTitle = QStringLiteral(" Velvanta - Archivio Iscritti");
// Information text shown when navigation finds no cards in the archive.
const QString kEmpty = QStringLiteral("L'archivio non contiene nessuna scheda.");
// Error text expected for every access failure, with its paragraphs separated by the editor's
// \n\r\n\r sequence.
const QString kFailure =
    QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                   "Accertarsi di possedere i privilegi di scrittura nella cartella di "
                   "installazione del programma.");
const QString kArchive = QStringLiteral("Archivio_Iscritti.pro");
} // namespace

void TestTiratori::init() {
    m_env = std::make_unique<TestEnv>();
}

void TestTiratori::cleanup() {
    m_editor.reset();
    Screens::unregisterAll();
    m_env.reset();
}

// QVERIFY2 returns only from this helper, so a missing button records a failure while the caller
// goes on.
void TestTiratori::clickTool(const char* name) {
    auto* button = m_editor->findChild<QToolButton*>(QString::fromLatin1(name));
    QVERIFY2(button, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

// All 24 tool buttons must exist and be visible, the toolbar must run in a fixed left-to-right
// order, and the attachment labels and imgBianco must exist but stay hidden.
void TestTiratori::layoutNamesAndHiddenLabels() {
    m_editor = openEditor();
    QCOMPARE(m_editor->windowTitle(), kTitle);
    const char* const buttons[] = {
        "cmdNuovo",   "cmdDuplica",    "cmdSalva",    "cmdTrova",     "cmdFile",     "cmdAnteprima",
        "cmdStampa",  "cmdPrimo",      "cmdIndietro", "cmdAvanti",    "cmdUltimo",   "cmdSenzaPartner",
        "cmdScadute", "cmdEsporta",    "cmdGuida",    "cmdEsci",      "btnCodFisc",  "btnEmail",
        "btnIMC",     "btnCaricaFoto", "btnWebcam",   "btnSalvaFoto", "btnCancFoto", "btnZoomFoto"};
    for (const char* name : buttons) {
        auto* button = m_editor->findChild<QToolButton*>(QString::fromLatin1(name));
        QVERIFY2(button && button->isVisible(), name);
    }
    // Toolbar left to right, the position between previous and next.
    QList<QWidget*> toolbar;
    for (const char* name : {"cmdNuovo", "cmdDuplica", "cmdSalva", "cmdTrova", "cmdFile", "cmdAnteprima",
                             "cmdStampa", "cmdPrimo", "cmdIndietro", "lblPosizione", "cmdAvanti", "cmdUltimo",
                             "cmdSenzaPartner", "cmdScadute", "cmdEsporta", "cmdGuida", "cmdEsci"})
        toolbar.append(m_editor->findChild<QWidget*>(QString::fromLatin1(name)));
    // Each widget must start strictly to the right of the one before; mapTo gives every x in
    // editor coordinates, so widgets in different frames compare on one axis.
    for (int i = 1; i < toolbar.size(); ++i)
        QVERIFY(toolbar[i - 1]->mapTo(m_editor.get(), QPoint()).x() <
                toolbar[i]->mapTo(m_editor.get(), QPoint()).x());
    QCOMPARE(m_editor->lblPosizione->width(), 100);
    for (const char* name : {"lblFile01", "lblFile02", "lblFile03", "lblDesc01", "lblDesc02", "lblDesc03"}) {
        auto* label = m_editor->findChild<QLabel*>(QString::fromLatin1(name));
        QVERIFY2(label && !label->isVisible(), name);
    }
    QVERIFY(!m_editor->imgBianco->isVisible());
    QCOMPARE(m_editor->imgFoto->geometry(), QRect(38, 102, 307, 394));
    QCOMPARE(m_editor->txtSesso->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    QCOMPARE(m_editor->txtQuota->alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // Both dates are read-only, which is why the tests set them with setText instead of typing.
    QVERIFY(m_editor->txtInizioTes->isReadOnly() && m_editor->txtFineTes->isReadOnly());
}

void TestTiratori::shownEmptyAndClearedOnEveryShow() {
    m_env->writeFile(kArchive, archive(2));
    m_editor = openEditor();
    QCOMPARE(m_editor->txtQuota->text(), QStringLiteral("0,00"));
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    // Focus arrives through the event loop after the show, hence the QTRY form.
    QTRY_VERIFY(m_editor->txtTiratore->hasFocus());

    clickTool("cmdUltimo");
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    m_editor->lblFile01->setText(QStringLiteral("a.pdf"));
    // Hiding and showing again must blank the card, including the attachment label set just
    // before, the position and the photo.
    m_editor->hide();
    m_editor->show();
    const TSchedaIscritto blank = m_editor->cardOnScreen();
    // Every field is empty except Quota, which starts at 0,00.
    for (int f = 0; f < MemberRecord::kFieldCount; ++f)
        QCOMPARE(blank.value(MemberRecord::Field(f)),
                 f == MemberRecord::Quota ? QStringLiteral("0,00") : QString());
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QCOMPARE(m_editor->imgFoto->pixmap().toImage(), m_editor->imgBianco->pixmap().toImage());

    // New does the same.
    clickTool("cmdPrimo");
    // cmdNuovo blanks the card the same way and shows no message.
    clickTool("cmdNuovo");
    QVERIFY(m_editor->txtTiratore->text().isEmpty());
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QVERIFY(m_env->messages.isEmpty());
}

// clang-format off
void TestTiratori::navigation_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("count");
    // lblPosizione drives navigation, so each row sets it directly instead of navigating there
    // first.
    QTest::addColumn<QString>("before"); // lblPosizione before the click
    QTest::addColumn<QString>("after");  // lblPosizione after it
    QTest::addColumn<QString>("shown");  // txtTiratore after it
    QTest::addColumn<bool>("emptyMessage");

    // Marker placed in txtTiratore; when it survives, the click loaded no card.
    const QString untouched = QStringLiteral("untouched");
    QTest::newRow("first") << "cmdPrimo" << 3 << "2" << "1" << "Socio 1" << false;
    QTest::newRow("first, empty") << "cmdPrimo" << 0 << "" << "" << untouched << true;
    QTest::newRow("previous from 3") << "cmdIndietro" << 3 << "3" << "2" << "Socio 2" << false;
    QTest::newRow("previous on 1") << "cmdIndietro" << 3 << "1" << "1" << untouched << false;
    // Blanks around the position are tolerated: " 1 " counts as 1, and nothing moves.
    QTest::newRow("previous on 1, blanks") << "cmdIndietro" << 3 << " 1 " << " 1 " << untouched << false;
    // With no position shown, both previous and next go to card 1.
    QTest::newRow("previous, new card") << "cmdIndietro" << 3 << "" << "1" << "Socio 1" << false;
    QTest::newRow("previous, empty") << "cmdIndietro" << 0 << "" << "" << untouched << true;
    // A position of 1 with no cards is already at the start, so nothing is read and no message
    // appears, unlike the row with a blank position.
    QTest::newRow("previous on 1, empty") << "cmdIndietro" << 0 << "1" << "1" << untouched << false;
    // A position beyond the end is clamped: 7 with 3 cards goes back to card 3.
    QTest::newRow("previous past a shrunk archive") << "cmdIndietro" << 3 << "7" << "3" << "Socio 3" << false;
    QTest::newRow("next, new card") << "cmdAvanti" << 3 << "" << "1" << "Socio 1" << false;
    QTest::newRow("next from 2") << "cmdAvanti" << 3 << "2" << "3" << "Socio 3" << false;
    QTest::newRow("next on last") << "cmdAvanti" << 3 << "3" << "3" << untouched << false;
    QTest::newRow("next, empty") << "cmdAvanti" << 0 << "" << "" << untouched << true;
    // A stale position of 4 with no cards is cleared, and the empty message appears.
    QTest::newRow("next, empty, stale position") << "cmdAvanti" << 0 << "4" << "" << untouched << true;
    QTest::newRow("last") << "cmdUltimo" << 3 << "" << "3" << "Socio 3" << false;
    QTest::newRow("last, one card") << "cmdUltimo" << 1 << "1" << "1" << "Socio 1" << false;
    // Last with no cards leaves the old position 2 in place but still reports the empty archive.
    QTest::newRow("last, empty") << "cmdUltimo" << 0 << "2" << "2" << untouched << true;
}
// clang-format on

void TestTiratori::navigation() {
    QFETCH(QString, button);
    QFETCH(int, count);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(QString, shown);
    QFETCH(bool, emptyMessage);
    m_env->writeFile(kArchive, archive(count));
    m_editor = openEditor();
    // Set after opening, so any click that loads a card must overwrite it.
    m_editor->txtTiratore->setText(QStringLiteral("untouched"));
    m_editor->lblPosizione->setText(before);

    clickTool(button.toLatin1().constData());
    QCOMPARE(m_editor->lblPosizione->text(), after);
    QCOMPARE(m_editor->txtTiratore->text(), shown);
    if (emptyMessage) {
        QCOMPARE(m_env->messages.size(), 1);
        QCOMPARE(m_env->messages[0].kind, Messages::Kind::Information);
        QCOMPARE(m_env->messages[0].title, kTitle);
        QCOMPARE(m_env->messages[0].text, kEmpty);
    } else {
        QVERIFY(m_env->messages.isEmpty());
    }
    // Navigation only reads the archive; the file is byte for byte what was written.
    QCOMPARE(m_env->readFile(kArchive), archive(count)); // reading never writes
}

// A loaded card fills every field, the hidden attachment labels included, and the fee is shown
// exactly as stored, without being reformatted.
void TestTiratori::navigationShowsEveryField() {
    m_env->writeFile(kArchive, archive(2));
    m_editor = openEditor();
    clickTool("cmdUltimo");
    QCOMPARE(m_editor->cardOnScreen(), card(2));
    QCOMPARE(m_editor->lblFile02->text(), QStringLiteral("File02 2"));
    QCOMPARE(m_editor->lblDesc03->text(), QStringLiteral("Desc03 2"));
    QCOMPARE(m_editor->txtQuota->text(), QStringLiteral("2,00")); // shown as stored, no fee rule
}

// With no archive file, navigation creates an empty one and then reports that it holds no cards.
void TestTiratori::missingArchiveIsCreatedByNavigation() {
    m_editor = openEditor();
    clickTool("cmdAvanti");
    QVERIFY(QFile::exists(m_env->file(kArchive)));
    QCOMPARE(QFileInfo(m_env->file(kArchive)).size(), 0);
    QCOMPARE(m_env->lastText(), kEmpty);
}

// Weight and height hold more in the file than the editor lets one type: showing and saving
// such a card must not cut them, and typing stays blocked until the text is short enough.
void TestTiratori::storedTextsLongerThanInputLimitsKept() {
    TSchedaIscritto stored = card(1);
    stored.setValue(MemberRecord::Gruppo, QStringLiteral("123456789012"));
    stored.setValue(MemberRecord::Professione, QStringLiteral("Statura non rilevata"));
    m_env->writeFile(kArchive, MemberRecord::encode(stored));
    m_editor = openEditor();
    clickTool("cmdPrimo");
    QCOMPARE(m_editor->txtProfessione->text(), QStringLiteral("Statura non rilevata"));
    clickTool("cmdSalva");
    // Showing and saving write back the same bytes, so neither the 12-character Gruppo nor the
    // long Professione was cut.
    QCOMPARE(m_env->readFile(kArchive), MemberRecord::encode(stored));

    m_editor->txtGruppo->setFocus();
    QTRY_VERIFY(m_editor->txtGruppo->hasFocus());
    // Worked trace: typing at the end of 123456789012 is refused; five backspaces leave 1234567,
    // and of 999 only one 9 fits, giving the 8-character 12345679.
    m_editor->txtGruppo->end(false);
    QTest::keyClick(m_editor->txtGruppo, Qt::Key_9);
    QCOMPARE(m_editor->txtGruppo->text(), QStringLiteral("123456789012"));
    for (int i = 0; i < 5; ++i)
        QTest::keyClick(m_editor->txtGruppo, Qt::Key_Backspace);
    QTest::keyClicks(m_editor->txtGruppo, QStringLiteral("999"));
    QCOMPARE(m_editor->txtGruppo->text(), QStringLiteral("12345679"));
}

// A text wider than its field is shown from its first character, as it reads; the field
// does not open scrolled to its last words.
void TestTiratori::shownCardShowsTheStartOfLongTexts() {
    TSchedaIscritto stored = card(1);
    // Each of the first 26 fields is filled to its record capacity, so every one is wider than its
    // line edit; Note ends up at 250 characters.
    for (int f = 0; f < 26; ++f) {
        const auto& layout = MemberRecord::layout(MemberRecord::Field(f));
        stored.setValue(MemberRecord::Field(f),
                        QStringLiteral("Inizio ") + QString(layout.capacity - 7, u'W'));
    }
    m_env->writeFile(kArchive, MemberRecord::encode(stored));
    m_editor = openEditor();
    // Focus is put in txtNote first, so even the focused field must show its start once the card
    // loads.
    m_editor->txtNote->setFocus();
    QTRY_VERIFY(m_editor->txtNote->hasFocus());
    clickTool("cmdUltimo");
    QCOMPARE(m_editor->txtNote->text().size(), 250);
    // Every line edit whose name starts with txt must have its cursor at position 0.
    for (QLineEdit* shown : m_editor->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^txt"))))
        QVERIFY2(shown->cursorPosition() == 0, qPrintable(shown->objectName()));
}

// clang-format off
void TestTiratori::saveChecksRequiredFieldsInOrder_data() {
    QTest::addColumn<int>("filled");    // how many of the seven required fields, in check order, are filled
    QTest::addColumn<QString>("blank"); // what the first unfilled one holds
    // The field that must hold focus after the warning, which is the first unfilled one.
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("warning");
    const char* const fields[] = {"txtTiratore", "txtStudio",    "txtCel",    "txtTessera",
                                  "txtQuota",    "txtInizioTes", "txtFineTes"};
    const char* const warnings[] = {
        "cognome e nome dell'iscritto.",         "i corsi di ballo frequentati dell'iscritto.",
        "il numero di cellulare dell'iscritto.", "il numero di tessera dell'iscritto.",
        "la quota versata dall'iscritto.",       "la data di rilascio della tessera.",
        "la data di scadenza della tessera."};
    for (int i = 0; i < 7; ++i) {
        const QString warning = QStringLiteral("Attenzione: per salvare la scheda è necessario indicare ") +
                                QString::fromUtf8(warnings[i]);
        // Each field gets two rows, one empty and one with only blanks and a tab, and both must
        // count as unfilled.
        QTest::addRow("%s empty", fields[i]) << i << QString() << fields[i] << warning;
        QTest::addRow("%s blanks", fields[i]) << i << QStringLiteral("  \t ") << fields[i] << warning;
    }
}
// clang-format on

void TestTiratori::saveChecksRequiredFieldsInOrder() {
    // Fields before index filled get 1, the one at filled gets the blank value, and later ones are
    // emptied, so only the warning for the first unfilled field in check order may appear.
    QFETCH(int, filled);
    QFETCH(QString, blank);
    QFETCH(QString, focus);
    QFETCH(QString, warning);
    m_editor = openEditor();
    QLineEdit* const required[] = {m_editor->txtTiratore, m_editor->txtStudio, m_editor->txtCel,
                                   m_editor->txtTessera,  m_editor->txtQuota,  m_editor->txtInizioTes,
                                   m_editor->txtFineTes};
    for (int i = 0; i < 7; ++i)
        required[i]->setText(i < filled ? QStringLiteral("1") : i == filled ? blank : QString());
    // Focus starts on txtTiratore, so rows whose blank field is elsewhere show that Save moves
    // focus there.
    m_editor->txtTiratore->setFocus();
    QTRY_VERIFY(m_editor->txtTiratore->hasFocus());

    clickTool("cmdSalva");
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(m_env->messages[0].text, warning);
    QTRY_COMPARE(QApplication::focusWidget(), field(*m_editor, focus));
    // A failed check writes nothing, not even an empty archive, and assigns no position.
    QVERIFY(!QFile::exists(m_env->file(kArchive)));
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
}

// Fills the required fields, typing where the keyboard can (the dates come from the picker).
static void typeCard(TfrmTiratori& editor, const QString& name) {
    QTest::keyClicks(editor.txtTiratore, name);
    QTest::keyClicks(editor.txtStudio, QStringLiteral("Tango, Valzer"));
    QTest::keyClicks(editor.txtCel, QStringLiteral("3331234567"));
    QTest::keyClicks(editor.txtTessera, QStringLiteral("T-77"));
    editor.txtInizioTes->setText(QStringLiteral("01/02/2026"));
    editor.txtFineTes->setText(QStringLiteral("31/01/2027"));
}

// Save with no position appends a new record after the existing three, takes position 4 and
// creates that card's photo file.
void TestTiratori::saveAppendsAfterExistingCards() {
    m_env->writeFile(kArchive, archive(3));
    m_editor = openEditor();
    typeCard(*m_editor, QStringLiteral("  Verdi Anna "));
    // Characters outside the record's code page are each stored as ?, so the seven Cyrillic
    // letters become seven question marks.
    m_editor->txtCittadinanza->insert(QStringLiteral("Русская")); // outside the code page
    clickTool("cmdSalva");

    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("4"));
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].kind, Messages::Kind::Information);
    QCOMPARE(m_env->messages[0].text, QStringLiteral("La scheda corrente è stata inserita in archivio."));
    // The record stores the name trimmed while the field keeps what was typed.
    QCOMPARE(m_editor->txtTiratore->text(), QStringLiteral("  Verdi Anna ")); // trimmed in the record only

    TSchedaIscritto expected;
    expected.setValue(MemberRecord::Tiratore, QStringLiteral("Verdi Anna"));
    expected.setValue(MemberRecord::Cittadinanza, QStringLiteral("???????"));
    expected.setValue(MemberRecord::Studio, QStringLiteral("Tango, Valzer"));
    expected.setValue(MemberRecord::Cel, QStringLiteral("3331234567"));
    expected.setValue(MemberRecord::Tessera, QStringLiteral("T-77"));
    expected.setValue(MemberRecord::Quota, QStringLiteral("0,00"));
    expected.setValue(MemberRecord::InizioTes, QStringLiteral("01/02/2026"));
    expected.setValue(MemberRecord::FineTes, QStringLiteral("31/01/2027"));
    const QByteArray file = m_env->readFile(kArchive);
    // Records have a fixed size: four cards make exactly four times kSize, and the first three are
    // untouched.
    QCOMPARE(file.size(), 4 * MemberRecord::kSize);
    QCOMPARE(file.left(3 * MemberRecord::kSize), archive(3));
    QCOMPARE(recordAt(file, 4), MemberRecord::encode(expected));
    QVERIFY(QFile::exists(m_env->file(QStringLiteral("Anagrafica/Scheda_Iscritto_4.jpg"))));

    // Saved again: now an update of card 4, nothing appended.
    clickTool("cmdSalva");
    QCOMPARE(m_env->readFile(kArchive).size(), 4 * MemberRecord::kSize);
    QCOMPARE(m_env->lastText(),
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
}

// Overwriting card 2 rewrites only its record; cards 1 and 3 and the file length stay as they
// were.
void TestTiratori::saveOverwritesShownCardOnly() {
    m_env->writeFile(kArchive, archive(3));
    m_editor = openEditor();
    clickTool("cmdPrimo");
    clickTool("cmdAvanti");
    m_editor->txtIndirizzo->clear();
    QTest::keyClicks(m_editor->txtIndirizzo, QStringLiteral("Via Roma 1"));
    clickTool("cmdSalva");

    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].kind, Messages::Kind::Information);
    QCOMPARE(m_env->messages[0].text,
             QStringLiteral("Le modifiche apportate alla scheda corrente sono state salvate in archivio."));
    TSchedaIscritto changed = card(2);
    changed.setValue(MemberRecord::Indirizzo, QStringLiteral("Via Roma 1"));
    const QByteArray file = m_env->readFile(kArchive);
    QCOMPARE(file.size(), 3 * MemberRecord::kSize);
    QCOMPARE(recordAt(file, 1), MemberRecord::encode(card(1)));
    QCOMPARE(recordAt(file, 2), MemberRecord::encode(changed));
    QCOMPARE(recordAt(file, 3), MemberRecord::encode(card(3)));
}

// Save applies the fee rule of the field that has focus before it validates and writes, so 12
// becomes 12,00 on screen and in the record, and focus then moves to btnFocus.
void TestTiratori::saveRunsFeeRuleOfFocusedField() {
    m_editor = openEditor();
    typeCard(*m_editor, QStringLiteral("Neri Luca"));
    m_editor->txtQuota->clear();
    m_editor->txtQuota->setFocus();
    QTRY_VERIFY(m_editor->txtQuota->hasFocus());
    QTest::keyClicks(m_editor->txtQuota, QStringLiteral("12"));
    clickTool("cmdSalva");
    QCOMPARE(m_editor->txtQuota->text(), QStringLiteral("12,00"));
    // The archive holds only this one card, so decoding the whole file reads its record.
    QCOMPARE(MemberRecord::decode(m_env->readFile(kArchive)).value(MemberRecord::Quota),
             QStringLiteral("12,00"));
    QTRY_VERIFY(m_editor->btnFocus->hasFocus());
}

// btnFocus trims txtTiratore on Return or Space and ignores other keys; trimming saves nothing.
void TestTiratori::focusButtonTrimsNameAfterSave() {
    m_editor = openEditor();
    typeCard(*m_editor, QStringLiteral(" Bassi Ugo  "));
    clickTool("cmdSalva");
    QTRY_VERIFY(m_editor->btnFocus->hasFocus());
    QTest::keyClick(m_editor->btnFocus, Qt::Key_A); // any other key does nothing
    QCOMPARE(m_editor->txtTiratore->text(), QStringLiteral(" Bassi Ugo  "));
    QTest::keyClick(m_editor->btnFocus, Qt::Key_Return);
    QCOMPARE(m_editor->txtTiratore->text(), QStringLiteral("Bassi Ugo"));
    m_editor->txtTiratore->setText(QStringLiteral(" x "));
    QTest::keyClick(m_editor->btnFocus, Qt::Key_Space);
    QCOMPARE(m_editor->txtTiratore->text(), QStringLiteral("x"));
    QCOMPARE(m_env->messages.size(), 1); // nothing saved again
}

// Duplicate needs a card with a position: on an unsaved card it only warns, leaving the fields and
// attachment labels as they were and writing no archive.
void TestTiratori::duplicateNeedsSavedCard() {
    m_editor = openEditor();
    m_editor->txtTiratore->setText(QStringLiteral("Bianchi"));
    m_editor->lblFile01->setText(QStringLiteral("a.pdf"));
    clickTool("cmdDuplica");
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(m_env->messages[0].text,
             QStringLiteral("Attenzione: la duplicazione di una scheda può avvenire soltanto se "
                            "questa è già stata inserita in archivio."));
    QCOMPARE(m_editor->txtTiratore->text(), QStringLiteral("Bianchi"));
    QCOMPARE(m_editor->lblFile01->text(), QStringLiteral("a.pdf"));
    QVERIFY(!QFile::exists(m_env->file(kArchive)));
}

// Duplicate keeps every field except the attachments, clears the position, resets the photo and
// moves focus to txtTiratore without touching the archive; the next Save appends the copy as card
// 6.
void TestTiratori::duplicateKeepsFieldsAndSavesCopyAtEnd() {
    m_env->writeFile(kArchive, archive(5));
    m_editor = openEditor();
    clickTool("cmdUltimo");
    m_editor->imgFoto->setPixmap(QPixmap(20, 20));
    m_editor->txtCitta->setFocus();
    clickTool("cmdDuplica");

    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].kind, Messages::Kind::Information);
    QCOMPARE(m_env->messages[0].text,
             QStringLiteral("E' ora possibile apportare le proprie modifiche alla scheda "
                            "corrente.\n\r\n\rAl termine premere Salva per inserire la "
                            "scheda in archivio."));
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    QCOMPARE(m_editor->imgFoto->pixmap().toImage(), m_editor->imgBianco->pixmap().toImage());
    QTRY_VERIFY(m_editor->txtTiratore->hasFocus());
    TSchedaIscritto copy = card(5);
    // The loop assumes File01 through Desc03 are contiguous in the field enum, with the attachment
    // names and descriptions between them.
    for (int f = MemberRecord::File01; f <= MemberRecord::Desc03; ++f)
        copy.setValue(MemberRecord::Field(f), QString());
    QCOMPARE(m_editor->cardOnScreen(), copy);
    QCOMPARE(m_env->readFile(kArchive), archive(5)); // the archive is not touched

    clickTool("cmdSalva");
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("6"));
    const QByteArray file = m_env->readFile(kArchive);
    QCOMPARE(file.left(5 * MemberRecord::kSize), archive(5));
    QCOMPARE(recordAt(file, 6), MemberRecord::encode(copy));
}

// clang-format off
void TestTiratori::unusableFolderGivesAccessFailure_data() {
    QTest::addColumn<QString>("button");
    for (const char* b : {"cmdPrimo", "cmdIndietro", "cmdAvanti", "cmdUltimo", "cmdSalva"})
        QTest::newRow(b) << QString::fromLatin1(b);
}
// clang-format on

void TestTiratori::unusableFolderGivesAccessFailure() {
    // Each of the five buttons, on a folder made unusable after typing, must give exactly one
    // Error with kFailure and leave the card on screen unchanged.
    QFETCH(QString, button);
    m_editor = openEditor();
    typeCard(*m_editor, QStringLiteral("Gialli Eva"));
    m_env->makeFolderUnusable();
    const TSchedaIscritto before = m_editor->cardOnScreen();
    clickTool(button.toLatin1().constData());
    QCOMPARE(m_env->messages.size(), 1);
    QCOMPARE(m_env->messages[0].kind, Messages::Kind::Error);
    QCOMPARE(m_env->messages[0].title, kTitle);
    QCOMPARE(m_env->messages[0].text, kFailure);
    QCOMPARE(m_editor->cardOnScreen(), before);
    QVERIFY(m_editor->lblPosizione->text().isEmpty());
    // The folder must hold only the single entry makeFolderUnusable left, so no archive or photo
    // file was created.
    QCOMPARE(QDir(m_env->folder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
             QStringList{QStringLiteral("not-a-folder")}); // nothing written anywhere
}

// clang-format off
void TestTiratori::emailButtonOpensMailto_data() {
    // The address is passed to mailto as typed, without validation, and the opened string is
    // wrapped in double quotes.
    QTest::addColumn<QString>("address");
    QTest::addColumn<QString>("opened");
    QTest::newRow("address") << "anna@esempio.it" << "\"mailto:anna@esempio.it\"";
    QTest::newRow("empty") << "" << "\"mailto:\"";
    QTest::newRow("unchecked") << "non un indirizzo" << "\"mailto:non un indirizzo\"";
}
// clang-format on

void TestTiratori::emailButtonOpensMailto() {
    QFETCH(QString, address);
    QFETCH(QString, opened);
    m_editor = openEditor();
    // The two trailing blanks must not reach the mailto link.
    m_editor->txtEmail->setText(address + QStringLiteral("  "));
    clickTool("btnEmail");
    QCOMPARE(m_env->opened, QStringList{opened});
}

// clang-format off
void TestTiratori::hints_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("hint");
    QTest::newRow("cmdNuovo") << "cmdNuovo" << "Prepara la schermata per l'inserimento di una nuova scheda.";
    QTest::newRow("cmdDuplica") << "cmdDuplica" << "Prepara la schermata per l'inserimento di una nuova scheda duplicando i dati correnti.";
    QTest::newRow("cmdSalva") << "cmdSalva" << "Salva la scheda in archivio.";
    QTest::newRow("cmdTrova") << "cmdTrova" << "Trova schede in archivio.";
    QTest::newRow("cmdFile") << "cmdFile" << "Allega file alla scheda.";
    QTest::newRow("cmdAnteprima") << "cmdAnteprima" << "Visualizza l'anteprima di stampa della scheda.";
    QTest::newRow("cmdStampa") << "cmdStampa" << "Stampa la scheda.";
    QTest::newRow("cmdPrimo") << "cmdPrimo" << "Visualizza la prima scheda in archivio.";
    QTest::newRow("cmdIndietro") << "cmdIndietro" << "Visualizza la scheda precedente in archivio.";
    QTest::newRow("cmdAvanti") << "cmdAvanti" << "Visualizza la scheda successiva in archivio.";
    QTest::newRow("cmdUltimo") << "cmdUltimo" << "Visualizza l'ultima scheda in archivio.";
    QTest::newRow("cmdSenzaPartner") << "cmdSenzaPartner" << "Visualizza il riepilogo degli iscritti senza partner di ballo.";
    QTest::newRow("cmdScadute") << "cmdScadute" << "Visualizza il riepilogo delle tessere scadute.";
    QTest::newRow("cmdEsporta") << "cmdEsporta" << "Esporta l'archivio in un file di Microsoft Excel.";
    QTest::newRow("cmdGuida") << "cmdGuida" << "Visualizza la pagina della guida sensibile al contesto.";
    QTest::newRow("cmdEsci") << "cmdEsci" << "Esci da questa schermata di lavoro.";
    QTest::newRow("btnEmail") << "btnEmail" << "Invia una e-mail all'indirizzo indicato.";
    QTest::newRow("btnCodFisc") << "btnCodFisc" << "Controlla il codice fiscale.";
    QTest::newRow("btnIMC") << "btnIMC" << "Calcola l'indice di massa corporea in base al peso e alla statura.";
    QTest::newRow("btnCaricaFoto") << "btnCaricaFoto" << "Carica una foto esistente.";
    QTest::newRow("btnWebcam") << "btnWebcam" << "Cattura la foto con una webcam.";
    QTest::newRow("btnSalvaFoto") << "btnSalvaFoto" << "Salva la foto su disco.";
    QTest::newRow("btnCancFoto") << "btnCancFoto" << "Cancella la foto.";
    QTest::newRow("btnZoomFoto") << "btnZoomFoto" << "Visualizza la foto nelle sue dimensioni reali.";
}
// clang-format on

void TestTiratori::hints() {
    // Hovering a control shows its hint in panInfo; QTRY_COMPARE lets the hover events be
    // processed first.
    QFETCH(QString, button);
    QFETCH(QString, hint);
    m_editor = openEditor();
    auto* control = m_editor->findChild<QWidget*>(button);
    QTest::mouseMove(control, control->rect().center());
    QTRY_COMPARE(m_editor->panInfo->text(), hint);
    // The fields keep the hint; the background empties it.
    QTest::mouseMove(m_editor->txtNote, m_editor->txtNote->rect().center());
    QCOMPARE(m_editor->panInfo->text(), hint);
    QWidget* work = m_editor->findChild<QWidget*>(QStringLiteral("panLavoro"));
    QTest::mouseMove(work, QPoint(360, 590));
    QTRY_COMPARE(m_editor->panInfo->text(), QString());
}

// Both the close box and cmdEsci hide the editor and show the registered start screen, and
// handOver shows the editor again with a blank card.
void TestTiratori::closeReturnsToStartScreen() {
    QWidget start;
    Screens::registerScreen(Screen::Avvio, &start, false);
    m_env->writeFile(kArchive, archive(1));
    m_editor = openEditor();
    Screens::registerScreen(Screen::Tiratori, m_editor.get(), false);
    clickTool("cmdPrimo");
    m_editor->close(); // the window's close box
    QVERIFY(start.isVisible());
    QVERIFY(!m_editor->isVisible());

    Screens::handOver(&start, Screen::Tiratori);
    QVERIFY(m_editor->isVisible());
    QVERIFY(m_editor->txtTiratore->text().isEmpty());
    QVERIFY(m_editor->lblPosizione->text().isEmpty());

    clickTool("cmdEsci");
    QVERIFY(start.isVisible());
    QVERIFY(!m_editor->isVisible());
}

// CallerTargets::memberCard returns the open editor and goes back to nullptr once the editor is
// destroyed.
void TestTiratori::callerTargetShowsCard() {
    m_env->writeFile(kArchive, archive(3));
    m_editor = openEditor();
    QCOMPARE(CallerTargets::memberCard(), static_cast<MemberCardTarget*>(m_editor.get()));
    // The card comes in as a position plus the raw encoded record bytes, which the editor decodes
    // and shows as card 2.
    CallerTargets::memberCard()->showMemberCard(2, MemberRecord::encode(card(2)).constData());
    QCOMPARE(m_editor->cardOnScreen(), card(2));
    QCOMPARE(m_editor->lblPosizione->text(), QStringLiteral("2"));

    // Slot 2 is empty and slot 3 has no description, so the labels are filled per slot and
    // memberAttachments reads them back.
    const Attachments attachments = {{{"a.pdf", "Certificato"}, {"", ""}, {"c.doc", ""}}};
    CallerTargets::memberCard()->setMemberAttachments(attachments);
    QCOMPARE(m_editor->lblDesc01->text(), QStringLiteral("Certificato"));
    QCOMPARE(m_editor->lblFile03->text(), QStringLiteral("c.doc"));
    QCOMPARE(CallerTargets::memberCard()->memberAttachments()[0].file, QStringLiteral("a.pdf"));

    m_editor.reset();
    QCOMPARE(CallerTargets::memberCard(), nullptr);
}

QTEST_MAIN(TestTiratori)
#include "tst_tiratori.moc"
