/*
 * Runs one set of Qt Test cases over both check dialogs, the tax-code one and the VAT-number one,
 * and a table column picks the dialog for each row. make() builds a dialog, fills its field and
 * gathers the field and the two buttons into a CheckScreen. The fixture keeps that CheckScreen in
 * screen, so the dialog lives until cleanup or the next make(). Each test gets a fresh TestEnv in
 * init(), and the messages the dialogs raise are read back through env to check their kind, text
 * and title. Tests that send keys must go through show() first, so the field has focus.
 */
#include "Modal.h"
#include "TestEnv.h"
#include "TfrmCodFisc.h"
#include "TfrmPartitaIva.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <memory>

// Registered so that Messages::Kind can be a column type in verdicts_data() and be read back with
// QTEST.
Q_DECLARE_METATYPE(Messages::Kind)

namespace {

// The tax-code and the VAT-number screens have the same shape: one field, "Controlla" and
// "Chiudi". Each table row names the screen it runs on.
enum class Check { TaxCode, VatNumber };

// Owns one check dialog and points at its field and its two buttons. The three pointers are
// widgets inside dialog, so they are valid only while dialog holds it; a default-constructed
// screen holds nothing.
struct CheckScreen {
    std::unique_ptr<QDialog> dialog;
    QLineEdit* field = nullptr;
    QPushButton* btnControlla = nullptr;
    QPushButton* btnChiudi = nullptr;
};

// Builds the chosen dialog and puts value into its field through the dialog's own setter, without
// showing it. Returning by value moves the ownership, so assigning the result to a CheckScreen
// destroys whatever dialog that one held before.
CheckScreen make(Check kind, const QString& value = {}) {
    CheckScreen s;
    if (kind == Check::TaxCode) {
        auto* d = new TfrmCodFisc;
        d->putCode(value);
        s = {std::unique_ptr<QDialog>(d), d->txtCodFisc, d->btnControlla, d->btnChiudi};
    } else {
        auto* d = new TfrmPartitaIva;
        d->putNumber(value);
        s = {std::unique_ptr<QDialog>(d), d->txtPartitaIva, d->btnControlla, d->btnChiudi};
    }
    return s;
}

// Fixed verdict texts shared by several tables. vatValid stops after "Comune di " so that each row
// appends the office it expects, or just "." when no office is named.
const QString taxValid = "Il codice fiscale digitato è VALIDO.";
const QString vatValid = "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                         "E' stato rilasciato dall'Ufficio IVA del Comune di ";

} // namespace

// Declared after the anonymous namespace so that the addColumn<Check> calls and QFETCH(Check, ...)
// can store and read the enum.
Q_DECLARE_METATYPE(Check)

class TestCheckScreens : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    // Not a test itself: the forwarding _data slots below call it, so each of those tests runs
    // once per screen.
    void bothScreens_data();
    void looksAsDesigned_data() { bothScreens_data(); }
    void looksAsDesigned();
    void keyboardOrder_data() { bothScreens_data(); }
    void keyboardOrder();
    void enterMovesToCheckWithoutPressing_data() { bothScreens_data(); }
    void enterMovesToCheckWithoutPressing();
    void closeWithoutVerdict_data() { bothScreens_data(); }
    void closeWithoutVerdict();
    void openedModallyWithTheValue_data();
    void openedModallyWithTheValue();
    void verdicts_data();
    void verdicts();

    void typedCodeIsTrimmedAndUpperCased();
    void onlyDigitsCanBeTypedAsVatNumber();

private:
    // Shows the screen and waits until its field has the keyboard.
    bool show(CheckScreen& s);

    // Created anew in init() and dropped in cleanup(), so every test starts from its own
    // environment.
    std::unique_ptr<TestEnv> env;
    // Holds the dialog a test shows so that it stays alive through the test's event waits;
    // cleanup() empties it before closing the remaining windows.
    CheckScreen screen;
};

void TestCheckScreens::init() {
    env = std::make_unique<TestEnv>();
}

void TestCheckScreens::cleanup() {
    // Emptying screen deletes its dialog here, before closeAllWindows(true) deals with the other
    // top-level windows. The environment is dropped last, after the dialogs are gone.
    screen = {};
    closeAllWindows(true);
    env.reset();
}

// Returns false if the window never becomes active, or if the field never gets focus within
// QTest's default wait. Callers wrap the call in QVERIFY and stop there.
bool TestCheckScreens::show(CheckScreen& s) {
    s.dialog->show();
    if (!QTest::qWaitForWindowActive(s.dialog.get()))
        return false;
    return QTest::qWaitFor([&] { return QApplication::focusWidget() == s.field; });
}

void TestCheckScreens::bothScreens_data() {
    QTest::addColumn<Check>("kind");
    QTest::newRow("tax code") << Check::TaxCode;
    QTest::newRow("VAT number") << Check::VatNumber;
}

void TestCheckScreens::looksAsDesigned() {
    QFETCH(Check, kind);
    const bool tax = kind == Check::TaxCode;
    CheckScreen s = make(kind);
    QDialog& d = *s.dialog;
    // Both expected titles begin with a blank. Between the two screens the layout differs only in
    // width (478 against 480), the field name and maxLength (16 against 11).
    QCOMPARE(d.windowTitle(), tax ? " Controllo codice fiscale" : " Controllo partita IVA");
    QCOMPARE(d.size(), tax ? QSize(478, 254) : QSize(480, 254));
    // Equal minimum and maximum sizes mean the dialog cannot be resized. The next check requires
    // that neither the close button nor the min/max buttons are requested.
    QCOMPARE(d.minimumSize(), d.maximumSize());
    QVERIFY(!(d.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(d.findChild<QLabel*>("lblTitolo")->text(),
             tax ? "Immettere il codice fiscale e premere il pulsante di controllo."
                 : "Immettere il numero di partita IVA e premere il pulsante di controllo.");
    QCOMPARE(s.btnControlla->text(), "Controlla");
    QCOMPARE(s.btnChiudi->text(), "Chiudi");
    QCOMPARE(s.field->objectName(), tax ? "txtCodFisc" : "txtPartitaIva");
    QCOMPARE(s.field->maxLength(), tax ? 16 : 11);
    QCOMPARE(s.field->font().family(), "Courier New");
    QCOMPARE(s.field->font().pointSize(), 20);
    QVERIFY(s.field->font().bold());
    QCOMPARE(d.findChild<QLabel*>("imgLogo")->pixmap().size(), QSize(421, 73));
    for (const char* name : {"btnControlla", "btnChiudi"})
        QVERIFY2(d.findChild<QWidget*>(name), name);
}

void TestCheckScreens::keyboardOrder() {
    QFETCH(Check, kind);
    screen = make(kind);
    QVERIFY(show(screen));
    // From the field, Tab goes to Controlla and then to Chiudi, and Backtab comes back. Two more
    // Tabs then wrap past Chiudi to the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), screen.btnControlla);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), screen.btnChiudi);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), screen.btnControlla);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), screen.field);
}

void TestCheckScreens::enterMovesToCheckWithoutPressing() {
    QFETCH(Check, kind);
    const bool tax = kind == Check::TaxCode;
    screen = make(kind);
    QVERIFY(show(screen));
    // The value is typed in lower case. The tax row then sends Return and the VAT row the keypad
    // Enter; in both cases focus only moves to Controlla, with no message and the dialog still
    // open.
    QTest::keyClicks(screen.field, tax ? "rssmra85t10a562s" : "12345670587");
    QTest::keyClick(screen.field, tax ? Qt::Key_Return : Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), screen.btnControlla);
    QVERIFY(env->messages.isEmpty());
    QVERIFY(screen.dialog->isVisible());
    // Space on the focused button runs the check, which gives exactly one message: the valid
    // verdict.
    QTest::keyClick(screen.btnControlla, Qt::Key_Space);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->lastText(), tax ? taxValid : vatValid + "Roma 1.");
}

void TestCheckScreens::closeWithoutVerdict() {
    QFETCH(Check, kind);
    // A valid value is placed in the field so that a verdict cannot be what closes the dialog. The
    // screen is rebuilt for the Escape case because the first dialog is already hidden.
    const QString value = kind == Check::TaxCode ? "RSSMRA85T10A562S" : "12345670587";
    screen = make(kind, value);
    QVERIFY(show(screen));
    QTest::mouseClick(screen.btnChiudi, Qt::LeftButton);
    QVERIFY(!screen.dialog->isVisible());
    // Assigning a new screen destroys the dialog that Chiudi closed.
    screen = make(kind, value);
    QVERIFY(show(screen));
    QTest::keyClick(screen.field, Qt::Key_Escape); // types nothing, so even the VAT field lets it by
    QVERIFY(!screen.dialog->isVisible());
    QVERIFY(env->messages.isEmpty());
}

void TestCheckScreens::openedModallyWithTheValue_data() {
    QTest::addColumn<Check>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("verdict");
    QTest::newRow("tax code") << Check::TaxCode << "MRTMTT91D08F205J" << taxValid;
    QTest::newRow("VAT number") << Check::VatNumber << "01234560017" << vatValid + "Torino.";
}

void TestCheckScreens::openedModallyWithTheValue() {
    QFETCH(Check, kind);
    QFETCH(QString, value);
    // A real owner window is shown so the test can verify that the dialog is created as its child.
    QWidget owner;
    owner.show();
    QPointer<QDialog> seen;
    QString fieldText;
    // The callback gets the dialog while check() holds it open. It records the field text and the
    // dialog, confirms the owner and presses Controlla; a valid value then gives its verdict and
    // closes the dialog, so check() can return.
    whenModal<QDialog>([&](QDialog* dialog) {
        seen = dialog;
        auto* field = dialog->findChild<QLineEdit*>();
        fieldText = field->text();
        QVERIFY(dialog->parent() == &owner);
        QTest::mouseClick(dialog->findChild<QPushButton*>("btnControlla"), Qt::LeftButton);
    });
    // The assertions after this call rely on check() returning only after the dialog has closed.
    if (kind == Check::TaxCode)
        TfrmCodFisc::check(&owner, value);
    else
        TfrmPartitaIva::check(&owner, value);
    QCOMPARE(fieldText, value);
    QTEST(env->lastText(), "verdict");
    QVERIFY(seen.isNull()); // destroyed when it closed
}

// closes is true for the valid and wrong verdicts. It is false for the length warnings, after
// which the dialog stays open and focus goes back to the field.
void TestCheckScreens::verdicts_data() {
    QTest::addColumn<Check>("kind");
    QTest::addColumn<QString>("value");
    QTest::addColumn<Messages::Kind>("message");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    using K = Messages::Kind;
    const Check tax = Check::TaxCode;
    const QString taxWrong = "Attenzione: il codice fiscale digitato è ERRATO.";
    const QString taxLength =
        "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.";
    QTest::newRow("tax: valid") << tax << "RSSMRA85T10A562S" << K::Information << taxValid << true;
    QTest::newRow("tax: one letter off") << tax << "RSSMRA85T10A562T" << K::Warning << taxWrong << true;
    // putCode keeps the lower case, since verdicts() compares the field with the row value
    // unchanged, so the check itself must accept it as valid.
    QTest::newRow("tax: lower case from the card")
        << tax << "rssmra85t10a562s" << K::Information << taxValid << true;
    QTest::newRow("tax: 15 characters") << tax << "RSSMRA85T10A562" << K::Warning << taxLength << false;
    QTest::newRow("tax: empty") << tax << "" << K::Warning << taxLength << false;
    // The hyphen and blank rows have 16 characters, so they get the wrong-code verdict rather than
    // the length warning.
    QTest::newRow("tax: hyphen inside") << tax << "RSSMRA85T10A56-S" << K::Warning << taxWrong << true;
    QTest::newRow("tax: blank inside") << tax << "RSSMRA85 10A562S" << K::Warning << taxWrong << true;
    // A longer value from a card is judged whole, never cut to a valid-looking one.
    QTest::newRow("tax: 17 characters passed in")
        << tax << "RSSMRA85T10A562SX" << K::Warning << taxLength << false;

    const Check vat = Check::VatNumber;
    const QString vatWrong = "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                             "Non è quindi possibile fornire informazioni relative all'Ufficio IVA "
                             "che lo ha rilasciato.";
    const QString vatLength = "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.";
    QTest::newRow("VAT: Roma 1") << vat << "12345670587" << K::Information << vatValid + "Roma 1." << true;
    QTest::newRow("VAT: check digit off") << vat << "12345670588" << K::Warning << vatWrong << true;
    // A valid number with no office name ends in "di .", because its expected text is vatValid
    // plus only the full stop.
    QTest::newRow("VAT: office 103 unknown")
        << vat << "12345671031" << K::Information << vatValid + "." << true;
    QTest::newRow("VAT: eleven zeros") << vat << "00000000000" << K::Information << vatValid + "." << true;
    QTest::newRow("VAT: 120") << vat << "12345671205" << K::Information << vatValid + "Bologna 2." << true;
    QTest::newRow("VAT: 121") << vat << "12345671213" << K::Information << vatValid + "Napoli 2." << true;
    QTest::newRow("VAT: 10 digits") << vat << "1234567058" << K::Warning << vatLength << false;
    QTest::newRow("VAT: empty") << vat << "" << K::Warning << vatLength << false;
    QTest::newRow("VAT: 12 digits passed in") << vat << "123456705871" << K::Warning << vatLength << false;
    // Eleven characters with a letter pass the length rule, so they get the wrong-number verdict
    // and the dialog closes.
    QTest::newRow("VAT: letter passed in") << vat << "1234567058A" << K::Warning << vatWrong << true;
}

void TestCheckScreens::verdicts() {
    QFETCH(Check, kind);
    QFETCH(QString, value);
    QFETCH(bool, closes);
    screen = make(kind, value);
    QVERIFY(show(screen));
    // The field must hold the row value exactly as passed: not trimmed, not upper-cased and not
    // cut to maxLength, so 17- and 12-character values reach the check whole.
    QCOMPARE(screen.field->text(), value);
    QTest::mouseClick(screen.btnControlla, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    QTEST(env->messages[0].kind, "message");
    QTEST(env->messages[0].text, "text");
    // The expected title is the dialog's own window title, so one comparison covers both screens.
    QCOMPARE(env->messages[0].title, screen.dialog->windowTitle());
    QCOMPARE(screen.dialog->isVisible(), !closes);
    // After a length warning, focus may return to the field only once further events have run,
    // hence QTRY_COMPARE.
    if (!closes)
        QTRY_COMPARE(QApplication::focusWidget(), screen.field);
}

void TestCheckScreens::typedCodeIsTrimmedAndUpperCased() {
    screen = make(Check::TaxCode);
    QVERIFY(show(screen));
    QLineEdit* field = screen.field;
    // The two leading blanks and the inner blank are dropped and the letters are upper-cased as
    // they are typed.
    QTest::keyClicks(field, "  rssmra 85");
    QCOMPARE(field->text(), "RSSMRA85"); // a blank typed at the end goes at once
    // A blank typed in front of the code goes too, and the cursor stays where it was typed.
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClicks(field, " x");
    QCOMPARE(field->text(), "XRSSMRA85");
    QCOMPARE(field->cursorPosition(), 1);
    // With the cursor at 1, Delete removes the old R and leaves XSSMRA85. The eight characters
    // then typed at the end bring the code to 16, so the three Q are refused.
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_End);
    QTest::keyClicks(field, "t10a562sQQQ"); // beyond 16 characters nothing is taken
    QCOMPARE(field->text(), "XSSMRA85T10A562S");
    QVERIFY(env->messages.isEmpty());
}

void TestCheckScreens::onlyDigitsCanBeTypedAsVatNumber() {
    screen = make(Check::VatNumber);
    QVERIFY(show(screen));
    QLineEdit* field = screen.field;
    // Of these thirteen keys only the seven digits are taken.
    QTest::keyClicks(field, "12a3 4-5,6.7X");
    QCOMPARE(field->text(), "1234567");
    // Backspace, Delete and the arrows work as usual.
    QTest::keyClick(field, Qt::Key_Backspace);
    // Backspace drops the 7, two Lefts put the cursor before the 5, Delete removes it and Right
    // returns to the end. Typing 9 then appends it, giving 123469.
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Left);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_Right);
    QTest::keyClicks(field, "9");
    QCOMPARE(field->text(), "123469");
    // Home and End move; a paste from the keyboard is not checked, as from the context menu; Ctrl+Z
    // takes it back.
    QTest::keyClick(field, Qt::Key_Home);
    // Home and 0 give 0123469, and Delete then removes the 1 after the cursor, leaving 023469.
    QTest::keyClicks(field, "0");
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClick(field, Qt::Key_End);
    QApplication::clipboard()->setText("AB");
    QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
    // The pasted letters are kept whole at the end.
    QCOMPARE(field->text(), "023469AB");
    // Ctrl+Z takes back only the paste, back to 023469. Replacing the leading 0 with 1 then gives
    // 123469 again.
    QTest::keyClick(field, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(field, Qt::Key_Home);
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, "1");
    QCOMPARE(field->text(), "123469");
    QTest::keyClick(field, Qt::Key_End);
    QInputMethodEvent composed; // a dead key or an input method
    // The commit string is filtered like typing: è is dropped and 8 is appended.
    composed.setCommitString(u"è8"_qs);
    QApplication::sendEvent(field, &composed);
    QCOMPARE(field->text(), "1234698");
    // The field is back to 123469, six digits, so only the first five of the ten digits typed fit.
    field->backspace();
    QTest::keyClicks(field, "1234567890");
    QCOMPARE(field->text(), "12346912345"); // 11 at most
}

QTEST_MAIN(TestCheckScreens)
#include "tst_checkscreens.moc"
