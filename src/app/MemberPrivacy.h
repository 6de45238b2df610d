#pragma once

#include "LessonRecord.h"
#include "MemberRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What the school holds on one member, and forgetting it. A member's entry in a lesson is the
// line participant picking writes for the card, "<name> (cel. <mobile>)", matched as a whole line.
namespace MemberPrivacy {

// The memo with every line equal to `entry` (blanks around either side ignored) replaced by
// `replacement`; the other lines and every line break as they were. `replaced` counts the lines.
QString replaceEntry(const QString& memo, const QString& entry, const QString& replacement,
                     int* replaced = nullptr);
bool holdsEntry(const QString& memo, const QString& entry);

struct LessonHeld {
    QString course; // its file name
    qint64 position = 0;
    TSchedaLezione lesson;
};

struct Holdings {
    qint64 position = 0;
    TSchedaIscritto card;
    QString entry;
    QString photo;             // the photo file's path, empty when there is none
    QDate certificate;         // null when none is stored
    QStringList attachments;   // the card's attachment names
    QList<LessonHeld> lessons; // every lesson whose participants hold the entry
    QStringList unreadable;    // what could not be read, one sentence fragment each
};

// Everything held on the member at `position`. Raises FileError when the card cannot be read.
Holdings collect(qint64 position);

// Forgets the member at `position`, each step under its file's own lock and each tried even when
// another failed: the card is overwritten in place with every field empty but the name
// "Socio anonimizzato n. <position>", its photo file is deleted, its attached files unless
// another card names them, its entry in every lesson becomes that name, and its rows in the
// school database go. Returns what could not be done, one sentence fragment each; empty when all
// was done.
QStringList anonymise(qint64 position);

// A member who left: a card whose membership expired more than `months` months before today,
// not yet anonymised.
struct Leaver {
    qint64 position = 0;
    QString name;
    QString mobile;
    QString card;
    QDate expiry;
};
// Every one, longest gone first. Raises FileError when the archive cannot be read.
QList<Leaver> leavers(const QDate& today, int months);

} // namespace MemberPrivacy
