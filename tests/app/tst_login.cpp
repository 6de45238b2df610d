/*
 * Drives the login screen and the change-password screen of a ScreenSet against a password store,
 * the file unins000.dll, which init writes before the screens start. Messages are collected in
 * env->messages instead of being shown, except in one test that brings back the real QMessageBox.
 * Login accepts the stored password in any case and with blanks around it. A change needs old, new
 * and confirmation, and stores the upper-cased new password through Crypt::encode under [Accesso].
 * On any refusal or failure the file stays byte for byte as it was.
 */
#include "Crypt.h"
#include "FileSizeLimit.h"
#include "Modal.h"
#include "ScreenSet.h"
#include "TestEnv.h"
#include "TfrmAvvio.h"
#include "TfrmCambiaPassword.h"
#include "TfrmPassword.h"
#include "TypeText.h"

#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

namespace {
// The store every test starts from; the change tests compare the file with it to show nothing was
// written.
const QByteArray kInitialStore = "[Accesso]\r\nValore=67DE6A408A121FECC26AC9B2B82E\r\n";
const QString kWrong = QStringLiteral("Attenzione: password errata.");
const QString kReadFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di lettura "
                   "della password. Si consiglia di reinstallare il software.");
const QString kChangeFailure =
    QStringLiteral("Attenzione: si è verificato un errore durante la procedura di "
                   "modifica della password. Si consiglia di reinstallare il software.");
} // namespace

class TestLogin : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void okFollowsTheTrimmedText();
    void acceptsThePasswordInAnyCaseAndWithBlanks_data();
    void acceptsThePasswordInAnyCaseAndWithBlanks();
    void wrongPasswordEmptiesTheField();
    void fieldGetsItsMarkBackAfterARealMessageBox();
    void missingOrDamagedStore_data();
    void missingOrDamagedStore();

    void changeCheckpoints_data();
    void changeCheckpoints();
    void changeStoresUpperCaseAndReturnsToLogin();
    void changeRefusesPasswordsTheStoreCannotKeep_data();
    void changeRefusesPasswordsTheStoreCannotKeep();
    void failedChangeKeepsTheStore();
    void damagedStoreStopsTheChange();
    void enterCyclesAndChiudiLeavesTheStore();
    void enterPressesTheFocusedButton();

private:
    void login(const QString& typed);
    void openChange();
    void change(const QString& oldPassword, const QString& newPassword, const QString& confirmation);

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<ScreenSet> screens;
    // These point into screens and are valid only while that ScreenSet lives.
    TfrmPassword* pwd = nullptr;
    TfrmCambiaPassword* chg = nullptr;
};

void TestLogin::init() {
    env = std::make_unique<TestEnv>();
    // The store must exist before start shows the login screen; init then waits for the field's
    // focus, so that each test can type straight into it.
    env->writeFile("unins000.dll", kInitialStore);
    screens = std::make_unique<ScreenSet>();
    pwd = screens->password();
    chg = screens->cambiaPassword();
    screens->start();
    QVERIFY(QTest::qWaitForWindowActive(pwd));
    QTRY_VERIFY(pwd->txtPassword->hasFocus());
}

void TestLogin::cleanup() {
    screens.reset();
    env.reset();
}

void TestLogin::login(const QString& typed) {
    // typeText fills the field, then Return submits it as the user's Enter would.
    typeText(pwd->txtPassword, typed);
    QTest::keyClick(pwd->txtPassword, Qt::Key_Return);
}

void TestLogin::okFollowsTheTrimmedText() {
    // OK follows the trimmed text: blanks alone leave it disabled and Enter on them shows nothing,
    // one letter enables it, and deleting that letter disables it again.
    QVERIFY(!pwd->cmdOK->isEnabled());
    QTest::keyClicks(pwd->txtPassword, QStringLiteral("   "));
    QVERIFY(!pwd->cmdOK->isEnabled());
    QTest::keyClick(pwd->txtPassword, Qt::Key_Return);
    QVERIFY(env->messages.isEmpty()); // Enter on blanks does nothing
    QTest::keyClicks(pwd->txtPassword, QStringLiteral("x"));
    QVERIFY(pwd->cmdOK->isEnabled());
    QTest::keyClick(pwd->txtPassword, Qt::Key_Backspace);
    QVERIFY(!pwd->cmdOK->isEnabled());
}

void TestLogin::acceptsThePasswordInAnyCaseAndWithBlanks_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("byButton");
    QTest::newRow("lower, Enter") << "brunofelizqomp" << false;
    QTest::newRow("mixed with blanks, OK") << "  BrunoFelizQomp  " << true;
    QTest::newRow("upper, OK") << "BRUNOFELIZQOMP" << true;
}

void TestLogin::acceptsThePasswordInAnyCaseAndWithBlanks() {
    QFETCH(QString, typed);
    QFETCH(bool, byButton);
    // keyClicks types the blanks and case as given; both Return and the OK button accept and hand
    // over to the start screen.
    QTest::keyClicks(pwd->txtPassword, typed);
    if (byButton)
        QTest::mouseClick(pwd->cmdOK, Qt::LeftButton);
    else
        QTest::keyClick(pwd->txtPassword, Qt::Key_Return);
    QVERIFY(env->messages.isEmpty());
    QVERIFY(screens->avvio()->isVisible());
    QVERIFY(!pwd->isVisible());
}

void TestLogin::wrongPasswordEmptiesTheField() {
    // One letter short: one plain message titled " Velvanta - Autenticazione" appears. The field
    // is emptied, which also disables OK, and the login screen stays.
    login(QStringLiteral("brunofelizqom"));
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Plain);
    QCOMPARE(env->messages[0].title, QStringLiteral(" Velvanta - Autenticazione"));
    QCOMPARE(env->messages[0].text, kWrong);
    QCOMPARE(pwd->txtPassword->text(), QString());
    QVERIFY(!pwd->cmdOK->isEnabled());
    QVERIFY(pwd->isVisible());
    QVERIFY(!screens->avvio()->isVisible());
}

void TestLogin::missingOrDamagedStore_data() {
    QTest::addColumn<QByteArray>("store");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("fieldAfter");
    // A missing file or a missing Valore key reads as a wrong password and empties the field; a
    // Valore that is not valid hex is a read failure, and the typed text is kept.
    QTest::newRow("missing") << QByteArray() << kWrong << "";
    QTest::newRow("no key") << QByteArray("[Accesso]\r\nAltro=1\r\n") << kWrong << "";
    QTest::newRow("damaged hex") << QByteArray("[Accesso]\r\nValore=67DX\r\n") << kReadFailure
                                 << "brunofelizqomp";
}

void TestLogin::fieldGetsItsMarkBackAfterARealMessageBox() {
    // Clearing the handler brings up a real message box, and whenModal presses its OK once it is
    // modal. Afterwards the field must get its focus back and effPassword must show again.
    Messages::setHandlerForTesting({}); // the real box, which takes the keyboard away
    whenModal<QMessageBox>([](QMessageBox* box) { box->button(QMessageBox::Ok)->click(); });
    login(QStringLiteral("sbagliata"));
    QTRY_VERIFY(pwd->txtPassword->hasFocus());
    QVERIFY(pwd->effPassword->isVisible());
}

void TestLogin::missingOrDamagedStore() {
    QFETCH(QByteArray, store);
    QFETCH(QString, message);
    QFETCH(QString, fieldAfter);
    // init wrote a good store, so it is removed first; the missing case writes nothing back.
    QFile::remove(env->file("unins000.dll"));
    if (!store.isEmpty())
        env->writeFile("unins000.dll", store);
    login(QStringLiteral("brunofelizqomp"));
    QCOMPARE(env->lastText(), message);
    QCOMPARE(pwd->txtPassword->text(), fieldAfter);
    QVERIFY(pwd->isVisible());
}

void TestLogin::openChange() {
    QTest::mouseClick(pwd->btnCambiaPassword, Qt::LeftButton);
    QVERIFY(chg->isVisible());
    QVERIFY(!pwd->isVisible());
    QTRY_VERIFY(chg->txtPasswordOld->hasFocus());
}

void TestLogin::change(const QString& oldPassword, const QString& newPassword, const QString& confirmation) {
    typeText(chg->txtPasswordOld, oldPassword);
    typeText(chg->txtPasswordNew, newPassword);
    // All three fields are needed: OK stays disabled until the confirmation is typed.
    QVERIFY(!chg->cmdOK->isEnabled());
    typeText(chg->txtConferma, confirmation);
    QVERIFY(chg->cmdOK->isEnabled());
    QTest::mouseClick(chg->cmdOK, Qt::LeftButton);
}

void TestLogin::changeCheckpoints_data() {
    QTest::addColumn<QString>("oldPassword");
    QTest::addColumn<QString>("confirmation");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("oldAfter");
    QTest::addColumn<QString>("newAfter");
    // A wrong old password clears and focuses the old field and keeps the new one. A confirmation
    // that differs only in case counts as a mismatch, because this comparison keeps case: new and
    // confirmation are cleared and focus moves to the new field.
    QTest::newRow("old wrong") << "nope"
                               << "Salsa"
                               << "Attenzione: vecchia password errata."
                               << ""
                               << "Salsa";
    QTest::newRow("confirmation differs in case")
        << "brunofelizqomp"
        << "salsa"
        << "Attenzione: la nuova password non è stata confermata correttamente. E' necessario reinserire "
           "entrambi i valori."
        << "brunofelizqomp"
        << "";
}

void TestLogin::changeCheckpoints() {
    QFETCH(QString, oldPassword);
    QFETCH(QString, confirmation);
    QFETCH(QString, message);
    QFETCH(QString, oldAfter);
    QFETCH(QString, newAfter);
    openChange();
    change(oldPassword, QStringLiteral("Salsa"), confirmation);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Plain);
    QCOMPARE(env->messages[0].text, message);
    QCOMPARE(chg->txtPasswordOld->text(), oldAfter);
    QCOMPARE(chg->txtPasswordNew->text(), newAfter);
    QCOMPARE(chg->txtConferma->text(), newAfter.isEmpty() ? QString() : confirmation);
    QVERIFY((oldAfter.isEmpty() ? chg->txtPasswordOld : chg->txtPasswordNew)->hasFocus());
    QVERIFY(chg->isVisible());
    // No checkpoint writes to the store.
    QCOMPARE(env->readFile("unins000.dll"), kInitialStore);
}

void TestLogin::changeStoresUpperCaseAndReturnsToLogin() {
    openChange();
    // The old password is accepted with blanks and mixed case. The new one is trimmed before it is
    // compared with the confirmation, so "  Tango è " matches "Tango è", and it is stored
    // upper-cased.
    change(QStringLiteral(" BrunoFelizQomp "), QStringLiteral("  Tango è "), QStringLiteral("Tango è"));
    QCOMPARE(env->lastText(), QStringLiteral("Modifica della password completata con successo."));
    QCOMPARE(env->readFile("unins000.dll"),
             QByteArray("[Accesso]\r\nValore=") + Crypt::encode("TANGO \xE8").toLatin1() + "\r\n");
    // After a successful change the login screen returns with its field empty and focused.
    QVERIFY(pwd->isVisible());
    QVERIFY(!chg->isVisible());
    QCOMPARE(pwd->txtPassword->text(), QString());
    QTRY_VERIFY(pwd->txtPassword->hasFocus());

    // The change reached the store: a fresh screen set (a restart) takes the new password.
    screens.reset();
    screens = std::make_unique<ScreenSet>();
    pwd = screens->password();
    screens->start();
    login(QStringLiteral("tango è"));
    QVERIFY(screens->avvio()->isVisible());
}

void TestLogin::changeRefusesPasswordsTheStoreCannotKeep_data() {
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("message");
    // 256 characters is one more than the 255 the store keeps; Cyrillic letters are refused as not
    // Latin.
    QTest::newRow("256 characters") << QString(256, u'a')
                                    << "Attenzione: la nuova password non può superare i 255 caratteri. E' "
                                       "necessario reinserire entrambi i valori.";
    QTest::newRow("cyrillic") << u"Жанна"_qs
                              << "Attenzione: la nuova password contiene caratteri non ammessi (ad esempio "
                                 "lettere di alfabeti non latini o simboli speciali). E' necessario "
                                 "reinserire entrambi i valori.";
}

void TestLogin::changeRefusesPasswordsTheStoreCannotKeep() {
    QFETCH(QString, password);
    QFETCH(QString, message);
    openChange();
    // Raises the fields' length limit so that the whole 256-character text gets in and the refusal
    // comes from the check, not from the field.
    chg->txtPasswordNew->setMaxLength(32767);
    chg->txtConferma->setMaxLength(32767);
    change(QStringLiteral("brunofelizqomp"), password, password);
    // Either refusal clears the new field and writes nothing.
    QCOMPARE(env->lastText(), message);
    QCOMPARE(env->readFile("unins000.dll"), kInitialStore);
    QCOMPARE(chg->txtPasswordNew->text(), QString());
    QVERIFY(chg->isVisible());
}

void TestLogin::failedChangeKeepsTheStore() {
    openChange();
    {
        // The limit lasts only for this block, so only the change's write fails. The failure
        // message shows, the file keeps its old bytes, and the typed new password stays for
        // another try.
        FileSizeLimit limit(10);
        change(QStringLiteral("brunofelizqomp"), QStringLiteral("rumba"), QStringLiteral("rumba"));
    }
    QCOMPARE(env->lastText(), kChangeFailure);
    QCOMPARE(env->readFile("unins000.dll"), kInitialStore);
    QVERIFY(chg->isVisible());
    QCOMPARE(chg->txtPasswordNew->text(), QStringLiteral("rumba"));
}

void TestLogin::damagedStoreStopsTheChange() {
    // Bad hex in Valore stops the change with the change-failure message. The file, comment line
    // included, stays as it was and the old field keeps its text.
    const QByteArray damaged = "; kept\r\n[Accesso]\r\nValore=67DEZZ\r\n";
    env->writeFile("unins000.dll", damaged);
    openChange();
    change(QStringLiteral("brunofelizqomp"), QStringLiteral("rumba"), QStringLiteral("rumba"));
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Plain);
    QCOMPARE(env->messages[0].text, kChangeFailure);
    QCOMPARE(env->readFile("unins000.dll"), damaged);
    QVERIFY(chg->isVisible());
    QCOMPARE(chg->txtPasswordOld->text(), QStringLiteral("brunofelizqomp"));
}

void TestLogin::enterCyclesAndChiudiLeavesTheStore() {
    openChange();
    QTest::keyClicks(chg->txtPasswordOld, QStringLiteral("brunofelizqomp"));
    // Return moves focus from old to new to confirmation and back to old, and never submits, even
    // with all three fields filled.
    QTest::keyClick(chg->txtPasswordOld, Qt::Key_Return);
    QVERIFY(chg->txtPasswordNew->hasFocus());
    QTest::keyClicks(chg->txtPasswordNew, QStringLiteral("a"));
    QTest::keyClick(chg->txtPasswordNew, Qt::Key_Return);
    QVERIFY(chg->txtConferma->hasFocus());
    QTest::keyClicks(chg->txtConferma, QStringLiteral("a"));
    QTest::keyClick(chg->txtConferma, Qt::Key_Return);
    QVERIFY(chg->txtPasswordOld->hasFocus());
    QVERIFY(env->messages.isEmpty()); // Enter never confirms here

    // Esci returns to login without writing anything; reopening the screen shows the fields empty
    // and OK disabled.
    QTest::mouseClick(chg->cmdEsci, Qt::LeftButton);
    QVERIFY(pwd->isVisible());
    QVERIFY(!chg->isVisible());
    QCOMPARE(env->readFile("unins000.dll"), kInitialStore);

    // Shown again, the screen starts empty with OK disabled.
    openChange();
    QCOMPARE(chg->txtPasswordOld->text(), QString());
    QCOMPARE(chg->txtConferma->text(), QString());
    QVERIFY(!chg->cmdOK->isEnabled());
}

void TestLogin::enterPressesTheFocusedButton() {
    // Tab skips the disabled OK and lands on Esci, then reaches the change-password button. Return
    // presses whichever button has focus, on both screens.
    QTest::keyClick(pwd->txtPassword, Qt::Key_Tab); // OK is disabled: on to "Esci"
    QTest::keyClick(pwd->cmdEsci, Qt::Key_Tab);
    QTRY_VERIFY(pwd->btnCambiaPassword->hasFocus());
    QTest::keyClick(pwd->btnCambiaPassword, Qt::Key_Return);
    QVERIFY(chg->isVisible());
    QTRY_VERIFY(chg->txtPasswordOld->hasFocus());

    chg->cmdEsci->setFocus();
    QTest::keyClick(chg->cmdEsci, Qt::Key_Return);
    QVERIFY(pwd->isVisible());
    QVERIFY(!chg->isVisible());
}

QTEST_MAIN(TestLogin)
#include "tst_login.moc"
