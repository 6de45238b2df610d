#pragma once

#include <QObject>

#include <functional>

class QLineEdit;
class QWidget;

// Key handling of the check screens' fields: Enter moves the focus on without pressing any
// button, and a digits-only field takes nothing but 0-9, Backspace, Delete and the left and
// right arrows. Tab and Shift+Tab stay with the focus chain and never reach the field's rules.
class CheckFieldKeys final : public QObject {
public:
    enum class Typing { Anything, DigitsOnly };

    // Enter puts the focus on `enterTarget` (nowhere when null); `beforeEachKey` runs first, for
    // every key pressed in the field.
    static void install(QLineEdit* field, QWidget* enterTarget, Typing typing,
                        std::function<void()> beforeEachKey = {});

    // Puts `text` into the field whole, even beyond the field's typing limit, so that a check
    // judges what the card holds and not a cut copy; the limit returns once the user has typed
    // the text back within it (or it is emptied).
    static void putText(QLineEdit* field, const QString& text, int limit);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    CheckFieldKeys(QLineEdit* field, QWidget* enterTarget, Typing typing,
                   std::function<void()> beforeEachKey);

    QWidget* m_enterTarget;
    Typing m_typing;
    std::function<void()> m_beforeEachKey;
};
