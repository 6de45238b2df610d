/*
 * Runs the shared card actions against a CardArchive that each action opens for itself; every step
 * that differs between editors comes from the Setup callbacks. The position label links the
 * actions: save reads it to choose update or append and writes back where the card went, move
 * reads it as the starting point, and show() sets it again. A filter on the editor starts a new
 * card whenever the program shows it and turns a close into a hand-over to the start screen. A
 * filter on the focus button catches Enter and Space.
 */
#include "CardEditing.h"

#include "ArchiveTexts.h"
#include "CardArchive.h"
#include "FieldRules.h"
#include "FileError.h"
#include "Screens.h"
#include "TextRules.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>

CardEditing::CardEditing(QWidget* editor, Setup setup)
    : QObject(editor), m_editor(editor), m_setup(std::move(setup)) {
    // Parented to the editor, so this object lives as long as the editor whose events it filters.
    editor->installEventFilter(this);
    m_setup.focusButton->installEventFilter(this);
}

qint64 CardEditing::position() const {
    return CardNavigation::position(m_setup.position->text());
}

void CardEditing::newCard() {
    m_setup.clear();
    m_setup.position->clear();
}

void CardEditing::duplicate() {
    // A card that was never saved has position 0, so there is no stored card to copy.
    if (position() == 0) {
        Messages::warning(m_editor, ArchiveTexts::duplicateNotSaved());
        return;
    }
    // With the position cleared, the next Save appends the copy instead of overwriting the
    // original.
    m_setup.position->clear();
    m_setup.duplicate();
    Messages::information(m_editor, ArchiveTexts::duplicated());
}

void CardEditing::save() {
    // The rule of the field being left runs here as well, in case the window is not the active
    // one and so receives no focus change; it gives the same text twice.
    const QWidget* left = m_editor->focusWidget();
    // `left` is read first, because once the button has the focus, focusWidget() names the button.
    m_setup.focusButton->setFocus(Qt::OtherFocusReason);
    m_setup.rules->runLeaveRule(left);

    // Stops at the first empty required field, in Setup order, and puts the focus there; nothing
    // is written.
    for (const Required& required : m_setup.required) {
        if (TextRules::trimmed(required.field->text()).isEmpty()) {
            Messages::warning(m_editor, required.warning);
            required.field->setFocus(Qt::OtherFocusReason);
            return;
        }
    }

    const QByteArray card = m_setup.cardOnScreen();
    const qint64 shown = position();
    // Stays as shown for an update; an append replaces it with the position the archive returns.
    qint64 saved = shown;
    try {
        CardArchive archive(m_setup.archivePath(), m_setup.recordSize);
        if (shown > 0)
            archive.update(shown, card);
        else
            saved = archive.append(card);
    } catch (const FileError&) {
        // The label is left unchanged, so a new card stays new and a retry appends again.
        Messages::show(m_editor, m_setup.saveFailure, ArchiveTexts::accessFailure());
        return;
    }
    m_setup.position->setText(QString::number(saved));
    if (m_setup.afterSave)
        m_setup.afterSave();
    Messages::information(m_editor, shown > 0 ? ArchiveTexts::updated() : ArchiveTexts::inserted());
}

void CardEditing::move(CardNavigation::Move move) {
    const qint64 p = position();
    // When opensFile says this move from this position needs no archive, nothing is opened.
    if (!CardNavigation::opensFile(move, p))
        return;
    CardNavigation::Step step;
    QByteArray card;
    try {
        const CardArchive archive(m_setup.archivePath(), m_setup.recordSize);
        // The step is worked out from the record count read at this moment.
        step = CardNavigation::step(move, p, archive.count());
        if (step.show > 0)
            card = archive.read(step.show);
    } catch (const FileError&) {
        Messages::error(m_editor, ArchiveTexts::accessFailure());
        return;
    }
    // The card is shown only after the archive object has gone out of scope, so afterShow runs
    // with the file closed, as Setup promises.
    if (step.show > 0)
        showStored(card.constData(), step.show);
    if (step.clearPosition)
        m_setup.position->clear();
    if (step.tellEmpty)
        Messages::information(m_editor, ArchiveTexts::empty());
}

// Only swaps the argument order for showStored.
void CardEditing::showFound(qint64 position, const char* record) {
    showStored(record, position);
}

void CardEditing::showStored(const char* record, qint64 position) {
    m_setup.show(record, position);
    if (m_setup.afterShow)
        m_setup.afterShow();
}

bool CardEditing::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_editor) {
        // Shown by the program (not restored by the window manager): a new card. Closed: back to
        // the start screen, the editor stays resident.
        if (event->type() == QEvent::Show && !event->spontaneous()) {
            newCard();
        } else if (event->type() == QEvent::Close) {
            // Ignoring the close keeps the editor open; returning true keeps the editor's own
            // close handling from seeing the event.
            event->ignore();
            Screens::handOver(m_editor, Screen::Avvio);
            return true;
        }
    } else if (watched == m_setup.focusButton && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad flag is masked out, so Enter on the numeric keypad counts as plain.
        const bool plain = (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
        const bool activates =
            key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Space;
        if (plain && activates) {
            m_setup.trimField->setText(TextRules::trimmed(m_setup.trimField->text()));
            // Consumed, so the key never clicks the button.
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}
