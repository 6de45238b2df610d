#pragma once

#include <QString>

// How the lesson list screens see a raw card of a course file (LessonRecord::kSize bytes).
namespace LessonRows {

// Type, date, start and end, instructor and those present: the rows of the lesson search and
// of the unconfirmed lessons.
void appendRow(const char* card, QString& row);
// The card's confirmation flag, trimmed, is exactly "No"; any other value is not listed.
bool unconfirmed(const char* card);
// Whether the card's row can be `key`, a trimmed row: it begins with the lesson type.
bool mayLead(const char* card, QStringView key);

} // namespace LessonRows
