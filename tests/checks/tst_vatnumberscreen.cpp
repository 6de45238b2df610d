/*
 * Drives the VAT-number dialog TfrmPartitaIva through Qt Test: its fixed layout, its tab order,
 * the digit-only field, the verdict message for each kind of number, and when the dialog closes or
 * stays open. showScreen() creates, fills and shows a dialog kept in screen, replacing any earlier
 * one, and returns null if activation times out. Each test gets a fresh TestEnv from init(),
 * through which the dialog's messages are read. cleanup() drops the dialog before deleting any
 * other top-level widgets, so nothing is deleted twice, and drops the environment last.
 */
#include "TestEnv.h"
#include "TfrmPartitaIva.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets the kind column of verdicts_data() hold a Messages::Kind.
Q_DECLARE_METATYPE(Messages::Kind)

class TestVatNumberScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksAsDesigned();
    void keyboardOrder();
    void onlyDigitsCanBeTyped();
    void enterMovesToCheckWithoutPressing();
    void verdicts_data();
    void verdicts();
    void closeWithoutVerdict();
    void openedModallyWithTheNumber();

private:
    // The returned pointer is still owned by screen; null means the window never became active.
    TfrmPartitaIva* showScreen(const QString& number = {});

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TfrmPartitaIva> screen;
};

void TestVatNumberScreen::init() {
    env = std::make_unique<TestEnv>();
}

void TestVatNumberScreen::cleanup() {
    // Resetting first takes the dialog out of the top-level widgets, so the loop cannot delete
    // what the unique_ptr also deletes.
    screen.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        delete w;
    env.reset();
}

TfrmPartitaIva* TestVatNumberScreen::showScreen(const QString& number) {
    // Assigning a new dialog destroys any one shown before.
    screen = std::make_unique<TfrmPartitaIva>();
    screen->putNumber(number);
    screen->show();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return nullptr;
    return screen.get();
}

void TestVatNumberScreen::looksAsDesigned() {
    // The dialog is constructed but not shown, so the checks see the size, fonts and texts set at
    // construction.
    TfrmPartitaIva s;
    QCOMPARE(s.windowTitle(), " Controllo partita IVA");
    QCOMPARE(s.size(), QSize(480, 254));
    QCOMPARE(s.minimumSize(), s.maximumSize());
    QVERIFY(!(s.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(s.lblTitolo->text(), "Immettere il numero di partita IVA e premere il pulsante di controllo.");
    QCOMPARE(s.btnControlla->text(), "Controlla");
    QCOMPARE(s.btnChiudi->text(), "Chiudi");
    // The field takes at most 11 characters when typed, which onlyDigitsCanBeTyped also checks.
    QCOMPARE(s.txtPartitaIva->maxLength(), 11);
    QCOMPARE(s.txtPartitaIva->font().family(), "Courier New");
    QCOMPARE(s.txtPartitaIva->font().pointSize(), 20);
    QVERIFY(s.txtPartitaIva->font().bold());
    QCOMPARE(s.imgLogo->pixmap().size(), QSize(421, 73));
    for (const char* name : {"imgLogo", "lblTitolo", "txtPartitaIva", "btnControlla", "btnChiudi"})
        QVERIFY2(s.findChild<QWidget*>(name), name);
}

void TestVatNumberScreen::keyboardOrder() {
    TfrmPartitaIva* s = showScreen();
    QVERIFY(s);
    // Focus can arrive after activation, hence the retrying compare before the first key.
    QTRY_COMPARE(QApplication::focusWidget(), s->txtPartitaIva);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s->btnControlla);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s->btnChiudi);
    // Backtab from Chiudi returns to Controlla.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    QCOMPARE(QApplication::focusWidget(), s->btnControlla);
}

void TestVatNumberScreen::onlyDigitsCanBeTyped() {
    TfrmPartitaIva* s = showScreen();
    QVERIFY(s);
    QTRY_COMPARE(QApplication::focusWidget(), s->txtPartitaIva);
    // Letters, the blank, the hyphen, the comma and the full stop are all refused, leaving the
    // seven digits.
    QTest::keyClicks(s->txtPartitaIva, "12a3 4-5,6.7X");
    QCOMPARE(s->txtPartitaIva->text(), "1234567");
    // Backspace, Delete and the arrows work as usual.
    QTest::keyClick(s->txtPartitaIva, Qt::Key_Backspace);
    // After Backspace drops the 7, two Lefts put the cursor before the 5. Delete removes it, Right
    // returns to the end and 9 is appended: 123469.
    QTest::keyClick(s->txtPartitaIva, Qt::Key_Left);
    QTest::keyClick(s->txtPartitaIva, Qt::Key_Left);
    QTest::keyClick(s->txtPartitaIva, Qt::Key_Delete);
    QTest::keyClick(s->txtPartitaIva, Qt::Key_Right);
    QTest::keyClicks(s->txtPartitaIva, "9");
    QCOMPARE(s->txtPartitaIva->text(), "123469");
    // A paste from the keyboard is a key like any other.
    QApplication::clipboard()->setText("ABC");
    QTest::keyClick(s->txtPartitaIva, Qt::Key_V, Qt::ControlModifier);
    // None of ABC is taken, so the text is unchanged.
    QCOMPARE(s->txtPartitaIva->text(), "123469");
    QInputMethodEvent composed; // a dead key or an input method
    // The commit string is filtered like typing: è is dropped and 8 is appended, giving 1234698.
    composed.setCommitString(u"è8"_qs);
    QApplication::sendEvent(s->txtPartitaIva, &composed);
    QCOMPARE(s->txtPartitaIva->text(), "1234698");
    // Back to six digits, so only the first five of the ten typed fit before the limit of 11.
    s->txtPartitaIva->backspace();
    QTest::keyClicks(s->txtPartitaIva, "1234567890");
    QCOMPARE(s->txtPartitaIva->text(), "12346912345"); // 11 at most
}

void TestVatNumberScreen::enterMovesToCheckWithoutPressing() {
    TfrmPartitaIva* s = showScreen();
    QVERIFY(s);
    QTRY_COMPARE(QApplication::focusWidget(), s->txtPartitaIva);
    QTest::keyClicks(s->txtPartitaIva, "12345670587");
    // The keypad Enter only moves focus to Controlla: no verdict yet and the dialog still open.
    QTest::keyClick(s->txtPartitaIva, Qt::Key_Enter);
    QCOMPARE(QApplication::focusWidget(), s->btnControlla);
    QVERIFY(env->messages.isEmpty());
    QVERIFY(s->isVisible());
}

void TestVatNumberScreen::verdicts_data() {
    QTest::addColumn<QString>("number");
    QTest::addColumn<Messages::Kind>("kind");
    QTest::addColumn<QString>("text");
    // closes is false only for the length warnings, which keep the dialog open with focus back on
    // the field.
    QTest::addColumn<bool>("closes");
    const QString valid = "Il numero di partita IVA digitato risulta VALIDO.\r\n\r\n"
                          "E' stato rilasciato dall'Ufficio IVA del Comune di ";
    const QString wrong = "Attenzione: il numero di partita IVA digitato risulta ERRATO!\r\n\r\n"
                          "Non è quindi possibile fornire informazioni relative all'Ufficio IVA che lo ha "
                          "rilasciato.";
    const QString length = "Attenzione: la partita IVA deve essere composta da 11 caratteri numerici.";
    using K = Messages::Kind;
    QTest::newRow("Roma 1") << "12345670587" << K::Information << valid + "Roma 1." << true;
    QTest::newRow("check digit off") << "12345670588" << K::Warning << wrong << true;
    // A valid number with no office name expects "di ." as its ending.
    QTest::newRow("office 103 unknown") << "12345671031" << K::Information << valid + "." << true;
    QTest::newRow("eleven zeros") << "00000000000" << K::Information << valid + "." << true;
    QTest::newRow("120") << "12345671205" << K::Information << valid + "Bologna 2." << true;
    QTest::newRow("121") << "12345671213" << K::Information << valid + "Napoli 2." << true;
    QTest::newRow("10 digits") << "1234567058" << K::Warning << length << false;
    QTest::newRow("empty") << "" << K::Warning << length << false;
    // A longer number from a card is judged whole, never cut to a valid-looking 11.
    QTest::newRow("12 digits passed in") << "123456705871" << K::Warning << length << false;
    // Eleven characters with a letter pass the length rule, so they get the wrong-number verdict
    // and the dialog closes.
    QTest::newRow("letter passed in") << "1234567058A" << K::Warning << wrong << true;
}

void TestVatNumberScreen::verdicts() {
    QFETCH(QString, number);
    QFETCH(bool, closes);
    TfrmPartitaIva* s = showScreen(number);
    QVERIFY(s);
    // The field holds the number exactly as passed, even twelve digits or a letter, which typing
    // would refuse.
    QCOMPARE(s->txtPartitaIva->text(), number);
    QTest::mouseClick(s->btnControlla, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    QTEST(env->messages[0].kind, "kind");
    QTEST(env->messages[0].text, "text");
    QCOMPARE(env->messages[0].title, " Controllo partita IVA");
    QCOMPARE(s->isVisible(), !closes);
    // After a length warning, focus may return to the field only after further events, hence
    // QTRY_COMPARE.
    if (!closes)
        QTRY_COMPARE(QApplication::focusWidget(), s->txtPartitaIva);
}

void TestVatNumberScreen::closeWithoutVerdict() {
    TfrmPartitaIva* s = showScreen("12345670587");
    QVERIFY(s);
    QTest::mouseClick(s->btnChiudi, Qt::LeftButton);
    // Closing with Chiudi raises no message at all.
    QVERIFY(!s->isVisible());
    QVERIFY(env->messages.isEmpty());
}

void TestVatNumberScreen::openedModallyWithTheNumber() {
    QWidget owner;
    owner.show();
    QPointer<TfrmPartitaIva> seen;
    QString fieldText;
    // The zero-delay callback must run while check() holds the dialog open. If no TfrmPartitaIva
    // is modal at that moment, fieldText stays empty and the compare below fails.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<TfrmPartitaIva*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        fieldText = seen->txtPartitaIva->text();
        QVERIFY(seen->parent() == &owner);
        QTest::mouseClick(seen->btnControlla, Qt::LeftButton);
    });
    TfrmPartitaIva::check(&owner, "01234560017");
    QCOMPARE(fieldText, "01234560017");
    // Only the ending is checked: a valid number whose verdict names Torino as its office.
    QVERIFY(env->lastText().endsWith("Comune di Torino."));
    // The pointer is null once the dialog has been destroyed on closing.
    QVERIFY(seen.isNull());
}

QTEST_MAIN(TestVatNumberScreen)
#include "tst_vatnumberscreen.moc"
