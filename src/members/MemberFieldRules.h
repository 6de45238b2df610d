#pragma once

#include <QColor>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class QLineEdit;
class QWidget;

// The input rules of the member card fields: length limits, Enter moving on in keyboard order
// (never saving), key filters, rewriting while typing, the rest and focus colours and a leave
// rule. The fields are given in keyboard order; Enter in the last one returns to the first.
class MemberFieldRules final : public QObject {
    Q_OBJECT
public:
    enum class Keys {
        Any,
        Digits,         // typed characters 0-9 only
        DigitsAndComma, // 0-9 and ','
        DatePicker,     // read-only: Backspace / Delete empty it, other keys open the date picker
    };
    enum class Typing { AsTyped, UpperTrimmed, Trimmed };

    struct Rule {
        QLineEdit* field = nullptr;
        int limit = 0;
        Keys keys = Keys::Any;
        Typing typing = Typing::AsTyped;
        bool required = false; // required fields rest in beige, the others in light blue
        QString pickerToken;   // Keys::DatePicker: the caller token the picker is opened with
        std::function<void(QLineEdit*)> onLeave;
    };

    static inline const QColor kBeige{0xF5, 0xF5, 0xDC};
    static inline const QColor kLightBlue{0xF0, 0xF8, 0xFF};
    static inline const QColor kFocused{0xFF, 0xFF, 0x00};
    static inline const QColor kBorder{0x87, 0xCE, 0xEB};

    MemberFieldRules(QWidget* owner, std::vector<Rule> rules);

    // Puts a text into a field from outside the keyboard (a card read from the archive): the
    // input limit stops typing only, so a longer stored text is shown whole, and the field
    // accepts no more typing until the user has shortened it below the limit.
    void showText(QLineEdit* field, const QString& text) const;

    // The background the field shows now.
    static QColor background(const QLineEdit* field);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    const Rule* ruleOf(QObject* field) const;
    void moveOn(const Rule& rule);
    bool filterKey(const Rule& rule, QKeyEvent* key);
    static void rewrite(QLineEdit* field, Typing typing);
    static void paint(QLineEdit* field, const QColor& colour);

    QWidget* m_owner;
    std::vector<Rule> m_rules;
};
