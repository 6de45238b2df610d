#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// What falls due around today, across the member archive, the school database and every course
// of the program folder: membership cards and medical certificates expired or expiring, members
// with a valid card and no certificate date, lessons soon and not confirmed.
namespace Deadlines {

enum class Kind { Card, Certificate, MissingCertificate, Lesson };
QString kindText(Kind kind);

struct Choice {
    bool cards = true;
    bool certificates = true;
    bool lessons = true;
    bool missingCertificates = false;
    int pastDays = 60;   // expired this many days ago at most
    int futureDays = 30; // expiring within this many days
    int lessonDays = 7;  // lessons from today to this many days ahead
};

// The windows as the school last set them (the school database), the defaults when it has none
// or cannot be read.
Choice storedChoice();
// Remembers the windows for the whole school. Raises SchoolDatabaseError.
void storeChoice(const Choice& choice);

struct Row {
    Kind kind;
    QString name; // the member, or the course and the lesson type
    QDate date;   // null for a missing certificate
    int days = 0; // from today to the date, negative when past
    QString mobile;
    QString email;
    // Where it is: a member's position, or a lesson's course file and position.
    qint64 position = 0;
    QString courseFile;
    QString courseName;
};

struct Found {
    QList<Row> rows;         // most urgent first: by days, then kind and name; missing certificates last
    int skippedCards = 0;    // cards whose expiry is empty or not a date
    QStringList unreadable;  // courses whose file could not be read
    QString memberProblem;   // why the member archive could not be read, or empty
    QString databaseProblem; // why certificates could not be listed, or empty
};

Found collect(const Choice& choice, const QDate& today);

// What the start screen's bell counts: the rows of the stored choice.
qsizetype count(const QDate& today);

} // namespace Deadlines
