/*
 * Checks FieldRules on a screen of three line edits a, b and c and a default OK button whose
 * clicks are counted. init() builds a new screen for every test; install() gives field a the rule
 * under test and b and c plain rules, chains Enter through them in order, shows the screen and
 * focuses a, so every test calls it, directly or through installKeys, before typing. typeInto
 * plays scripts of characters and bracketed key names. The data-driven tests pair a Keys, Typing
 * or Look value with a script or input and compare the resulting text, clipboard or background
 * colour.
 */
#include "FieldRules.h"
#include "TypeText.h"

#include <QClipboard>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

// The input rules every screen's fields follow, one table per kind of rule, on a small screen of
// three fields and a default button that Enter must never press.
class TestFieldRules final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void keyFilters_data();
    void keyFilters();
    void clipboardKeys_data();
    void clipboardKeys();
    void composedInput_data();
    void composedInput();
    void typing_data();
    void typing();
    void enterMovesOnAndNeverPresses();
    void leaveRule();
    void looks_data();
    void looks();
    void focusLookWithoutARule();
    void textFromOutsideShowsWholeBeyondTheLimit();
    void everyKeyButTabRunsTheKeyHook();

private:
    void install(FieldRules::Rule first);
    void installKeys(FieldRules::Keys keys);

    std::unique_ptr<QWidget> screen;
    // Children of screen, deleted when cleanup resets it; rules belongs to the screen as well.
    QLineEdit* a = nullptr;
    QLineEdit* b = nullptr;
    QLineEdit* c = nullptr;
    QPushButton* button = nullptr;
    FieldRules* rules = nullptr;
    // Counters read by the tests; init sets them back to zero because the test object lives across
    // all tests.
    int pressed = 0;
    int left = 0;
    int keyHooks = 0;
};

void TestFieldRules::init() {
    screen = std::make_unique<QWidget>();
    auto* column = new QVBoxLayout(screen.get());
    a = new QLineEdit(screen.get());
    b = new QLineEdit(screen.get());
    c = new QLineEdit(screen.get());
    button = new QPushButton(QStringLiteral("OK"), screen.get());
    button->setDefault(true);
    for (QWidget* w : {static_cast<QWidget*>(a), static_cast<QWidget*>(b), static_cast<QWidget*>(c),
                       static_cast<QWidget*>(button)})
        column->addWidget(w);
    pressed = left = keyHooks = 0;
    // Counts presses of the default button; every Enter test expects it to stay at zero.
    connect(button, &QPushButton::clicked, this, [this] { ++pressed; });
}

void TestFieldRules::cleanup() {
    screen.reset();
}

// Installs `first` for field a, plain rules for b and c, Enter in keyboard order.
void TestFieldRules::install(FieldRules::Rule first) {
    // The field is set here, so callers pass a rule without one.
    first.field = a;
    FieldRules::Rule second, third;
    second.field = b;
    third.field = c;
    // enterInOrder chains Enter from a to b to c and from c back to a, as
    // enterMovesOnAndNeverPresses checks.
    rules = new FieldRules(screen.get(), FieldRules::enterInOrder({first, second, third}));
    screen->show();
    QVERIFY(QTest::qWaitForWindowActive(screen.get()));
    a->setFocus();
    QTRY_VERIFY(a->hasFocus());
}

// Installs a key filter of that kind for field a; Keys::AnyBut refuses these characters.
void TestFieldRules::installKeys(FieldRules::Keys keys) {
    FieldRules::Rule rule;
    rule.keys = keys;
    // The refused characters only matter for Keys::AnyBut; the other kinds ignore them.
    rule.refused = u" :/°"_qs;
    install(rule);
}

// Registers the three enums so they can serve as test data columns.
Q_DECLARE_METATYPE(FieldRules::Keys)
Q_DECLARE_METATYPE(FieldRules::Typing)
Q_DECLARE_METATYPE(FieldRules::Look)

// Typed text, then keys named in brackets: [L] left, [R] right, [B] Backspace, [D] Delete,
// [H] Home, [E] End, [S] Shift+Left, [U] up, [M] Alt+A (a line edit types the letter),
// [A] Ctrl+A, [C] Ctrl+C, [X] Ctrl+X, [V] Ctrl+V, [Z] Ctrl+Z.
static void typeInto(QLineEdit* field, const QString& script) {
    struct Named {
        char name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
    };
    static const Named named[] = {
        {'L', Qt::Key_Left, Qt::NoModifier},      {'R', Qt::Key_Right, Qt::NoModifier},
        {'B', Qt::Key_Backspace, Qt::NoModifier}, {'D', Qt::Key_Delete, Qt::NoModifier},
        {'H', Qt::Key_Home, Qt::NoModifier},      {'E', Qt::Key_End, Qt::NoModifier},
        {'S', Qt::Key_Left, Qt::ShiftModifier},   {'U', Qt::Key_Up, Qt::NoModifier},
        {'M', Qt::Key_A, Qt::AltModifier},        {'A', Qt::Key_A, Qt::ControlModifier},
        {'C', Qt::Key_C, Qt::ControlModifier},    {'X', Qt::Key_X, Qt::ControlModifier},
        {'V', Qt::Key_V, Qt::ControlModifier},    {'Z', Qt::Key_Z, Qt::ControlModifier},
    };
    for (qsizetype i = 0; i < script.size(); ++i) {
        // A bracket counts as a key name only when the character two places on is ']'; a name
        // missing from the table sends nothing but still uses up all three characters.
        if (script.at(i) == u'[' && i + 2 < script.size() && script.at(i + 2) == u']') {
            for (const Named& n : named)
                if (script.at(i + 1) == QLatin1Char(n.name))
                    QTest::keyClick(field, n.key, n.modifiers);
            i += 2;
            continue;
        }
        // Every other character goes through typeText, so non-ASCII characters such as è and °
        // arrive as key events carrying their text.
        typeText(field, QString(script.at(i)));
    }
}

// clang-format off
void TestFieldRules::keyFilters_data() {
    QTest::addColumn<FieldRules::Keys>("keys");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    using K = FieldRules::Keys;
    // Each row is a key filter, a script for typeInto and the field text expected afterwards.
    QTest::newRow("any: everything typed") << K::Any << "+39 a,b.c" << "+39 a,b.c";
    QTest::newRow("any: Home works") << K::Any << "12[H]3" << "312";
    QTest::newRow("any: a letter with Alt is typed") << K::Any << "1[M]2" << "1a2";
    QTest::newRow("digits: letters, signs, blanks") << K::Digits << "+39 333-12a4" << "39333124";
    QTest::newRow("digits: comma") << K::Digits << "3,4" << "34";
    QTest::newRow("digits: a letter with Alt") << K::Digits << "1[M]2" << "12";
    // Trace: after "1234" the cursor is at 4; two Lefts bring it to 2; Backspace removes '2'
    // giving "134"; Delete removes '3' giving "14"; Right moves to the end; '9' gives "149".
    QTest::newRow("digits: editing keys") << K::Digits << "1234[L][L][B][D][R]9" << "149";
    QTest::newRow("digits: Home then a digit goes first") << K::Digits << "12[H]3" << "312";
    QTest::newRow("digits: End then a digit goes last") << K::Digits << "12[H]3[E]4" << "3124";
    // The two Shift+Left select "34", which the typed 9 replaces, giving "129".
    QTest::newRow("digits: Shift+Left selects") << K::Digits << "1234[S][S]9" << "129";
    QTest::newRow("digits: up types nothing") << K::Digits << "12[U]3" << "123";
    QTest::newRow("digits and comma") << K::DigitsAndComma << "1.000,50 EUR" << "1000,50";
    QTest::newRow("digits and comma: Home, End") << K::DigitsAndComma << "5[H]1,[E]0" << "1,50";
    // Space, colon, slash and degree are refused; '|' and è are not in the refused set and stay.
    QTest::newRow("any but: refused characters") << K::AnyBut << u"a:b/c d°e|è"_qs << u"abcde|è"_qs;
    // "ab", Home, then c gives "cab"; End then Shift+Left selects the b, which d replaces, giving
    // "cad".
    QTest::newRow("any but: Home, Shift+Left") << K::AnyBut << "ab[H]c[E][S]d" << "cad";
    QTest::newRow("date picker: Backspace empties") << K::DatePicker << "[B]" << "";
    QTest::newRow("date picker: Delete empties") << K::DatePicker << "[D]" << "";
}
// clang-format on

void TestFieldRules::keyFilters() {
    QFETCH(FieldRules::Keys, keys);
    QFETCH(QString, script);
    QFETCH(QString, text);
    installKeys(keys);
    // A date-picker field is read-only; a date is put in first so that Backspace and Delete have
    // something to empty.
    if (keys == FieldRules::Keys::DatePicker) {
        QVERIFY(a->isReadOnly());
        a->setText(QStringLiteral("01/02/2027"));
    }
    typeInto(a, script);
    QCOMPARE(a->text(), text);
    // None of the scripts, Enter-free as they are, may press the default button.
    QCOMPARE(pressed, 0);
}

// The clipboard holds a phone number copied from elsewhere before each row; what is pasted is not
// checked.
// clang-format off
void TestFieldRules::clipboardKeys_data() {
    QTest::addColumn<FieldRules::Keys>("keys");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("clipboard");
    using K = FieldRules::Keys;
    const QString phone = QStringLiteral("333 1234567");
    // The last two columns are the expected field text and the clipboard afterwards; Ctrl+V pastes
    // the blanks past the digit filter.
    QTest::newRow("digits: Ctrl+V") << K::Digits << "[V]" << phone << phone;
    // "19", Shift+Left selects the 9, and the paste replaces it with the whole phone number.
    QTest::newRow("digits: Ctrl+V over a selection") << K::Digits << "19[S][V]" << "1333 1234567" << phone;
    QTest::newRow("digits: Ctrl+A, Ctrl+C") << K::Digits << "12[A][C]" << "12" << "12";
    QTest::newRow("digits: Ctrl+A, Ctrl+X") << K::Digits << "12[A][X]" << "" << "12";
    // Backspace leaves "1"; Ctrl+Z brings back "12" and leaves the clipboard untouched.
    QTest::newRow("digits: Ctrl+Z undoes") << K::Digits << "12[B][Z]" << "12" << phone;
    QTest::newRow("digits and comma: Ctrl+V") << K::DigitsAndComma << "1[V]" << "1333 1234567" << phone;
    QTest::newRow("any but: Ctrl+V") << K::AnyBut << "a[V]" << "a333 1234567" << phone;
    QTest::newRow("any but: Ctrl+A, Ctrl+C") << K::AnyBut << "ab[A][C]" << "ab" << "ab";
}
// clang-format on

void TestFieldRules::clipboardKeys() {
    QFETCH(FieldRules::Keys, keys);
    QFETCH(QString, script);
    QFETCH(QString, text);
    QFETCH(QString, clipboard);
    installKeys(keys);
    // Set before every row, so each script starts from the same clipboard.
    QApplication::clipboard()->setText(QStringLiteral("333 1234567"));
    typeInto(a, script);
    QCOMPARE(a->text(), text);
    QCOMPARE(QApplication::clipboard()->text(), clipboard);
}

// Text committed by an input method bypasses key presses; each filter still applies to it, as the
// rows show for Digits ("è1,2" gives "12") and AnyBut ("è1:/ °," gives "è1,").
void TestFieldRules::composedInput_data() {
    QTest::addColumn<FieldRules::Keys>("keys");
    QTest::addColumn<QString>("composed");
    QTest::addColumn<QString>("text");
    QTest::newRow("any") << FieldRules::Keys::Any << u"è1,"_qs << u"è1,"_qs;
    QTest::newRow("digits") << FieldRules::Keys::Digits << u"è1,2"_qs << u"12"_qs;
    QTest::newRow("digits and comma") << FieldRules::Keys::DigitsAndComma << u"è1,2"_qs << u"1,2"_qs;
    QTest::newRow("any but") << FieldRules::Keys::AnyBut << u"è1:/ °,"_qs << u"è1,"_qs;
}

void TestFieldRules::composedInput() {
    QFETCH(FieldRules::Keys, keys);
    QFETCH(QString, composed);
    QFETCH(QString, text);
    installKeys(keys);
    QInputMethodEvent event; // a dead key or an input method
    event.setCommitString(composed);
    QApplication::sendEvent(a, &event);
    QCOMPARE(a->text(), text);
}

void TestFieldRules::typing_data() {
    QTest::addColumn<FieldRules::Typing>("typing");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("text");
    using T = FieldRules::Typing;
    QTest::newRow("as typed") << T::AsTyped << u" ab c "_qs << u" ab c "_qs;
    // A blank typed at the end goes at once, so the next character follows without it.
    QTest::newRow("trimmed") << T::Trimmed << u" ab c "_qs << u"abc"_qs;
    // Only a to z is raised to upper case and blanks are dropped as typed, so " rss è z " becomes
    // "RSSèZ" with the è unchanged.
    QTest::newRow("upper, trimmed: a-z only") << T::UpperTrimmed << u" rss è z "_qs << u"RSSèZ"_qs;
}

void TestFieldRules::typing() {
    QFETCH(FieldRules::Typing, typing);
    QFETCH(QString, typed);
    QFETCH(QString, text);
    FieldRules::Rule rule;
    rule.typing = typing;
    install(rule);
    typeText(a, typed);
    QCOMPARE(a->text(), text);
}

// Return and keypad Enter both move on; from c, the last field, Enter goes back to a.
void TestFieldRules::enterMovesOnAndNeverPresses() {
    install({});
    QTest::keyClick(a, Qt::Key_Return);
    QTRY_VERIFY(b->hasFocus());
    QTest::keyClick(b, Qt::Key_Enter);
    QTRY_VERIFY(c->hasFocus());
    QTest::keyClick(c, Qt::Key_Return); // the last one returns to the first
    QTRY_VERIFY(a->hasFocus());
    QCOMPARE(pressed, 0);

    // A field with nowhere to go keeps the focus, and Enter still presses nothing.
    FieldRules::Rule alone;
    alone.field = c;
    // A second FieldRules, owned by the screen, whose only rule has no field to move on to.
    new FieldRules(screen.get(), {alone});
    c->setFocus();
    QTRY_VERIFY(c->hasFocus());
    QTest::keyClick(c, Qt::Key_Return);
    // Checked at once, not retried: the focus must not have moved at all.
    QVERIFY(c->hasFocus());
    QCOMPARE(pressed, 0);
}

// The leave rule runs when the user leaves the field with Tab.
void TestFieldRules::leaveRule() {
    FieldRules::Rule rule;
    rule.onLeave = [this] { ++left; };
    install(rule);
    QTest::keyClick(a, Qt::Key_Tab);
    QTRY_VERIFY(b->hasFocus());
    QCOMPARE(left, 1);

    a->setFocus();
    QTRY_VERIFY(a->hasFocus());
    // A focus loss because another window became active or because a popup opened does not run the
    // leave rule.
    QFocusEvent otherWindow(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
    QApplication::sendEvent(a, &otherWindow);
    QFocusEvent contextMenu(QEvent::FocusOut, Qt::PopupFocusReason);
    QApplication::sendEvent(a, &contextMenu);
    QCOMPARE(left, 1); // the user has not left the field

    // runLeaveRule runs the rule on demand; for b, which has no onLeave, it does nothing.
    rules->runLeaveRule(a);
    QCOMPARE(left, 2);
    rules->runLeaveRule(b); // no rule to run
    QCOMPARE(left, 2);
}

void TestFieldRules::looks_data() {
    QTest::addColumn<FieldRules::Look>("look");
    QTest::addColumn<QColor>("rest");
    QTest::addColumn<QColor>("focused");
    const QColor base = QApplication::palette().color(QPalette::Base);
    // Each row pairs a look with the expected background at rest and when focused; Focus changes
    // only the focused colour, Plain neither.
    QTest::newRow("beige") << FieldRules::Look::Beige << QColor(0xF5, 0xF5, 0xDC) << QColor(Qt::yellow);
    QTest::newRow("light blue") << FieldRules::Look::LightBlue << QColor(0xF0, 0xF8, 0xFF)
                                << QColor(Qt::yellow);
    QTest::newRow("focus only") << FieldRules::Look::Focus << base << QColor(Qt::yellow);
    QTest::newRow("plain") << FieldRules::Look::Plain << base << base;
}

void TestFieldRules::looks() {
    QFETCH(FieldRules::Look, look);
    QFETCH(QColor, rest);
    QFETCH(QColor, focused);
    FieldRules::Rule rule;
    rule.look = look;
    install(rule);
    // install left a focused, so the first colour read is the focused one.
    QCOMPARE(FieldRules::background(a), focused);
    QTest::keyClick(a, Qt::Key_Tab);
    QTRY_COMPARE(FieldRules::background(a), rest);
    a->setFocus();
    QTRY_COMPARE(FieldRules::background(a), focused);
}

// A memo has no rule of its own but the yellow of a focused field; its text stays its own.
void TestFieldRules::focusLookWithoutARule() {
    auto* memo = new QPlainTextEdit(screen.get());
    screen->layout()->addWidget(memo);
    install(FieldRules::Rule{});
    // The memo's colour at rest is read after addFocusLook, so it is compared with whatever the
    // memo looked like before gaining focus.
    rules->addFocusLook(memo);
    const QColor rest = FieldRules::background(memo);
    memo->setFocus();
    QTRY_COMPARE(FieldRules::background(memo), FieldRules::kFocused);
    QTest::keyClicks(memo, QStringLiteral("Rossi Bianchi"));
    QCOMPARE(memo->toPlainText(), QStringLiteral("Rossi Bianchi"));
    a->setFocus();
    QTRY_COMPARE(FieldRules::background(memo), rest);
}

// Text put in through showText may exceed the limit of 5 and shows whole, starting at its first
// character.
void TestFieldRules::textFromOutsideShowsWholeBeyondTheLimit() {
    FieldRules::Rule rule;
    rule.limit = 5;
    install(rule);
    rules->showText(a, QStringLiteral("1234567"));
    QCOMPARE(a->text(), QStringLiteral("1234567"));
    QCOMPARE(a->cursorPosition(), 0); // reads from its start
    a->end(false);
    QTest::keyClicks(a, QStringLiteral("8"));
    // While the text is over the limit, typing adds nothing.
    QCOMPARE(a->text(), QStringLiteral("1234567")); // no more typing
    QTest::keyClick(a, Qt::Key_Backspace);
    QTest::keyClick(a, Qt::Key_Backspace);
    QTest::keyClick(a, Qt::Key_Backspace);
    QTest::keyClicks(a, QStringLiteral("89"));
    // Three Backspaces leave "1234"; of "89" only the 8 fits the limit of 5, giving "12348".
    QCOMPARE(a->text(), QStringLiteral("12348")); // the typing limit is back
}

// The hook runs before every key, refused ones included: '1', 'x' (refused by Digits), Backspace
// and Return make 4.
void TestFieldRules::everyKeyButTabRunsTheKeyHook() {
    FieldRules::Rule rule;
    rule.keys = FieldRules::Keys::Digits;
    rule.beforeEachKey = [this] { ++keyHooks; };
    install(rule);
    QTest::keyClicks(a, QStringLiteral("1x"));
    QTest::keyClick(a, Qt::Key_Backspace);
    QTest::keyClick(a, Qt::Key_Return);
    QCOMPARE(keyHooks, 4);
    // Return moved the focus to b, so a is focused again before Tab, which must not run the hook.
    a->setFocus();
    QTRY_VERIFY(a->hasFocus());
    QTest::keyClick(a, Qt::Key_Tab);
    QCOMPARE(keyHooks, 4);
}

QTEST_MAIN(TestFieldRules)
#include "tst_fieldrules.moc"
