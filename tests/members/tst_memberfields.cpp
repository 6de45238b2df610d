/*
 * Checks the member card editor's field rules by sending real key, mouse and clipboard events to a
 * TfrmTiratori opened fresh for each test. FeeRule::feeText is tested directly first, then through
 * the Quota field, where the rule applies when focus leaves the field. Other tests cover length
 * limits, per-field key filters, text rewritten while typing, the Enter and Tab order, field
 * colours read through FieldRules, and the date picker that the date fields open. Fields are
 * looked up by object name through the field helper, and CallerTargets maps a picker token back to
 * its date field. Pasted text skips the key filters, and several rows rely on that.
 */
#include "CallerTargets.h"
#include "FeeRule.h"
#include "FieldRules.h"
#include "MemberCards.h"
#include "Modal.h"
#include "TfrmCalendario.h"
#include "TypeText.h"

#include <QCalendarWidget>
#include <QClipboard>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

using namespace MemberCards;

// The input rules of the member card fields, through real key events.
class TestMemberFields : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void feeText_data();
    void feeText();
    void feeRuleOnLeaving_data();
    void feeRuleOnLeaving();
    void inputLimits_data();
    void inputLimits();
    void keyFilters_data();
    void keyFilters();
    void filteredFieldsKeepEditingKeys();
    void phoneNumberPastedWhole();
    void typingRewritesText_data();
    void typingRewritesText();
    void enterWalksFieldsInOrderAndNeverSaves();
    void restAndFocusColours();
    void datePicker_data();
    void datePicker();
    void dateFieldEditingKeys();

private:
    std::unique_ptr<TestEnv> m_env;
    std::unique_ptr<TfrmTiratori> m_editor;
};

// A new TestEnv, and an editor opened in it, for every test.
void TestMemberFields::init() {
    m_env = std::make_unique<TestEnv>();
    m_editor = openEditor();
}

void TestMemberFields::cleanup() {
    // The editor is destroyed before the environment it was opened in.
    m_editor.reset();
    m_env.reset();
}

// clang-format off
void TestMemberFields::feeText_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("result");
    // The result always has two decimals after a comma, and anything that is not a plain number
    // gives 0,00. The comma is the only decimal mark; a full stop, letters, an exponent or a
    // second comma refuse the whole text. Amounts of 10^15 or more, of either sign, are refused,
    // and -0,001 rounds to 0,00 with no minus sign.
    const std::pair<const char*, const char*> rows[] = {
        {"", "0,00"},
        {"   ", "0,00"},
        {"0", "0,00"},
        {"12", "12,00"},
        {"007", "7,00"},
        {"12,5", "12,50"},
        {"12,50", "12,50"},
        {"12,345", "12,35"},
        {"12,344", "12,34"},
        {"1,005", "1,00"}, // the double of 1,005 lies just below it
        {"0,004", "0,00"},
        {"1000", "1000,00"},
        {"1,2,3", "0,00"},
        // Where a 64-bit mantissa and plain doubles part: both just below the half cent.
        {"0,015", "0,01"},
        {"0,105", "0,10"},
        {" 12,5 ", "12,50"},
        {",5", "0,50"},
        {"5,", "5,00"},
        {",", "0,00"},
        {"12.5", "0,00"},
        {"dieci", "0,00"}, // pasted
        {"1e5", "0,00"},
        {"-2,5", "-2,50"}, // a pasted negative amount is rounded by its size
        {"-2,345", "-2,35"},
        {"-0,001", "0,00"},
        {"999999999999999", "999999999999999,00"},
        {"123456789012,34", "123456789012,34"},
        // Amounts that would only fit in exponent form are refused like any invalid number.
        {"1000000000000000", "0,00"},
        {"999999999999999,999", "0,00"},
        {"99999999999999999999999999999999999999999999999999", "0,00"},
        {"-1000000000000000", "0,00"},
    };
    // An empty text cannot serve as a row name, so that row is tagged (empty).
    for (const auto& [typed, result] : rows)
        QTest::newRow(*typed ? typed : "(empty)") << QString::fromLatin1(typed) << QString::fromLatin1(result);
}
// clang-format on

void TestMemberFields::feeText() {
    QFETCH(QString, typed);
    QFETCH(QString, result);
    QCOMPARE(FeeRule::feeText(typed), result);
}

// clang-format off
void TestMemberFields::feeRuleOnLeaving_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("pasted"); // with Ctrl+V, unchecked
    QTest::addColumn<int>("leaveKey");
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("focus");
    // Every row ends with focus on txtInizioTes, the field after Quota.
    QTest::newRow("12 then Enter") << "12" << false << int(Qt::Key_Return) << "12,00" << "txtInizioTes";
    QTest::newRow("empty then Tab") << "" << false << int(Qt::Key_Tab) << "0,00" << "txtInizioTes";
    QTest::newRow("12,345 then Enter") << "12,345" << false << int(Qt::Key_Enter) << "12,35" << "txtInizioTes";
    QTest::newRow("10^15 then Tab") << "1000000000000000" << false << int(Qt::Key_Tab) << "0,00" << "txtInizioTes";
    QTest::newRow("pasted 12,345 then Enter") << "12,345" << true << int(Qt::Key_Return) << "12,35" << "txtInizioTes";
    // Pasted text skips the key filter, so the full stop and EUR reach the field; the rule then
    // refuses the text on leaving.
    QTest::newRow("pasted 12.50 EUR then Tab") << "12.50 EUR" << true << int(Qt::Key_Tab) << "0,00" << "txtInizioTes";
}
// clang-format on

void TestMemberFields::feeRuleOnLeaving() {
    QFETCH(QString, typed);
    QFETCH(bool, pasted);
    QFETCH(int, leaveKey);
    QFETCH(QString, result);
    QFETCH(QString, focus);
    m_editor->txtQuota->setFocus();
    QTRY_VERIFY(m_editor->txtQuota->hasFocus());
    // Ctrl+A followed by Backspace empties the field through keys.
    QTest::keyClick(m_editor->txtQuota, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(m_editor->txtQuota, Qt::Key_Backspace);
    if (pasted) {
        QApplication::clipboard()->setText(typed);
        QTest::keyClick(m_editor->txtQuota, Qt::Key_V, Qt::ControlModifier);
        // The paste must put the text in unchanged before the field is left.
        QCOMPARE(m_editor->txtQuota->text(), typed);
    } else {
        QTest::keyClicks(m_editor->txtQuota, typed);
    }
    // Leaving with Return, Enter or Tab applies the fee rule; QTRY waits for focus to move.
    QTest::keyClick(m_editor->txtQuota, Qt::Key(leaveKey));
    QTRY_COMPARE(QApplication::focusWidget(), field(*m_editor, focus));
    QCOMPARE(m_editor->txtQuota->text(), result);
}

// clang-format off
void TestMemberFields::inputLimits_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("limit");
    // These are the fields' own limits: txtGruppo and txtProfessione accept 8 characters, although
    // their record slots hold 50 and 120. txtInizioTes and txtFineTes are absent because keys
    // typed into them open the date picker.
    const std::pair<const char*, int> limits[] = {
        {"txtTiratore", 50},  {"txtSesso", 1},       {"txtDataNasc", 10}, {"txtCittadinanza", 50},
        {"txtLuogoNasc", 50}, {"txtIndirizzo", 120}, {"txtCitta", 50},    {"txtCap", 10},
        {"txtNazione", 50},   {"txtCodFisc", 16},    {"txtGruppo", 8},    {"txtProfessione", 8},
        {"txtStudio", 120},   {"txtEnte", 120},      {"txtEmail", 50},    {"txtTel", 30},
        {"txtCel", 30},       {"txtTessera", 50},    {"txtQuota", 50},    {"txtArmi", 50},
        {"txtPorto", 50},     {"txtInizioPor", 10},  {"txtFinePor", 250}, {"txtNote", 250},
    };
    for (const auto& [name, limit] : limits)
        QTest::newRow(name) << QString::fromLatin1(name) << limit;
}
// clang-format on

void TestMemberFields::inputLimits() {
    QFETCH(QString, name);
    QFETCH(int, limit);
    QLineEdit* f = field(*m_editor, name);
    f->clear();
    f->setFocus();
    QTest::keyClicks(f, QString(limit + 3, u'7')); // a digit passes every key filter
    // The three extra digits are dropped, leaving exactly the limit.
    QCOMPARE(f->text(), QString(limit, u'7'));
}

// clang-format off
void TestMemberFields::keyFilters_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    // txtCel, txtGruppo and txtProfessione keep only digits, txtQuota keeps digits and the comma,
    // and txtTel takes any key.
    QTest::newRow("cel: letters, signs, blanks") << "txtCel" << "+39 333-12a4" << "39333124";
    QTest::newRow("cel: comma") << "txtCel" << "3,4" << "34";
    QTest::newRow("weight") << "txtGruppo" << "72.5 kg" << "725";
    QTest::newRow("height") << "txtProfessione" << "1m80" << "180";
    QTest::newRow("fee: comma passes") << "txtQuota" << "12,50" << "12,50";
    QTest::newRow("fee: full stop, euro, blank") << "txtQuota" << "1.000 EUR" << "1000";
    QTest::newRow("unfiltered field") << "txtTel" << "+39 06-123" << "+39 06-123";
}
// clang-format on

void TestMemberFields::keyFilters() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QLineEdit* f = field(*m_editor, name);
    f->clear();
    f->setFocus();
    QTest::keyClicks(f, typed);
    QCOMPARE(f->text(), shown);
}

void TestMemberFields::filteredFieldsKeepEditingKeys() {
    // Trace on "1234": two Lefts put the cursor between 2 and 3, Backspace removes the 2, Delete
    // removes the 3 (giving 14), Right goes to the end and 9 gives 149. Home then 0, and End then
    // 5, give 01495. Two Shift+Lefts select 95, and 7 replaces it, giving 0147.
    for (QLineEdit* f :
         {m_editor->txtCel, m_editor->txtGruppo, m_editor->txtProfessione, m_editor->txtQuota}) {
        f->clear();
        f->setFocus();
        QTest::keyClicks(f, QStringLiteral("1234"));
        QTest::keyClick(f, Qt::Key_Left);
        QTest::keyClick(f, Qt::Key_Left);
        QTest::keyClick(f, Qt::Key_Backspace); // the 2
        QTest::keyClick(f, Qt::Key_Delete);    // the 3
        QTest::keyClick(f, Qt::Key_Right);
        QTest::keyClick(f, Qt::Key_9);
        QCOMPARE(f->text(), QStringLiteral("149"));
        QTest::keyClick(f, Qt::Key_Home);
        QTest::keyClick(f, Qt::Key_0);
        QTest::keyClick(f, Qt::Key_End);
        QTest::keyClick(f, Qt::Key_5);
        QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(f, Qt::Key_Left, Qt::ShiftModifier);
        QTest::keyClick(f, Qt::Key_7); // over the selected 95
        QCOMPARE(f->text(), QStringLiteral("0147"));
        // Ctrl+A and Ctrl+C still copy in the filtered fields.
        QTest::keyClick(f, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(f, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("0147"));
    }
}

void TestMemberFields::phoneNumberPastedWhole() {
    // Copied from an e-mail, blank included: a paste is not a typed key and is not checked.
    QApplication::clipboard()->setText(QStringLiteral("333 1234567"));
    m_editor->txtCel->clear();
    m_editor->txtCel->setFocus();
    QTRY_VERIFY(m_editor->txtCel->hasFocus());
    QTest::keyClick(m_editor->txtCel, Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_editor->txtCel->text(), QStringLiteral("333 1234567"));
    // After the paste, typed keys are filtered again: the blank is dropped and only the 8 is
    // added.
    QTest::keyClicks(m_editor->txtCel, QStringLiteral(" 8"));
    QCOMPARE(m_editor->txtCel->text(), QStringLiteral("333 12345678"));
}

// clang-format off
void TestMemberFields::typingRewritesText_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("cursorBack"); // Left presses before typing `more`
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("shown");
    // txtSesso upper-cases its text and keeps a single character; a typed blank is removed.
    QTest::newRow("sex upper case") << "txtSesso" << "m" << 0 << "" << "M";
    QTest::newRow("sex second char refused") << "txtSesso" << "fm" << 0 << "" << "F";
    QTest::newRow("sex blank removed") << "txtSesso" << " " << 0 << "" << "";
    QTest::newRow("tax code upper case") << "txtCodFisc" << "rssmra80a01h501u" << 0 << "" << "RSSMRA80A01H501U";
    // txtCodFisc upper-cases and drops a trailing blank, so typing d after it gives ABCD.
    QTest::newRow("tax code trailing blank") << "txtCodFisc" << "abc " << 0 << "d" << "ABCD";
    // è is left as typed, while a becomes A.
    QTest::newRow("tax code accents stay") << "txtCodFisc" << "\u00e8a" << 0 << "" << "\u00e8A";
    // "ad", one Left, then "bc" inserted before the d and also upper-cased.
    QTest::newRow("tax code typing in the middle") << "txtCodFisc" << "ad" << 1 << "bc" << "ABCD";
    // txtEmail drops a trailing blank but keeps the case, and keeps a blank typed between letters.
    QTest::newRow("email trailing blank") << "txtEmail" << "anna@x.it " << 0 << "" << "anna@x.it";
    QTest::newRow("email keeps case") << "txtEmail" << "Anna@X.it" << 0 << "" << "Anna@X.it";
    QTest::newRow("email blank in the middle stays") << "txtEmail" << "annarossi" << 5 << " " << "anna rossi";
    // txtTiratore is left exactly as typed, blanks included.
    QTest::newRow("name as typed") << "txtTiratore" << " rossi " << 0 << "" << " rossi ";
}
// clang-format on

void TestMemberFields::typingRewritesText() {
    QFETCH(QString, name);
    QFETCH(QString, typed);
    QFETCH(int, cursorBack);
    QFETCH(QString, more);
    QFETCH(QString, shown);
    QLineEdit* f = field(*m_editor, name);
    f->setFocus();
    // typeText enters the first part; keyClicks enters the part typed after moving the cursor.
    typeText(f, typed);
    for (int i = 0; i < cursorBack; ++i)
        QTest::keyClick(f, Qt::Key_Left);
    QTest::keyClicks(f, more);
    QCOMPARE(f->text(), shown);
}

void TestMemberFields::enterWalksFieldsInOrderAndNeverSaves() {
    const QStringList order = {
        "txtTiratore", "txtSesso",     "txtDataNasc", "txtCittadinanza", "txtLuogoNasc", "txtIndirizzo",
        "txtCitta",    "txtCap",       "txtNazione",  "txtCodFisc",      "txtGruppo",    "txtProfessione",
        "txtStudio",   "txtEnte",      "txtEmail",    "txtTel",          "txtCel",       "txtTessera",
        "txtQuota",    "txtInizioTes", "txtFineTes",  "txtArmi",         "txtPorto",     "txtInizioPor",
        "txtFinePor",  "txtNote",      "txtTiratore"};
    m_editor->txtTiratore->setText(QStringLiteral("Rossi"));
    m_editor->txtTiratore->setFocus();
    QTRY_VERIFY(m_editor->txtTiratore->hasFocus());
    // Odd steps press Return and even steps press Enter, so both keys are checked. After txtNote,
    // focus wraps back to txtTiratore.
    for (int i = 1; i < order.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), i % 2 ? Qt::Key_Return : Qt::Key_Enter);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), order[i]);
        QVERIFY(!QApplication::activeModalWidget()); // Enter in a date field opens no picker
    }
    // The same order for Tab.
    for (int i = 1; i < order.size() - 1; ++i) {
        // Tab starts from txtTiratore, where the Enter walk ended, and stops at txtNote.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTRY_COMPARE(QApplication::focusWidget()->objectName(), order[i]);
    }
    // 26 Enters with a name filled in show no message and never create the archive file, so Enter
    // does not save.
    QVERIFY(m_env->messages.isEmpty());
    QVERIFY(!QFile::exists(m_env->file(QStringLiteral("Archivio_Iscritti.pro"))));
}

void TestMemberFields::restAndFocusColours() {
    // Fields in this set rest beige and the others light blue; whichever field has focus is
    // yellow.
    const QSet<QString> required = {"txtTiratore", "txtStudio",    "txtCel",    "txtTessera",
                                    "txtQuota",    "txtInizioTes", "txtFineTes"};
    const QColor beige(0xF5, 0xF5, 0xDC), lightBlue(0xF0, 0xF8, 0xFF), yellow(0xFF, 0xFF, 0x00);
    const QList<QLineEdit*> fields =
        m_editor->findChildren<QLineEdit*>(QRegularExpression(QStringLiteral("^txt")));
    QCOMPARE(fields.size(), 27); // the card's 26 and the certificate date
    // Focus is parked on btnFocus, so no field starts out focused.
    m_editor->btnFocus->setFocus();
    QTRY_VERIFY(m_editor->btnFocus->hasFocus());
    for (QLineEdit* f : fields) {
        const QColor rest = required.contains(f->objectName()) ? beige : lightBlue;
        QCOMPARE(FieldRules::background(f), rest);
        // Each field's style sheet also contains the colour #87ceeb.
        QVERIFY2(f->styleSheet().contains(QStringLiteral("#87ceeb")), qPrintable(f->objectName()));
        f->setFocus();
        QTRY_VERIFY(f->hasFocus());
        QCOMPARE(FieldRules::background(f), yellow);
        m_editor->btnFocus->setFocus();
        // The rest colour comes back once focus leaves, which QTRY waits for.
        QTRY_COMPARE(FieldRules::background(f), rest);
    }
}

// clang-format off
void TestMemberFields::datePicker_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("token");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    // A letter, a digit, Space or F2 in a date field opens the picker instead of typing. Importa
    // writes today's date over the field, while Annulla leaves the field as it was, whether empty
    // or not.
    QTest::newRow("start, letter, Importa") << "txtInizioTes" << "tiratori_iniziotes" << int(Qt::Key_A) << "btnImportaData" << "" << "12/12/2026";
    QTest::newRow("start, digit, Importa over a date") << "txtInizioTes" << "tiratori_iniziotes" << int(Qt::Key_5) << "btnImportaData" << "01/03/2024" << "12/12/2026";
    QTest::newRow("start, Annulla") << "txtInizioTes" << "tiratori_iniziotes" << int(Qt::Key_Space) << "btnAnnulla" << "01/03/2024" << "01/03/2024";
    QTest::newRow("end, letter, Importa") << "txtFineTes" << "tiratori_finetes" << int(Qt::Key_Z) << "btnImportaData" << "" << "12/12/2026";
    QTest::newRow("end, F2, Annulla on empty") << "txtFineTes" << "tiratori_finetes" << int(Qt::Key_F2) << "btnAnnulla" << "" << "";
}
// clang-format on

void TestMemberFields::datePicker() {
    QFETCH(QString, name);
    QFETCH(QString, token);
    QFETCH(int, key);
    QFETCH(QString, button);
    QFETCH(QString, before);
    QFETCH(QString, after);
    QLineEdit* f = field(*m_editor, name);
    // The token the picker shows must lead back to this same field through
    // CallerTargets::dateField.
    QCOMPARE(CallerTargets::dateField(token), f);
    f->setText(before);
    f->setFocus();
    QTRY_VERIFY(f->hasFocus());

    QString seenToken;
    QDate seenDate;
    bool ownedByEditor = false;
    // The callback inspects the picker while it is shown, then presses the row's button.
    whenModal<TfrmCalendario>([&](TfrmCalendario* picker) {
        seenToken = picker->lblMemory->text();
        seenDate = picker->calAppuntamenti->selectedDate();
        ownedByEditor = picker->parentWidget() == m_editor.get();
        QTest::mouseClick(picker->findChild<QPushButton*>(button), Qt::LeftButton);
    });
    // The key that opens the picker is sent only after the callback is registered.
    QTest::keyClick(f, Qt::Key(key));
    QCOMPARE(seenToken, token);
    QCOMPARE(seenDate, QDate(2026, 12, 12)); // today, never the field's date
    QVERIFY(ownedByEditor);
    QCOMPARE(f->text(), after);
    QVERIFY(m_editor->findChildren<TfrmCalendario*>().isEmpty()); // destroyed after use
}

void TestMemberFields::dateFieldEditingKeys() {
    for (QLineEdit* f : {m_editor->txtInizioTes, m_editor->txtFineTes}) {
        for (Qt::Key key : {Qt::Key_Backspace, Qt::Key_Delete}) {
            f->setText(QStringLiteral("01/03/2024"));
            f->setFocus();
            QTRY_VERIFY(f->hasFocus());
            f->setCursorPosition(0); // Delete empties it from anywhere, Backspace too
            QTest::keyClick(f, key);
            QCOMPARE(f->text(), QString());
            // Neither Backspace nor Delete opens the picker.
            QVERIFY(!QApplication::activeModalWidget());
        }
    }
    // Shift on its own opens nothing; Tab moves on.
    m_editor->txtInizioTes->setFocus();
    QTRY_VERIFY(m_editor->txtInizioTes->hasFocus());
    QTest::keyClick(m_editor->txtInizioTes, Qt::Key_Shift);
    QTest::keyClick(m_editor->txtInizioTes, Qt::Key_Tab);
    QTRY_VERIFY(m_editor->txtFineTes->hasFocus());
}

QTEST_MAIN(TestMemberFields)
#include "tst_memberfields.moc"
