/*
 * Applies each screen's table of field rules through one event filter installed on every ruled
 * field and on every control given the Focus look. Key presses, composed input and focus changes
 * reach eventFilter, which finds the rule by a linear search and decides whether the event goes
 * on. Rewriting runs from textEdited, so text set by code is not rewritten. The typing limit is
 * QLineEdit's maxLength, raised by showText for a longer text and brought back down as the user
 * shortens it. Colours go into both a style sheet and the palette's Base, which background() reads
 * back.
 */
#include "FieldRules.h"

#include "TextRules.h"
#include "TfrmCalendario.h"

#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <algorithm>

namespace {

// Whether the field of `rule` takes the character from the keyboard.
bool takes(const FieldRules::Rule& rule, QChar c) {
    using Keys = FieldRules::Keys;
    // Any and DatePicker fall through to true; DatePicker fields are read-only, so nothing is
    // typed into them anyway.
    switch (rule.keys) {
    case Keys::Digits:
        return c >= u'0' && c <= u'9';
    case Keys::DigitsAndComma:
        return (c >= u'0' && c <= u'9') || c == u',';
    case Keys::AnyBut:
        return !rule.refused.contains(c);
    case Keys::Any:
    case Keys::DatePicker:
        break;
    }
    return true;
}

// Only these three kinds strip composed characters.
bool filtersCharacters(FieldRules::Keys keys) {
    using Keys = FieldRules::Keys;
    return keys == Keys::Digits || keys == Keys::DigitsAndComma || keys == Keys::AnyBut;
}

// Keys that only hold a modifier or toggle a lock, which type nothing by themselves.
bool isModifierOnly(int key) {
    switch (key) {
    case Qt::Key_Shift:
    case Qt::Key_Control:
    case Qt::Key_Alt:
    case Qt::Key_AltGr:
    case Qt::Key_Meta:
    case Qt::Key_Super_L:
    case Qt::Key_Super_R:
    case Qt::Key_CapsLock:
    case Qt::Key_NumLock:
        return true;
    default:
        return false;
    }
}

} // namespace

FieldRules::FieldRules(QWidget* owner, std::vector<Rule> rules)
    : QObject(owner), m_owner(owner), m_rules(std::move(rules)) {
    for (const Rule& rule : m_rules) {
        QLineEdit* field = rule.field;
        field->setMaxLength(rule.limit);
        // Read-only stops editing, but key presses still reach this filter first, which is how
        // other keys open the picker.
        if (rule.keys == Keys::DatePicker)
            field->setReadOnly(true);
        // Painted now for the field's current focus, since no FocusIn will come for a field that
        // already has it.
        paint(field, rule.look, field->hasFocus());
        field->installEventFilter(this);
        const Typing typing = rule.typing;
        const int limit = rule.limit;
        connect(field, &QLineEdit::textEdited, this, [field, typing, limit] {
            if (typing != Typing::AsTyped)
                rewrite(field, typing);
            // Back to the typing limit as the user shortens a longer text put in from outside.
            if (field->maxLength() > limit)
                field->setMaxLength(std::max<int>(limit, int(field->text().size())));
        });
    }
}

std::vector<FieldRules::Rule> FieldRules::enterInOrder(std::vector<Rule> rules) {
    // Example: fields A, B and C get the Enter targets B, C and A; a single field gets itself. An
    // empty table skips the loop, so the modulo never divides by zero.
    for (size_t i = 0; i < rules.size(); ++i)
        rules[i].enter = rules[(i + 1) % rules.size()].field;
    return rules;
}

void FieldRules::showText(QLineEdit* field, const QString& text) const {
    if (const Rule* rule = ruleOf(field))
        field->setMaxLength(std::max<int>(rule->limit, int(text.size())));
    field->setText(text);
    field->setCursorPosition(0); // a long text reads from its start, not scrolled to its end
}

void FieldRules::runLeaveRule(const QWidget* field) const {
    if (const Rule* rule = ruleOf(field); rule && rule->onLeave)
        rule->onLeave();
}

QColor FieldRules::background(const QWidget* field) {
    return field->palette().color(QPalette::Base);
}

void FieldRules::addFocusLook(QWidget* control) {
    m_focusLooks.push_back(control);
    paint(control, Look::Focus, control->hasFocus());
    control->installEventFilter(this);
}

QString FieldRules::typedText(const QKeyEvent* key) {
    // The same test QLineEdit and QPlainTextEdit make before they insert a key's text, so a
    // filter and the field never disagree on what a key types: Alt or AltGr with a letter types
    // it, Ctrl+V pastes.
    const QString text = key->text();
    if (text.isEmpty())
        return {};
    const QChar first = text.front();
    // Format characters such as direction marks are typed whatever modifiers are held.
    if (first.category() == QChar::Other_Format)
        return text;
    const Qt::KeyboardModifiers modifiers = key->modifiers();
    // Exactly Ctrl or Ctrl+Shift means a shortcut; Alt or AltGr with a letter passes on to the
    // printable test.
    if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
        return {};
    // A high surrogate followed by its low surrogate counts as one printable character.
    const bool printable = first.isPrint() || first.category() == QChar::Other_PrivateUse ||
                           (first.isHighSurrogate() && text.size() > 1 && text.at(1).isLowSurrogate());
    return printable ? text : QString();
}

const FieldRules::Rule* FieldRules::ruleOf(const QObject* field) const {
    // The first rule for a field wins.
    for (const Rule& rule : m_rules)
        if (rule.field == field)
            return &rule;
    return nullptr;
}

void FieldRules::paint(QWidget* control, Look look, bool focused) {
    // The class name is the style-sheet selector, so the style applies to the control itself.
    const QString kind = QString::fromLatin1(control->metaObject()->className());
    QColor colour;
    switch (look) {
    case Look::Plain:
        // Plain returns before the palette changes, keeping the field's own look.
        return;
    case Look::Focus:
        // At rest the style sheet is removed and the palette gets the application's Base colour
        // back.
        colour = focused ? kFocused : QApplication::palette(control).color(QPalette::Base);
        control->setStyleSheet(
            focused ? QStringLiteral("%1 { background-color: %2; }").arg(kind, colour.name()) : QString());
        break;
    case Look::Beige:
    case Look::LightBlue:
        colour = focused ? kFocused : look == Look::Beige ? kBeige : kLightBlue;
        control->setStyleSheet(QStringLiteral("%1 { background-color: %2; border: 1px solid %3; }")
                                   .arg(kind, colour.name(), kBorder.name()));
        break;
    }
    // The palette is set as well, so background() reports the colour shown.
    QPalette p = control->palette();
    p.setColor(QPalette::Base, colour);
    control->setPalette(p);
}

void FieldRules::rewrite(QLineEdit* field, Typing typing) {
    const QString typed = field->text();
    // Example: "  ab " with UpperTrimmed becomes "AB".
    QString text = TextRules::trimmed(typed);
    if (typing == Typing::UpperTrimmed)
        text = TextRules::upperAscii(text);
    if (text == typed)
        return;
    // Keep the cursor where the user was typing, shifted by what went at the front.
    const qsizetype lead = TextRules::trimmedView(typed).data() - typed.constData();
    const int cursor = int(std::clamp<qsizetype>(field->cursorPosition() - lead, 0, text.size()));
    field->setText(text);
    field->setCursorPosition(cursor);
}

bool FieldRules::filterKey(const Rule& rule, const QKeyEvent* key) {
    // Tab and Shift+Tab are neither consumed nor passed to beforeEachKey.
    if (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)
        return false;
    if (rule.beforeEachKey)
        rule.beforeEachKey();
    // Enter is consumed even when no target is set, so it never reaches a default button.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        if (rule.enter)
            rule.enter->setFocus(Qt::TabFocusReason);
        return true;
    }
    switch (rule.keys) {
    case Keys::Any:
        return false;
    case Keys::Digits:
    case Keys::DigitsAndComma:
    case Keys::AnyBut: {
        // A key whose text holds even one refused character is discarded whole.
        const QString typed = typedText(key);
        return std::any_of(typed.cbegin(), typed.cend(), [&rule](QChar c) { return !takes(rule, c); });
    }
    case Keys::DatePicker:
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            // Emptying needs no picker; the key is consumed like every other key on a picker
            // field.
            rule.field->clear();
            return true;
        default:
            // A modifier on its own is the first half of a shortcut, not yet a key of the user's.
            if (!isModifierOnly(key->key()))
                TfrmCalendario::pick(m_owner, rule.pickerToken);
            return true;
        }
    }
    return false;
}

bool FieldRules::eventFilter(QObject* watched, QEvent* event) {
    // Focus-look controls are matched before the rules and never have an event consumed.
    if (std::find(m_focusLooks.begin(), m_focusLooks.end(), watched) != m_focusLooks.end()) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            paint(static_cast<QWidget*>(watched), Look::Focus, event->type() == QEvent::FocusIn);
        return false;
    }
    const Rule* rule = ruleOf(watched);
    if (!rule)
        return false;
    switch (event->type()) {
    case QEvent::KeyPress:
        return filterKey(*rule, static_cast<QKeyEvent*>(event));
    case QEvent::InputMethod:
        if (filtersCharacters(rule->keys)) {
            // A character composed from several keys (a dead key, an input method) is typed too:
            // only what the field takes gets through.
            auto* composed = static_cast<QInputMethodEvent*>(event);
            QString kept = composed->commitString();
            // Example: on a Digits field, a composed "é1" is cut to "1"; the commit string changes
            // only when something was removed.
            kept.removeIf([rule](QChar c) { return !takes(*rule, c); });
            if (kept != composed->commitString())
                composed->setCommitString(kept, composed->replacementStart(), composed->replacementLength());
        }
        break;
    case QEvent::FocusIn:
        paint(rule->field, rule->look, true);
        break;
    case QEvent::FocusOut: {
        // Another window coming to the front, or the field's own context menu: the user has not
        // left the field.
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason)
            break;
        paint(rule->field, rule->look, false);
        if (rule->onLeave)
            rule->onLeave();
        break;
    }
    default:
        break;
    }
    // Only key presses are ever consumed; every other event goes on to the field.
    return false;
}
