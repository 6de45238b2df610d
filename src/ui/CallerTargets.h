#pragma once

#include <QImage>
#include <QString>

#include <array>
#include <functional>

class QLineEdit;
class QWidget;

// What dialogs deliver into the resident editors. A dialog resolves its caller token (the
// text of its hidden lblMemory) to one of these at the moment it delivers; the resident
// editors register themselves when they are created. Members and lessons never include each
// other: they meet here.

struct Attachment {
    QString file; // file name inside Documenti_Allegati, no folder
    QString description;
};
using Attachments = std::array<Attachment, 3>;

class MemberCardTarget {
public:
    virtual ~MemberCardTarget() = default;
    // A card another screen found: its 1-based position in the member archive and its stored
    // bytes (a whole record).
    virtual void showMemberCard(qint64 position, const char* record) = 0;
    virtual void setMemberPhoto(const QImage& photo) = 0;
    virtual Attachments memberAttachments() const = 0;
    virtual void setMemberAttachments(const Attachments& attachments) = 0;
};

class LessonCardTarget {
public:
    virtual ~LessonCardTarget() = default;
    // A card another screen found: its 1-based position in the open course and its stored bytes
    // (a whole record).
    virtual void showLessonCard(qint64 position, const char* record) = 0;
    virtual void appendParticipant(const QString& line) = 0;
};

namespace CallerTargets {

void setMemberCard(MemberCardTarget* target);
MemberCardTarget* memberCard();
void setLessonCard(LessonCardTarget* target);
LessonCardTarget* lessonCard();

// Date fields the date picker fills, by exact token ("tiratori_iniziotes", "corsi_data", ...).
void registerDateField(const QString& token, QLineEdit* field);
QLineEdit* dateField(const QString& token);

// The member search, opened by the lesson card editor to pick participants: the member archive
// registers how it opens, so lessons need not know it. Opening with nothing registered does
// nothing.
using MemberSearchOpener = std::function<void(QWidget* owner, const QString& callerToken)>;
void setMemberSearch(MemberSearchOpener opener);
void openMemberSearch(QWidget* owner, const QString& callerToken);

void clearAll();

} // namespace CallerTargets
