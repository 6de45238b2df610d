/*
 * Applies per-field input rules to a set of QLineEdit fields. The constructor sets each field's
 * length limit, read-only state, input method and resting colour. It installs this object as the
 * field's event filter and connects a textEdited handler that rewrites the text. The filter sends
 * key presses to filterKey and uses focus changes to repaint the field and call onLeave. Rules are
 * found by field pointer through ruleOf. The order of m_rules is the keyboard order that moveOn
 * follows. m_rules is never changed after construction, so pointers to its Rules stay valid.
 */
#include "MemberFieldRules.h"

#include "TextRules.h"
#include "TfrmCalendario.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

MemberFieldRules::MemberFieldRules(QWidget* owner, std::vector<Rule> rules)
    : QObject(owner), m_owner(owner), m_rules(std::move(rules)) {
    for (const Rule& rule : m_rules) {
        QLineEdit* field = rule.field;
        field->setMaxLength(rule.limit);
        if (rule.keys == Keys::DatePicker)
            field->setReadOnly(true);
        if (rule.keys != Keys::Any) // composed input would pass by the key filter
            field->setAttribute(Qt::WA_InputMethodEnabled, false);
        // A field that already has focus starts yellow; otherwise it starts beige when required
        // and light blue when not.
        paint(field, field->hasFocus() ? kFocused : rule.required ? kBeige : kLightBlue);
        field->installEventFilter(this);
        const Typing typing = rule.typing;
        const int limit = rule.limit;
        // The handler captures the field, typing and limit by value rather than the Rule, so it
        // does not depend on where the Rule is stored.
        connect(field, &QLineEdit::textEdited, this, [field, typing, limit] {
            if (typing != Typing::AsTyped)
                rewrite(field, typing);
            // Back to the input limit as the user shortens a longer stored text.
            if (field->maxLength() > limit)
                field->setMaxLength(std::max<int>(limit, int(field->text().size())));
        });
    }
}

void MemberFieldRules::showText(QLineEdit* field, const QString& text) const {
    // A field without a rule keeps whatever max length it already has.
    if (const Rule* rule = ruleOf(field))
        field->setMaxLength(std::max<int>(rule->limit, int(text.size())));
    field->setText(text);
    field->setCursorPosition(0); // a long text reads from its start, not scrolled to its end
}

QColor MemberFieldRules::background(const QLineEdit* field) {
    return field->palette().color(QPalette::Base);
}

const MemberFieldRules::Rule* MemberFieldRules::ruleOf(QObject* field) const {
    for (const Rule& rule : m_rules)
        if (rule.field == field)
            return &rule;
    return nullptr;
}

void MemberFieldRules::paint(QLineEdit* field, const QColor& colour) {
    // The stylesheet draws the colour. The palette's Base colour is set to match so that
    // background() can report it.
    field->setStyleSheet(QStringLiteral("QLineEdit { background-color: %1; border: 1px solid %2; }")
                             .arg(colour.name(), kBorder.name()));
    QPalette p = field->palette();
    p.setColor(QPalette::Base, colour);
    field->setPalette(p);
}

void MemberFieldRules::rewrite(QLineEdit* field, Typing typing) {
    const QString typed = field->text();
    QString text = TextRules::trimmed(typed);
    if (typing == Typing::UpperTrimmed)
        text = TextRules::upperAscii(text);
    // When nothing changed, setText is skipped and the cursor stays where it is.
    if (text == typed)
        return;
    // Keep the cursor where the user was typing, shifted by what went at the front.
    qsizetype lead = 0;
    // Leading characters at or below code 32 are counted as removed from the front. Example: typed
    // "  ab" with the cursor at 4 gives lead 2, so the cursor goes to 2 in "ab".
    while (lead < typed.size() && typed.at(lead).unicode() <= 32)
        ++lead;
    const int cursor = int(std::clamp<qsizetype>(field->cursorPosition() - lead, 0, text.size()));
    field->setText(text);
    field->setCursorPosition(cursor);
}

void MemberFieldRules::moveOn(const Rule& rule) {
    const auto it =
        std::find_if(m_rules.cbegin(), m_rules.cend(), [&](const Rule& r) { return &r == &rule; });
    // From the last field, focus wraps back to the first.
    const auto next = std::next(it) == m_rules.cend() ? m_rules.cbegin() : std::next(it);
    next->field->setFocus(Qt::TabFocusReason);
}

bool MemberFieldRules::filterKey(const Rule& rule, QKeyEvent* key) {
    // Enter is checked before the key filters, so it moves on even in Any and DatePicker fields.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
        moveOn(rule);
        return true;
    }
    switch (rule.keys) {
    case Keys::Any:
        return false;
    case Keys::Digits:
    case Keys::DigitsAndComma: {
        // Only typed characters are filtered: editing and moving keys (and Tab) keep working.
        const QString text = key->text();
        // Control characters and DEL are not filtered.
        if (text.isEmpty() || text.at(0).unicode() < 32 || text.at(0).unicode() == 127)
            return false;
        // One rejected character blocks the whole key press, even when the text holds several
        // characters.
        for (const QChar c : text)
            if (!(c >= u'0' && c <= u'9') && !(rule.keys == Keys::DigitsAndComma && c == u','))
                return true;
        return false;
    }
    case Keys::DatePicker:
        switch (key->key()) {
        case Qt::Key_Backspace:
        case Qt::Key_Delete:
            rule.field->clear();
            return true;
        case Qt::Key_Tab:
        case Qt::Key_Backtab:
            return false;
        case Qt::Key_Shift:
        case Qt::Key_Control:
        case Qt::Key_Alt:
        case Qt::Key_AltGr:
        case Qt::Key_Meta:
        case Qt::Key_CapsLock:
        case Qt::Key_NumLock:
            return true; // a modifier on its own is not yet a key press of the user's
        default:
            // Any other key opens the picker with this field's token and is consumed.
            TfrmCalendario::pick(m_owner, rule.pickerToken);
            return true;
        }
    }
    return false;
}

bool MemberFieldRules::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
        if (const Rule* rule = ruleOf(watched))
            return filterKey(*rule, static_cast<QKeyEvent*>(event));
        break;
    case QEvent::FocusIn:
        if (const Rule* rule = ruleOf(watched))
            paint(rule->field, kFocused);
        break;
    case QEvent::FocusOut:
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason)
            break; // the field's own context menu: the user has not left it
        if (const Rule* rule = ruleOf(watched)) {
            paint(rule->field, rule->required ? kBeige : kLightBlue);
            // onLeave runs after the field has been repainted to its resting colour.
            if (rule->onLeave)
                rule->onLeave(rule->field);
        }
        break;
    default:
        break;
    }
    // The filter consumes only key presses that filterKey accepts; focus events always go on to
    // the field.
    return false;
}
