/*
 * Gathers the due items for the deadline list and for the bell count. collect runs collectMembers
 * over the member archive, joining certificate dates from the school database by record position,
 * and collectLessons over each course file; it then sorts all rows by urgency. A failure in one
 * source is noted in Found while the others still run, and rows gathered before a read fails are
 * kept. Only the three day windows are stored as school settings; the four flags are not.
 */
#include "Deadlines.h"

#include "CourseCatalogue.h"
#include "CourseFile.h"
#include "FileError.h"
#include "Formats.h"
#include "LessonRows.h"
#include "MemberArchive.h"
#include "ProgramFolder.h"
#include "SchoolDatabase.h"
#include "TextRules.h"

#include <QFile>
#include <QHash>

#include <algorithm>
#include <climits>

namespace Deadlines {

namespace {

const QString kPastDays = QStringLiteral("scadenze_giorni_passati");
const QString kFutureDays = QStringLiteral("scadenze_giorni_futuri");
const QString kLessonDays = QStringLiteral("scadenze_giorni_lezioni");

// days stays 0 for a null date, which is the case for a missing-certificate row.
Row memberRow(Kind kind, const char* card, qint64 position, const QDate& date, const QDate& today) {
    Row row;
    row.kind = kind;
    row.name = MemberRecord::readField(card, MemberRecord::Tiratore);
    row.date = date;
    row.days = date.isValid() ? int(today.daysTo(date)) : 0;
    row.mobile = MemberRecord::readField(card, MemberRecord::Cel);
    row.email = MemberRecord::readField(card, MemberRecord::Email);
    row.position = position;
    return row;
}

void collectMembers(const Choice& choice, const QDate& today, Found& found) {
    const bool certificates = choice.certificates || choice.missingCertificates;
    QHash<qint64, QDate> certificateDates;
    // Without the database file no dates are read and no problem is noted. If missing certificates
    // are chosen, every member with a current card is then listed as one.
    if (certificates && QFile::exists(SchoolDatabase::path())) {
        try {
            certificateDates = SchoolDatabase().certificateExpiries();
        } catch (const SchoolDatabaseError& e) {
            found.databaseProblem = e.reason();
        }
    }
    // When the database fails, cards are still listed, but no certificate or missing-certificate
    // rows are.
    const bool listCertificates = certificates && found.databaseProblem.isEmpty();
    // With the defaults of 60 and 30, an expiry 61 days ago (-61) is left out, and one 30 days
    // ahead is kept.
    const auto inWindow = [&](int days) { return days >= -choice.pastDays && days <= choice.futureDays; };
    try {
        MemberArchive().scanRecords([&](qint64 position, const char* card) {
            const QDate expiry = Formats::parseDate(MemberRecord::readField(card, MemberRecord::FineTes));
            if (choice.cards) {
                if (!expiry.isValid())
                    ++found.skippedCards;
                else if (inWindow(int(today.daysTo(expiry))))
                    found.rows.append(memberRow(Kind::Card, card, position, expiry, today));
            }
            if (!listCertificates)
                return true;
            const auto certificate = certificateDates.constFind(position);
            if (certificate != certificateDates.constEnd()) {
                if (choice.certificates && inWindow(int(today.daysTo(*certificate))))
                    found.rows.append(memberRow(Kind::Certificate, card, position, *certificate, today));
            } else if (choice.missingCertificates && expiry.isValid() && expiry >= today) {
                found.rows.append(memberRow(Kind::MissingCertificate, card, position, QDate(), today));
            }
            return true;
        });
    } catch (const FileError&) {
        found.memberProblem = QStringLiteral("l'archivio degli iscritti non è leggibile");
    }
}

void collectLessons(const Choice& choice, const QDate& today, Found& found) {
    for (const QString& file : CourseCatalogue::courseFiles()) {
        const QString course = CourseCatalogue::courseNameOf(file);
        const QString path = ProgramFolder::file(file);
        try {
            CourseFile(path).scanRecords([&](qint64 position, const char* card) {
                if (!LessonRows::unconfirmed(card))
                    return true;
                const QDate date = Formats::parseDate(LessonRecord::readField(card, LessonRecord::Data));
                // An invalid date becomes -1, so it is skipped like a past lesson. Lessons from
                // today up to lessonDays ahead are kept, so with 7 a lesson 8 days away is left
                // out.
                const int days = date.isValid() ? int(today.daysTo(date)) : -1;
                if (days < 0 || days > choice.lessonDays)
                    return true;
                Row row;
                row.kind = Kind::Lesson;
                row.name = course + QStringLiteral(" - ") +
                           TextRules::trimmed(LessonRecord::readField(card, LessonRecord::Tipo));
                row.date = date;
                row.days = days;
                row.position = position;
                row.courseFile = path;
                row.courseName = course;
                found.rows.append(row);
                return true;
            });
        } catch (const FileError&) {
            // An unreadable course is named, and the scan goes on with the next course.
            found.unreadable.append(course);
        }
    }
}

} // namespace

QString kindText(Kind kind) {
    switch (kind) {
    case Kind::Card:
        return QStringLiteral("Tessera");
    case Kind::Certificate:
        return QStringLiteral("Certificato medico");
    case Kind::MissingCertificate:
        return QStringLiteral("Certificato mancante");
    case Kind::Lesson:
        return QStringLiteral("Lezione da confermare");
    }
    // Reached only for a value outside the four kinds.
    return {};
}

Choice storedChoice() {
    Choice choice;
    if (!QFile::exists(SchoolDatabase::path()))
        return choice;
    try {
        const SchoolDatabase db;
        choice.pastDays = db.setting(kPastDays, choice.pastDays);
        choice.futureDays = db.setting(kFutureDays, choice.futureDays);
        choice.lessonDays = db.setting(kLessonDays, choice.lessonDays);
    } catch (const SchoolDatabaseError&) {
        // Any error drops the windows already read and returns all the defaults.
        return Choice{};
    }
    return choice;
}

void storeChoice(const Choice& choice) {
    SchoolDatabase db;
    db.setSetting(kPastDays, choice.pastDays);
    db.setSetting(kFutureDays, choice.futureDays);
    db.setSetting(kLessonDays, choice.lessonDays);
}

Found collect(const Choice& choice, const QDate& today) {
    Found found;
    if (choice.cards || choice.certificates || choice.missingCertificates)
        collectMembers(choice, today, found);
    if (choice.lessons)
        collectLessons(choice, today, found);
    // Missing certificates have no date, so INT_MAX puts them after every dated row. Otherwise a
    // card expired 5 days ago (-5) comes before a lesson in 2 days. Ties go by the Kind order,
    // then by name, and stable_sort keeps scan order for full ties.
    const auto urgency = [](const Row& row) {
        return row.kind == Kind::MissingCertificate ? INT_MAX : row.days;
    };
    std::stable_sort(found.rows.begin(), found.rows.end(), [&](const Row& a, const Row& b) {
        if (urgency(a) != urgency(b))
            return urgency(a) < urgency(b);
        if (a.kind != b.kind)
            return a.kind < b.kind;
        return a.name < b.name;
    });
    return found;
}

// The stored choice keeps the default flags. So the bell counts cards, certificates and lessons,
// but not missing certificates.
qsizetype count(const QDate& today) {
    return collect(storedChoice(), today).rows.size();
}

} // namespace Deadlines
