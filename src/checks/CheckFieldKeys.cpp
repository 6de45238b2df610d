/*
 * An event filter owned by its line edit, so it is destroyed with the field. Tab and Shift+Tab
 * pass untouched, and the optional callback runs for every other key. Enter moves the focus and is
 * swallowed. A digits-only field also loses every other key and every composed character that is
 * not a digit. putText is separate: it widens the field's maximum length to fit a longer text and
 * restores it later.
 */
#include "CheckFieldKeys.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

namespace {

bool typesDigit(const QKeyEvent* key) {
    // With Ctrl, Alt or Meta held the key counts as no digit, so shortcuts such as Ctrl+V are
    // dropped in a digits-only field.
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const QString text = key->text();
    return text.size() == 1 && text.at(0) >= u'0' && text.at(0) <= u'9';
}

bool editsAsUsual(int key) {
    return key == Qt::Key_Backspace || key == Qt::Key_Delete || key == Qt::Key_Left || key == Qt::Key_Right;
}

} // namespace

CheckFieldKeys::CheckFieldKeys(QLineEdit* field, QWidget* enterTarget, Typing typing,
                               std::function<void()> beforeEachKey)
    : QObject(field), m_enterTarget(enterTarget), m_typing(typing),
      m_beforeEachKey(std::move(beforeEachKey)) {}

void CheckFieldKeys::install(QLineEdit* field, QWidget* enterTarget, Typing typing,
                             std::function<void()> beforeEachKey) {
    field->installEventFilter(new CheckFieldKeys(field, enterTarget, typing, std::move(beforeEachKey)));
}

void CheckFieldKeys::putText(QLineEdit* field, const QString& text, int limit) {
    // Example: limit 8 and a 10-character text give a maximum length of 10; a shorter text keeps
    // 8.
    field->setMaxLength(qMax(limit, int(text.size())));
    field->setText(text);
    // The text fit the limit, so there is nothing to restore.
    if (field->maxLength() == limit)
        return;
    auto* restore = new QObject(field);
    // The connection belongs to the helper child object; deleting it once the text is back within
    // the limit ends the watching.
    connect(field, &QLineEdit::textChanged, restore, [field, limit, restore](const QString& now) {
        if (now.size() > limit)
            return;
        field->setMaxLength(limit);
        restore->deleteLater();
    });
}

bool CheckFieldKeys::eventFilter(QObject*, QEvent* event) {
    if (event->type() == QEvent::InputMethod && m_typing == Typing::DigitsOnly) {
        // A character composed from several keys (a dead key, an input method) is typed too:
        // only its digits get through.
        auto* composed = static_cast<QInputMethodEvent*>(event);
        QString digits = composed->commitString();
        digits.removeIf([](QChar c) { return c < u'0' || c > u'9'; });
        if (digits != composed->commitString())
            composed->setCommitString(digits, composed->replacementStart(), composed->replacementLength());
        // False lets the event continue, carrying the filtered commit string.
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    // Runs before the Enter check, so Enter triggers it too.
    if (m_beforeEachKey)
        m_beforeEachKey();
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (m_enterTarget)
            m_enterTarget->setFocus(Qt::TabFocusReason);
        return true;
    }
    if (m_typing != Typing::DigitsOnly)
        return false;
    return !(editsAsUsual(key->key()) || typesDigit(key));
}
