#pragma once

#include "LessonRecord.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class ReportTemplate;

// Who came to a lesson: one row per participants line, the member it names when it is a member's
// entry, and the ticks kept in the school database. Saving writes the number present into the
// lesson's Totale, so the course file and the register never disagree.
namespace Attendance {

struct Row {
    QString line; // the participants line, trimmed
    bool present = false;
    qint64 member = 0; // the card whose entry the line is; 0 when none
    int cards = 0;     // how many cards have that entry
    QString mobile;
    bool cardExpired = false;        // on the lesson's date
    bool certificateExpired = false; // on the lesson's date
};

struct Register {
    QString course;    // the course file's name
    qint64 lesson = 0; // 1-based position
    TSchedaLezione card;
    QList<Row> rows;
    QStringList notRead; // what could not be read, one sentence fragment each

    int present() const;
};

// The register of a stored lesson as `card` holds it: each non-empty line once, in the memo's
// order, with the ticks saved for it (a tick of a line no longer there is not shown).
Register read(const QString& course, qint64 lesson, const TSchedaLezione& card);

// Stores the ticks and the number present as the lesson's Totale (only those bytes change), both
// under the course file's lock, so two computers saving at once leave one whole register.
// Raises FileError or SchoolDatabaseError; nothing is written then.
void save(const Register& reg);

// The sign-in sheet: A4 portrait, the lesson's details at the top of every page, one row per
// participant with photo, name, mobile, marks and a box to sign, pages numbered.
std::unique_ptr<ReportTemplate> sheet(const Register& reg, const QString& courseName);

// What the registers of one or more courses say.
struct ParticipantFigures {
    QString line;
    int booked = 0;   // lessons whose participants hold the line
    int attended = 0; // of those, the ones where it was ticked present
    QDate lastAttended;
    double share() const { return booked > 0 ? double(attended) / booked : 0; }
};
struct MonthFigures {
    QDate month;     // its first day
    int held = 0;    // lessons of the month whose register was saved
    int present = 0; // ticks present in those
    int women = 0;
    int men = 0;
    double average() const { return held > 0 ? double(present) / held : 0; }
};
struct Statistics {
    QList<ParticipantFigures> participants; // by name
    QList<MonthFigures> months;             // oldest first
    QStringList absent;                     // booked in the last two months, not present for `weeks` weeks
    QStringList notRead;
};
// Over the course files named (in the program folder); ticks stored for courses that are no
// longer there are not counted.
Statistics statistics(const QStringList& courses, const QDate& today, int weeks);

// The marks of a row, as the register and the sheet show them.
QString marks(const Row& row);

} // namespace Attendance
