#include "ParticipantsMemo.h"

#include "FieldRules.h"
#include "LessonRecord.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <algorithm>

namespace {
// A line break costs two characters in the stored form (CR LF).
qsizetype storedLength(const QStringList& lines) {
    qsizetype length = 2 * (lines.size() - 1);
    for (const QString& line : lines)
        length += line.size();
    return length;
}
} // namespace

ParticipantsMemo::ParticipantsMemo(QWidget* parent) : QPlainTextEdit(parent) {
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

QStringList ParticipantsMemo::lines() const {
    // Raw text keeps non-breaking spaces; blocks and soft line breaks (Shift+Enter) both end a line.
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    return raw.split(u'\n');
}

QString ParticipantsMemo::storedText() const {
    return LessonRecord::storedParticipants(lines());
}

void ParticipantsMemo::setStoredText(const QString& stored) {
    setPlainText(LessonRecord::participantLines(stored).join(u'\n'));
}

qsizetype ParticipantsMemo::room() const {
    QString selected = textCursor().selectedText();
    selected.replace(QChar::ParagraphSeparator, u'\n').replace(QChar::LineSeparator, u'\n');
    const qsizetype freed = selected.isEmpty() ? 0 : storedLength(selected.split(u'\n'));
    return kMaxStored - storedLength(lines()) + freed;
}

void ParticipantsMemo::keyPressEvent(QKeyEvent* event) {
    qsizetype needed = 0;
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter)
        needed = 2;
    else // a shortcut (select all, copy) types nothing and works on a full memo too
        needed = FieldRules::typedText(event).size();
    if (needed > 0 && needed > room()) {
        event->accept(); // full: the key is dropped
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void ParticipantsMemo::insertFromMimeData(const QMimeData* source) {
    if (!source || !source->hasText())
        return;
    const QStringList pasted = LessonRecord::participantLines(source->text());
    qsizetype left = room();
    if (left <= 0)
        return;
    QStringList kept;
    for (const QString& line : pasted) {
        if (!kept.isEmpty()) {
            if (left < 2)
                break;
            left -= 2;
        }
        kept.append(line.left(left));
        left -= kept.constLast().size();
        if (kept.constLast().size() < line.size())
            break;
    }
    insertPlainText(kept.join(u'\n'));
}

void ParticipantsMemo::inputMethodEvent(QInputMethodEvent* event) {
    // Characters composed from several keys are typed too: they stop where the room ends.
    const qsizetype left = std::max<qsizetype>(0, room());
    if (event->commitString().size() > left)
        event->setCommitString(event->commitString().left(left), event->replacementStart(),
                               event->replacementLength());
    QPlainTextEdit::inputMethodEvent(event);
}
