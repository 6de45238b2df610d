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

// The marks of a row, as the register and the sheet show them.
QString marks(const Row& row);

} // namespace Attendance
