/*
 * Drives the tax-code dialog TfrmCodFisc through Qt Test: its fixed layout, its tab order, what
 * typing does to a code, the verdict message for each kind of code, and when the dialog closes or
 * stays open. showScreen() creates, fills and shows a dialog kept in screen, replacing any earlier
 * one, and returns null if the window never becomes active. Each test gets a fresh TestEnv from
 * init(), and the messages the dialog raises are read through it. cleanup() deletes the dialog,
 * then any other top-level widgets, then the environment.
 */
#include "TestEnv.h"
#include "TfrmCodFisc.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>

// Lets the kind column of verdicts_data() hold a Messages::Kind.
Q_DECLARE_METATYPE(Messages::Kind)

class TestTaxCodeScreen : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void looksAsDesigned();
    void keyboardOrder();
    void typedCodeIsTrimmedAndUpperCased();
    void enterMovesToCheckWithoutPressing();
    void verdicts_data();
    void verdicts();
    void closeWithoutVerdict();
    void openedModallyWithTheCode();

private:
    // Returns a pointer still owned by screen, or null when activation times out, so callers check
    // it with QVERIFY before using it.
    TfrmCodFisc* showScreen(const QString& code = {});

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<TfrmCodFisc> screen;
};

void TestTaxCodeScreen::init() {
    env = std::make_unique<TestEnv>();
}

void TestTaxCodeScreen::cleanup() {
    // The dialog must leave screen's unique_ptr before the loop deletes the top-level widgets.
    // Otherwise the loop would delete it, and the unique_ptr would delete it a second time.
    screen.reset();
    for (QWidget* w : QApplication::topLevelWidgets())
        delete w;
    env.reset();
}

TfrmCodFisc* TestTaxCodeScreen::showScreen(const QString& code) {
    // Replacing screen destroys the dialog shown before, which closeWithoutVerdict relies on when
    // it calls this twice.
    screen = std::make_unique<TfrmCodFisc>();
    screen->putCode(code);
    screen->show();
    if (!QTest::qWaitForWindowActive(screen.get()))
        return nullptr;
    return screen.get();
}

void TestTaxCodeScreen::looksAsDesigned() {
    // The dialog is constructed but not shown, so the size and fonts checked are the ones set at
    // construction.
    TfrmCodFisc s;
    QCOMPARE(s.windowTitle(), " Controllo codice fiscale");
    QCOMPARE(s.size(), QSize(478, 254));
    QCOMPARE(s.minimumSize(), s.maximumSize());
    QVERIFY(!(s.windowFlags() & (Qt::WindowCloseButtonHint | Qt::WindowMinMaxButtonsHint)));
    QCOMPARE(s.lblTitolo->text(), "Immettere il codice fiscale e premere il pulsante di controllo.");
    QCOMPARE(s.btnControlla->text(), "Controlla");
    QCOMPARE(s.btnChiudi->text(), "Chiudi");
    QCOMPARE(s.txtCodFisc->maxLength(), 16);
    QCOMPARE(s.txtCodFisc->font().family(), "Courier New");
    QCOMPARE(s.txtCodFisc->font().pointSize(), 20);
    QVERIFY(s.txtCodFisc->font().bold());
    QCOMPARE(s.imgLogo->pixmap().size(), QSize(421, 73));
    for (const char* name : {"imgLogo", "lblTitolo", "txtCodFisc", "btnControlla", "btnChiudi"})
        QVERIFY2(s.findChild<QWidget*>(name), name);
}

void TestTaxCodeScreen::keyboardOrder() {
    TfrmCodFisc* s = showScreen();
    QVERIFY(s);
    // Focus can arrive after activation, hence the retrying compare before the first key is sent.
    QTRY_COMPARE(QApplication::focusWidget(), s->txtCodFisc);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s->btnControlla);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s->btnChiudi);
    // A third Tab wraps from Chiudi back to the field.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), s->txtCodFisc);
}

void TestTaxCodeScreen::typedCodeIsTrimmedAndUpperCased() {
    TfrmCodFisc* s = showScreen();
    QVERIFY(s);
    QTRY_COMPARE(QApplication::focusWidget(), s->txtCodFisc);
    // The leading blanks and the inner blank vanish and the letters are upper-cased, leaving
    // RSSMRA85.
    QTest::keyClicks(s->txtCodFisc, "  rssmra 85");
    QCOMPARE(s->txtCodFisc->text(), "RSSMRA85"); // a blank typed at the end goes at once
    // A blank typed in front of the code goes too, and the cursor stays where it was typed.
    QTest::keyClick(s->txtCodFisc, Qt::Key_Home);
    QTest::keyClicks(s->txtCodFisc, " x");
    QCOMPARE(s->txtCodFisc->text(), "XRSSMRA85");
    QCOMPARE(s->txtCodFisc->cursorPosition(), 1);
    // Delete at cursor 1 removes the old R, giving XSSMRA85. The eight characters appended then
    // bring it to 16, so the QQQ are refused.
    QTest::keyClick(s->txtCodFisc, Qt::Key_Delete);
    QTest::keyClick(s->txtCodFisc, Qt::Key_End);
    QTest::keyClicks(s->txtCodFisc, "t10a562sQQQ"); // beyond 16 characters nothing is taken
    QCOMPARE(s->txtCodFisc->text(), "XSSMRA85T10A562S");
    QVERIFY(env->messages.isEmpty());
}

void TestTaxCodeScreen::enterMovesToCheckWithoutPressing() {
    TfrmCodFisc* s = showScreen();
    QVERIFY(s);
    QTRY_COMPARE(QApplication::focusWidget(), s->txtCodFisc);
    QTest::keyClicks(s->txtCodFisc, "rssmra85t10a562s");
    // Return only moves focus to Controlla; the check runs when Space presses the button.
    QTest::keyClick(s->txtCodFisc, Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget(), s->btnControlla);
    QVERIFY(env->messages.isEmpty());
    QVERIFY(s->isVisible());
    QTest::keyClick(s->btnControlla, Qt::Key_Space);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->lastText(), "Il codice fiscale digitato è VALIDO.");
}

void TestTaxCodeScreen::verdicts_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<Messages::Kind>("kind");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("closes");
    const QString valid = "Il codice fiscale digitato è VALIDO.";
    const QString wrong = "Attenzione: il codice fiscale digitato è ERRATO.";
    const QString length = "Attenzione: il codice fiscale deve essere composto da 16 caratteri alfanumerici.";
    using K = Messages::Kind;
    QTest::newRow("valid") << "RSSMRA85T10A562S" << K::Information << valid << true;
    QTest::newRow("one letter off") << "RSSMRA85T10A562T" << K::Warning << wrong << true;
    // putCode keeps the lower case, so the check itself must judge it valid.
    QTest::newRow("lower case from the card") << "rssmra85t10a562s" << K::Information << valid << true;
    QTest::newRow("15 characters") << "RSSMRA85T10A562" << K::Warning << length << false;
    QTest::newRow("empty") << "" << K::Warning << length << false;
    // These two rows are 16 characters long, so they fail as wrong codes and not on length.
    QTest::newRow("hyphen inside") << "RSSMRA85T10A56-S" << K::Warning << wrong << true;
    QTest::newRow("blank inside") << "RSSMRA85 10A562S" << K::Warning << wrong << true;
    // A longer code from a card is judged whole, never cut to a valid-looking 16.
    QTest::newRow("17 characters passed in") << "RSSMRA85T10A562SX" << K::Warning << length << false;
}

void TestTaxCodeScreen::verdicts() {
    QFETCH(QString, code);
    QFETCH(bool, closes);
    TfrmCodFisc* s = showScreen(code);
    QVERIFY(s);
    // The field holds the code exactly as passed, neither upper-cased nor cut to 16.
    QCOMPARE(s->txtCodFisc->text(), code);
    QTest::mouseClick(s->btnControlla, Qt::LeftButton);
    QCOMPARE(env->messages.size(), 1);
    QTEST(env->messages[0].kind, "kind");
    QTEST(env->messages[0].text, "text");
    QCOMPARE(env->messages[0].title, " Controllo codice fiscale");
    // Length warnings leave the dialog open and send focus back to the field; the other verdicts
    // close it.
    QCOMPARE(s->isVisible(), !closes);
    if (!closes)
        QTRY_COMPARE(QApplication::focusWidget(), s->txtCodFisc);
}

void TestTaxCodeScreen::closeWithoutVerdict() {
    TfrmCodFisc* s = showScreen("RSSMRA85T10A562S");
    QVERIFY(s);
    QTest::mouseClick(s->btnChiudi, Qt::LeftButton);
    QVERIFY(!s->isVisible());
    // Builds a second dialog, destroying the first, so that Escape is checked as well.
    s = showScreen("RSSMRA85T10A562S");
    QVERIFY(s);
    QTest::keyClick(s->txtCodFisc, Qt::Key_Escape);
    QVERIFY(!s->isVisible());
    QVERIFY(env->messages.isEmpty());
}

void TestTaxCodeScreen::openedModallyWithTheCode() {
    QWidget owner;
    owner.show();
    QPointer<TfrmCodFisc> seen;
    QString fieldText;
    // The zero-delay callback has to run while check() holds the dialog open for the compares
    // below to pass. If no TfrmCodFisc is modal at that moment, fieldText stays empty and the
    // first compare fails.
    QTimer::singleShot(0, [&] {
        seen = qobject_cast<TfrmCodFisc*>(QApplication::activeModalWidget());
        if (!seen)
            return;
        fieldText = seen->txtCodFisc->text();
        // The dialog must be a child of owner; check() was given &owner.
        QVERIFY(seen->parent() == &owner);
        QTest::mouseClick(seen->btnControlla, Qt::LeftButton);
    });
    TfrmCodFisc::check(&owner, "MRTMTT91D08F205J");
    QCOMPARE(fieldText, "MRTMTT91D08F205J");
    // The valid verdict closes the dialog, which lets check() return.
    QCOMPARE(env->lastText(), "Il codice fiscale digitato è VALIDO.");
    QVERIFY(seen.isNull()); // destroyed when it closed
}

QTEST_MAIN(TestTaxCodeScreen)
#include "tst_taxcodescreen.moc"
