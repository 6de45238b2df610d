#pragma once

#include "LessonRecord.h"
#include "MemberRecord.h"

#include <QString>

// The cards the writer program and the tests that check its files agree on: every field names
// the writer, the kind of operation and its number, so a record mixed from two writes shows.
namespace WriterCards {

inline QString tag(int writer, char kind, int n) {
    return QStringLiteral("W%1 %2%3").arg(writer).arg(QLatin1Char(kind)).arg(n);
}

inline TSchedaIscritto member(int writer, char kind, int n) {
    TSchedaIscritto record;
    const QString t = tag(writer, kind, n);
    for (int f = 0; f < MemberRecord::kFieldCount; ++f)
        record.setValue(MemberRecord::Field(f), t);
    return record;
}

inline TSchedaLezione lesson(int writer, char kind, int n) {
    const QString t = tag(writer, kind, n);
    TSchedaLezione card;
    for (const LessonRecord::Field& f : LessonRecord::kFields)
        card.*f.member = t;
    card.Partecipanti = QString(4000, QLatin1Char(kind)) + t; // most of the record
    return card;
}

inline QString coursePath(const QString& folder) {
    return folder + QStringLiteral("Prova.gym");
}

} // namespace WriterCards
