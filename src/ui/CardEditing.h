#pragma once

#include "CardNavigation.h"
#include "Messages.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <vector>

class FieldRules;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

// The card workflow both card editors share: New, Duplicate, Save, the four moves, the hidden
// focus button, a card handed back by another screen, and what showing and closing the editor
// do. The position label is the editor's whole notion of which card is shown: empty for a new
// card that Save appends, p for the card Save overwrites. Each action that touches the archive
// opens it once, works and lets it go.
class CardEditing final : public QObject {
    Q_OBJECT
public:
    struct Required {
        QLineEdit* field;
        QString warning;
    };
    struct Setup {
        QLabel* position = nullptr;
        // Takes the focus at the start of Save, so the field being edited is left and its leave
        // rule runs; Enter or Space on it without modifier keys removes the blanks at both ends of
        // trimField and does nothing else.
        QPushButton* focusButton = nullptr;
        QLineEdit* trimField = nullptr;
        const FieldRules* rules = nullptr;
        std::vector<Required> required; // in the order Save checks them
        Messages::Kind saveFailure = Messages::Kind::Error;

        // The archive, opened anew for every action: its path at that moment and its record size.
        std::function<QString()> archivePath;
        int recordSize = 0;
        // Puts a stored card on the screen and sets the position label to `position`.
        std::function<void(const char* record, qint64 position)> show;
        // The card on the screen as the archive stores it.
        std::function<QByteArray()> cardOnScreen;

        std::function<void()> clear;     // New: empty every field and focus the first
        std::function<void()> duplicate; // what Duplicate empties besides the position
        std::function<void()> afterShow; // a card is shown and the archive closed
        std::function<void()> afterSave; // the card is on disk, before the confirmation
    };

    // Watches the editor's show and close events and the focus button's keys.
    CardEditing(QWidget* editor, Setup setup);

    // The shown card's position, 0 for a new card.
    qint64 position() const;

    void newCard();
    void duplicate();
    void save();
    void move(CardNavigation::Move move);
    // A card another screen found in the archive: its position and its stored bytes.
    void showFound(qint64 position, const char* record);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showStored(const char* record, qint64 position);

    QWidget* m_editor;
    Setup m_setup;
};
