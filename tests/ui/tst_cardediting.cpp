/*
 * Checks the card workflow of CardEditing through FakeEditor, a small widget whose
 * CardEditing::Setup wires a position label, two required line edits and a focus button to the
 * record file "cards.dat" of 8-byte cards in the temporary program folder. Each test gets a fresh
 * TestEnv in init(), which holds the folder, the fixed clock and every message shown. FakeEditor's
 * callbacks count clears and note the position label after each complete show and each save. The
 * tests compare those notes, the file's bytes and the recorded messages after each call to save,
 * move, duplicate, newCard or showFound.
 */
#include "ArchiveTexts.h"
#include "CardEditing.h"
#include "FieldRules.h"
#include "ProgramFolder.h"
#include "Screens.h"
#include "TestEnv.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

// A card of 8 bytes: a name of 4 and a note of 4, each padded with zeros.
QByteArray record(const QByteArray& name, const QByteArray& note) {
    // Each part is cut or padded to exactly 4 bytes, so record("Ada", "uno") is "Ada\0uno\0" and a
    // five-letter name would lose its last letter; this matches the Setup's recordSize of 8.
    return name.leftJustified(4, '\0', true) + note.leftJustified(4, '\0', true);
}

// Turns one 4-byte part back into text by stopping at the first zero: "abc\0" gives "abc", while a
// full "abcd" has no zero and is taken whole.
QString text(QByteArrayView bytes) {
    const qsizetype zero = bytes.indexOf('\0');
    return QString::fromLatin1(zero < 0 ? bytes : bytes.first(zero));
}

// The smallest card editor: two fields, both required, over the file "cards.dat". A blank note
// becomes "-" when the user leaves it; Duplicate empties the note.
class FakeEditor final : public QWidget {
public:
    // saveFailure goes straight into the Setup, where it chooses the box kind for a failed save
    // only (see saveFailureTakesTheEditorsBox).
    explicit FakeEditor(Messages::Kind saveFailure) {
        // The title, leading blank included, is what requiredFieldsInTheirOrder expects as the
        // warning's title.
        setWindowTitle(QStringLiteral(" Schede"));
        auto* column = new QVBoxLayout(this);
        position = new QLabel(this);
        name = new QLineEdit(this);
        note = new QLineEdit(this);
        focus = new QPushButton(this);
        // Click focus keeps the button out of the Tab order; the tests only see it focused after a
        // successful save moves the focus there.
        focus->setFocusPolicy(Qt::ClickFocus);
        for (QWidget* w : {static_cast<QWidget*>(position), static_cast<QWidget*>(name),
                           static_cast<QWidget*>(note), static_cast<QWidget*>(focus)})
            column->addWidget(w);
        FieldRules::Rule noteRule;
        noteRule.field = note;
        // The leave rule must run before the required check: saveAppendsThenOverwrites saves while
        // the blank note still has focus and expects "-" on disk.
        noteRule.onLeave = [this] {
            if (note->text().trimmed().isEmpty())
                note->setText(QStringLiteral("-"));
        };
        rules = new FieldRules(this, {noteRule});

        CardEditing::Setup setup;
        setup.position = position;
        setup.focusButton = focus;
        setup.trimField = name;
        setup.rules = rules;
        // Checked in this order, and only the first missing field is reported and focused, so an
        // empty name hides a missing note until the name is filled.
        setup.required = {{name, QStringLiteral("Manca il nome.")}, {note, QStringLiteral("Manca la nota.")}};
        setup.saveFailure = saveFailure;
        // The path is asked for at each use rather than stored, so makeFolderUnusable called after
        // the editor exists still makes the next save or move fail.
        setup.archivePath = [] { return ProgramFolder::file(QStringLiteral("cards.dat")); };
        setup.recordSize = 8;
        // Gets the stored bytes of one card and its position; the position label shows 1 for the
        // first card in the file.
        setup.show = [this](const char* stored, qint64 at) {
            name->setText(text(QByteArrayView(stored, 4)));
            note->setText(text(QByteArrayView(stored + 4, 4)));
            position->setText(QString::number(at));
        };
        // The bytes Save writes: each field goes through Latin-1 and record(), so only its first 4
        // bytes reach the file.
        setup.cardOnScreen = [this] { return record(name->text().toLatin1(), note->text().toLatin1()); };
        // Counts every clear; showingClearsClosingHandsOver expects one clear when the editor is
        // shown and another each time it is shown again.
        setup.clear = [this] {
            name->clear();
            note->clear();
            ++cleared;
        };
        // Duplicate keeps the name and empties only the note, so duplicateOnlyOfASavedCard can
        // check which fields survive.
        setup.duplicate = [this] { note->clear(); };
        setup.afterShow = [this] { shownAfter.append(position->text()); };
        setup.afterSave = [this] { savedAfter.append(position->text()); };
        editing = new CardEditing(this, std::move(setup));
    }

    // Children of the editor, deleted with it; the raw pointers are only valid while the editor
    // exists.
    QLabel* position;
    QLineEdit* name;
    QLineEdit* note;
    QPushButton* focus;
    FieldRules* rules;
    CardEditing* editing;
    int cleared = 0;
    QStringList shownAfter; // the position label each time a shown card was complete
    QStringList savedAfter; // the position label each time a card reached the disk
};

} // namespace

// The card workflow of both card editors, on a fake editor over a temporary record file.
class TestCardEditing final : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void saveAppendsThenOverwrites();
    void requiredFieldsInTheirOrder_data();
    void requiredFieldsInTheirOrder();
    void saveFailureTakesTheEditorsBox_data();
    void saveFailureTakesTheEditorsBox();
    void stalePositionIsNeverAppended();
    void movesShowCardsAndSayWhenThereAreNone();
    void cardFoundElsewhereIsShownWhole();
    void duplicateOnlyOfASavedCard();
    void focusKeyTrimsOnlyWithoutModifiers_data();
    void focusKeyTrimsOnlyWithoutModifiers();
    void showingClearsClosingHandsOver();

private:
    void makeEditor(Messages::Kind saveFailure = Messages::Kind::Error);
    // An empty array when the file does not exist, because readFile returns nothing when it cannot
    // open the file.
    QByteArray file() const { return env->readFile(QStringLiteral("cards.dat")); }

    std::unique_ptr<TestEnv> env;
    std::unique_ptr<FakeEditor> editor;
};

void TestCardEditing::init() {
    env = std::make_unique<TestEnv>();
}

// The editor goes first, while the registered screens and the environment it was built in still
// exist; the environment goes last, so its destructor puts the folder and clock back after nothing
// uses them.
void TestCardEditing::cleanup() {
    editor.reset();
    Screens::unregisterAll();
    env.reset();
}

// Waits for the window to be active, because focus checks such as hasFocus only succeed in the
// active window.
void TestCardEditing::makeEditor(Messages::Kind saveFailure) {
    editor = std::make_unique<FakeEditor>(saveFailure);
    editor->show();
    QVERIFY(QTest::qWaitForWindowActive(editor.get()));
}

void TestCardEditing::saveAppendsThenOverwrites() {
    // 12 bytes: one whole card plus 4 stray bytes, so the file holds one card, not two.
    env->writeFile(QStringLiteral("cards.dat"), record("Bea", "x") + "tail"); // a partial card at the end
    makeEditor();
    editor->name->setText(QStringLiteral("Ada"));
    editor->note->setText(QStringLiteral("uno"));
    // With no position shown, save appends: the card becomes card 2 and its 8 bytes replace the 4
    // stray bytes, leaving a 16-byte file.
    editor->editing->save();
    QCOMPARE(editor->position->text(), QStringLiteral("2"));
    QCOMPARE(file(), record("Bea", "x") + record("Ada", "uno"));
    QCOMPARE(editor->savedAfter, QStringList{QStringLiteral("2")});
    QCOMPARE(env->lastText(), ArchiveTexts::inserted());

    // Position 2 is now shown, so this save overwrites card 2 in place and reports an update
    // instead of an insertion.
    editor->name->setText(QStringLiteral("Ida"));
    editor->editing->save();
    QCOMPARE(editor->position->text(), QStringLiteral("2"));
    QCOMPARE(file(), record("Bea", "x") + record("Ida", "uno"));
    QCOMPARE(env->lastText(), ArchiveTexts::updated());

    // newCard blanks the position, which makes the next save append again, here as card 3.
    editor->editing->newCard();
    QVERIFY(editor->position->text().isEmpty());
    editor->name->setText(QStringLiteral("Eva"));
    editor->note->setFocus();
    QTRY_VERIFY(editor->note->hasFocus());
    editor->editing->save(); // the note is left: its rule fills it before the check
    QCOMPARE(file(), record("Bea", "x") + record("Ida", "uno") + record("Eva", "-"));
    QCOMPARE(editor->position->text(), QStringLiteral("3"));
    // After a successful save the focus moves to the focus button.
    QTRY_VERIFY(editor->focus->hasFocus());
}

// Both rows count as a missing name, so the required check ignores surrounding blanks.
void TestCardEditing::requiredFieldsInTheirOrder_data() {
    QTest::addColumn<QString>("name");
    QTest::newRow("empty") << QString();
    QTest::newRow("blanks only") << QStringLiteral("   ");
}

void TestCardEditing::requiredFieldsInTheirOrder() {
    QFETCH(QString, name);
    makeEditor();
    editor->name->setText(name);
    editor->editing->save();
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Warning);
    QCOMPARE(env->messages[0].title, QStringLiteral(" Schede"));
    QCOMPARE(env->lastText(), QStringLiteral("Manca il nome."));
    QTRY_VERIFY(editor->name->hasFocus());
    // Nothing was written: the file is still missing, so file() is empty.
    QVERIFY(file().isEmpty());
    QVERIFY(editor->savedAfter.isEmpty());

    // The second, once the first is there.
    editor->name->setText(QStringLiteral("Ada"));
    editor->editing->save();
    QCOMPARE(env->lastText(), QStringLiteral("Manca la nota."));
    QTRY_VERIFY(editor->note->hasFocus());
    QVERIFY(file().isEmpty());
}

void TestCardEditing::saveFailureTakesTheEditorsBox_data() {
    QTest::addColumn<int>("which");
    QTest::newRow("error box") << int(Messages::Kind::Error);
    QTest::newRow("plain box") << int(Messages::Kind::Plain);
}

void TestCardEditing::saveFailureTakesTheEditorsBox() {
    QFETCH(int, which);
    // Data rows hold the kind as an int; it is turned back into Messages::Kind here.
    const auto kind = Messages::Kind(which);
    makeEditor(kind);
    // Done after the editor is built; the path is computed anew at each use, so this save is the
    // first to fail.
    env->makeFolderUnusable();
    editor->name->setText(QStringLiteral("Ada"));
    editor->note->setText(QStringLiteral("uno"));
    editor->editing->save();
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, kind);
    QCOMPARE(env->lastText(), ArchiveTexts::accessFailure());
    // A failed save leaves the position blank and never calls afterSave.
    QVERIFY(editor->position->text().isEmpty());
    QVERIFY(editor->savedAfter.isEmpty());

    // Moving is refused with the error box, whatever Save uses.
    editor->editing->move(CardNavigation::Move::First);
    QCOMPARE(env->messages.size(), 2);
    QCOMPARE(env->messages[1].kind, Messages::Kind::Error);
    QCOMPARE(env->lastText(), ArchiveTexts::accessFailure());
}

// Another copy of the program cut the file below the shown card: Save tells it and writes
// nothing, instead of putting the card back at the end.
void TestCardEditing::stalePositionIsNeverAppended() {
    env->writeFile(QStringLiteral("cards.dat"), record("Bea", "x") + record("Ada", "y"));
    makeEditor(Messages::Kind::Plain);
    editor->editing->move(CardNavigation::Move::Last);
    QCOMPARE(editor->position->text(), QStringLiteral("2"));
    // The file shrinks to one card while the editor still shows card 2.
    env->writeFile(QStringLiteral("cards.dat"), record("Bea", "x"));
    editor->editing->save();
    QCOMPARE(env->messages.constLast().kind, Messages::Kind::Plain);
    QCOMPARE(env->lastText(), ArchiveTexts::accessFailure());
    QCOMPARE(file(), record("Bea", "x"));
    // Card 2 stays on screen, and the file is left exactly as the other writer left it.
    QCOMPARE(editor->position->text(), QStringLiteral("2"));

    // Back from there is the last card there is.
    editor->editing->move(CardNavigation::Move::Previous);
    QCOMPARE(editor->position->text(), QStringLiteral("1"));
    QCOMPARE(editor->name->text(), QStringLiteral("Bea"));
}

// With no file, Next shows one Information message and shows no card.
void TestCardEditing::movesShowCardsAndSayWhenThereAreNone() {
    makeEditor();
    editor->editing->move(CardNavigation::Move::Next);
    QCOMPARE(env->messages.size(), 1);
    QCOMPARE(env->messages[0].kind, Messages::Kind::Information);
    QCOMPARE(env->lastText(), ArchiveTexts::empty());
    QVERIFY(editor->shownAfter.isEmpty());

    // Three cards; the expected positions are Last 3, Previous 2, First 1, Previous on the first
    // card changes nothing and says nothing, and Next gives 2.
    env->writeFile(QStringLiteral("cards.dat"), record("Bea", "x") + record("Ada", "y") + record("Eva", "z"));
    editor->editing->move(CardNavigation::Move::Last);
    editor->editing->move(CardNavigation::Move::Previous);
    editor->editing->move(CardNavigation::Move::First);
    editor->editing->move(CardNavigation::Move::Previous); // on the first: nothing at all
    editor->editing->move(CardNavigation::Move::Next);
    QCOMPARE(editor->shownAfter, (QStringList{"3", "2", "1", "2"}));
    QCOMPARE(editor->name->text(), QStringLiteral("Ada"));
    // Still the single message from the empty file: moves past either end stay silent.
    QCOMPARE(env->messages.size(), 1);
}

// showFound takes a position and a card's bytes read elsewhere and shows them as they are, without
// touching the archive file.
void TestCardEditing::cardFoundElsewhereIsShownWhole() {
    makeEditor();
    const QByteArray found = record("Ugo", "abc");
    editor->editing->showFound(7, found.constData());
    QCOMPARE(editor->position->text(), QStringLiteral("7"));
    QCOMPARE(editor->name->text(), QStringLiteral("Ugo"));
    QCOMPARE(editor->note->text(), QStringLiteral("abc"));
    QCOMPARE(editor->shownAfter, QStringList{QStringLiteral("7")});
    QVERIFY(!QFile::exists(env->file(QStringLiteral("cards.dat")))); // nothing read, nothing made
}

// Duplicate with no saved card on screen only warns and leaves the fields as typed.
void TestCardEditing::duplicateOnlyOfASavedCard() {
    env->writeFile(QStringLiteral("cards.dat"), record("Bea", "x"));
    makeEditor();
    editor->name->setText(QStringLiteral("Ada"));
    editor->editing->duplicate();
    QCOMPARE(env->messages.constLast().kind, Messages::Kind::Warning);
    QCOMPARE(env->lastText(), ArchiveTexts::duplicateNotSaved());
    QCOMPARE(editor->name->text(), QStringLiteral("Ada"));

    // Once card 1 is shown, Duplicate blanks the position and empties the note through the Setup,
    // so the next save appends the copy as card 2.
    editor->editing->move(CardNavigation::Move::First);
    editor->editing->duplicate();
    QCOMPARE(env->messages.constLast().kind, Messages::Kind::Information);
    QCOMPARE(env->lastText(), ArchiveTexts::duplicated());
    QVERIFY(editor->position->text().isEmpty());
    QCOMPARE(editor->name->text(), QStringLiteral("Bea"));
    QVERIFY(editor->note->text().isEmpty());
    editor->note->setText(QStringLiteral("y"));
    editor->editing->save();
    QCOMPARE(file(), record("Bea", "x") + record("Bea", "y"));
}

// Keypad Enter arrives with KeypadModifier and still trims, so the keypad flag does not count as a
// modifier; Shift, Ctrl or Alt stop the trim, and letters never trim.
void TestCardEditing::focusKeyTrimsOnlyWithoutModifiers_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("trims");
    QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
    QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
    QTest::newRow("Shift+Space") << int(Qt::Key_Space) << int(Qt::ShiftModifier) << false;
    QTest::newRow("Ctrl+Return") << int(Qt::Key_Return) << int(Qt::ControlModifier) << false;
    QTest::newRow("Alt+Enter") << int(Qt::Key_Enter) << int(Qt::AltModifier) << false;
    QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
}

void TestCardEditing::focusKeyTrimsOnlyWithoutModifiers() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, trims);
    makeEditor();
    editor->name->setText(QStringLiteral("  Ada  "));
    editor->note->setText(QStringLiteral(" x "));
    // The save puts the focus on the focus button, where the key is then pressed.
    editor->editing->save();
    QTRY_VERIFY(editor->focus->hasFocus());
    QTest::keyClick(editor->focus, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    // Only the field named as trimField is trimmed; the note keeps its blanks.
    QCOMPARE(editor->name->text(), trims ? QStringLiteral("Ada") : QStringLiteral("  Ada  "));
    QCOMPARE(editor->note->text(), QStringLiteral(" x ")); // nothing else
}

void TestCardEditing::showingClearsClosingHandsOver() {
    QWidget start;
    // The start screen is registered so that closing the editor has a screen to hand over to.
    Screens::registerScreen(Screen::Avvio, &start, false);
    makeEditor();
    // Showing the editor clears it once, before any card is shown.
    QCOMPARE(editor->cleared, 1);
    editor->editing->showFound(4, record("Ugo", "abc").constData());
    editor->close();
    QVERIFY(!editor->isVisible());
    QVERIFY(start.isVisible());

    // Showing again clears the card found before, leaving the position and the name blank.
    editor->show();
    QCOMPARE(editor->cleared, 2);
    QVERIFY(editor->position->text().isEmpty());
    QVERIFY(editor->name->text().isEmpty());
}

QTEST_MAIN(TestCardEditing)
#include "tst_cardediting.moc"
