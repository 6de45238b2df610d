#pragma once

#include <QString>
#include <QStringList>

// The course catalogue: a course is the file "<course name>.gym" directly in the program folder,
// and the catalogue is whatever such files the folder holds. The rules for course names live here.
namespace CourseCatalogue {

// The characters the course name field refuses while typing.
QString blockedCharacters();

// A name that would address something other than a file directly in the program folder: one
// holding a path separator (either kind, so a course is valid on every system) or a control
// character, and the names "." and "..".
bool isUnsafeName(const QString& courseName);

// Case-insensitive file name ending ".gym", in any letter case.
bool isCourseFileName(const QString& fileName);
QString fileNameOf(const QString& courseName);
QString pathOf(const QString& courseName);
// The listed file name without its last four characters (the extension, whatever its case).
QString courseNameOf(const QString& fileName);

// The list order: character codes compared after mapping only a-z to A-Z.
bool listsBefore(const QString& a, const QString& b);
// Every course file of the program folder (top level only), in list order, names without folder.
QStringList courseFiles();

// Whether the folder already holds an entry named like the course file, letter case of a-z
// ignored: such names are the same course on the systems the program targets.
bool isTaken(const QString& courseName);

enum class CreateResult { Created, Taken };
// Creates the empty course file, never replacing an existing one. Raises FileError when the
// system refuses.
CreateResult create(const QString& courseName);

// Deletes the course file (permanently). True when the file is gone afterwards.
bool remove(const QString& fileName);

} // namespace CourseCatalogue
