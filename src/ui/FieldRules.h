#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QKeyEvent;
class QLineEdit;
class QWidget;

// The input rules of a screen's edit fields, one table per screen: the typing limit, which keys
// a field takes (composed input included), how it rewrites its text while the user types, where
// Enter moves the focus (Enter never presses a button or saves), what runs when the user leaves
// it, and its colours at rest and while focused. Tab and Shift+Tab stay with the focus chain.
class FieldRules final : public QObject {
    Q_OBJECT
public:
    // Which characters a field takes from the keyboard. Only a key that would type a character
    // the field does not take is discarded: moving, selecting, clipboard and undo keys work as
    // in any field, and pasted text is not checked.
    enum class Keys {
        Any,
        Digits,         // only 0-9 can be typed
        DigitsAndComma, // only 0-9 and ',' can be typed
        AnyBut,         // every character but those of Rule::refused can be typed
        DatePicker,     // read-only: Backspace / Delete empty it, other keys open the date picker
    };
    enum class Typing { AsTyped, UpperTrimmed, Trimmed };
    enum class Look {
        Plain,     // the field's own look
        Focus,     // yellow while focused
        Beige,     // beige at rest, yellow while focused, with a sky-blue border
        LightBlue, // light blue at rest, yellow while focused, with a sky-blue border
    };

    struct Rule {
        QLineEdit* field = nullptr;
        int limit = 32767;
        Keys keys = Keys::Any;
        Typing typing = Typing::AsTyped;
        Look look = Look::Plain;
        QWidget* enter = nullptr;            // where Enter puts the focus; none: Enter does nothing
        std::function<void()> onLeave;       // when the focus moves from the field to another control
        QString pickerToken;                 // Keys::DatePicker: the caller token of the date picker
        QString refused;                     // Keys::AnyBut: the characters that cannot be typed
        std::function<void()> beforeEachKey; // every key press in the field but Tab and Shift+Tab
    };

    static inline const QColor kBeige{0xF5, 0xF5, 0xDC};
    static inline const QColor kLightBlue{0xF0, 0xF8, 0xFF};
    static inline const QColor kFocused{0xFF, 0xFF, 0x00};
    static inline const QColor kBorder{0x87, 0xCE, 0xEB};

    // The rules live as long as `owner`, which also owns the date pickers they open.
    FieldRules(QWidget* owner, std::vector<Rule> rules);

    // Sets each rule's Enter target to the next field of the table, the last one to the first:
    // for screens whose Enter order is their keyboard order.
    static std::vector<Rule> enterInOrder(std::vector<Rule> rules);

    // Puts a text into a field from outside the keyboard (a stored card, a value handed over):
    // the typing limit stops typing only, so a longer text is shown whole, and the field takes
    // no more typing until the user has shortened it below the limit.
    void showText(QLineEdit* field, const QString& text) const;

    // Runs the leave rule of `field`, if it is one of these fields and has one: for actions that
    // move the focus away while the window may not be active, so no focus change arrives.
    void runLeaveRule(const QWidget* field) const;

    // Gives an edit control without a rule of its own (a memo) the Focus look.
    void addFocusLook(QWidget* control);

    // The background the field shows now.
    static QColor background(const QWidget* field);

    // The text a key press types into a text field, as Qt's text fields decide it: nothing for
    // a shortcut (Ctrl or Ctrl+Shift held) or a moving, editing or function key.
    static QString typedText(const QKeyEvent* key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Rule* ruleOf(const QObject* field) const;
    bool filterKey(const Rule& rule, const QKeyEvent* key);
    static void rewrite(QLineEdit* field, Typing typing);
    static void paint(QWidget* control, Look look, bool focused);

    QWidget* m_owner;
    std::vector<Rule> m_rules;
    std::vector<QWidget*> m_focusLooks;
};
