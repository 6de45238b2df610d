/*
 * Maps course names to '.gym' files in the program folder and back, lists those files in the
 * archives' code page order, and creates or removes them. A name counts as taken when its file
 * exists or when any entry of the folder has the same TextRules::sortKey. Creation opens with
 * NewOnly, so an existing file is never emptied.
 */
#include "CourseCatalogue.h"

#include "Cp1252.h"
#include "FileError.h"
#include "ProgramFolder.h"
#include "TextRules.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace CourseCatalogue {

namespace {
const QString kExtension = QStringLiteral(".gym");
}

QString blockedCharacters() {
    return QStringLiteral("\"*/:<>?\\°ÇÑçñ");
}

bool isUnsafeName(const QString& courseName) {
    if (courseName == u"." || courseName == u"..")
        return true;
    return std::any_of(courseName.cbegin(), courseName.cend(),
                       [](QChar c) { return c == u'/' || c == u'\\' || c.unicode() < 32; });
}

bool isCourseFileName(const QString& fileName) {
    // The extension check ignores ASCII case, so 'Yoga.GYM' counts; a bare '.gym' counts too and
    // yields an empty course name.
    return fileName.size() >= kExtension.size() && TextRules::lowerAscii(fileName).endsWith(kExtension);
}

QString fileNameOf(const QString& courseName) {
    return courseName + kExtension;
}

QString pathOf(const QString& courseName) {
    return ProgramFolder::file(fileNameOf(courseName));
}

QString courseNameOf(const QString& fileName) {
    // Drops the last 4 characters, the extension's length: 'Yoga.gym' gives 'Yoga', and a name
    // shorter than 4 gives an empty string.
    return fileName.chopped(std::min<qsizetype>(4, fileName.size()));
}

bool listsBefore(const QString& a, const QString& b) {
    // Codes as the archives store them, so accented letters sort where the 8-bit code page puts them.
    const QByteArray ka = Cp1252::encode(TextRules::sortKey(a));
    const QByteArray kb = Cp1252::encode(TextRules::sortKey(b));
    if (ka != kb)
        return ka < kb;
    // Breaking ties on the names themselves keeps the order strict, so std::sort gets a consistent
    // comparison.
    return a < b; // equal keys: any fixed order
}

QStringList courseFiles() {
    const QStringList entries =
        QDir(ProgramFolder::path()).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Unsorted);
    QStringList files;
    for (const QString& entry : entries)
        if (isCourseFileName(entry))
            files.append(entry);
    std::sort(files.begin(), files.end(), listsBefore);
    return files;
}

bool isTaken(const QString& courseName) {
    const QString fileName = fileNameOf(courseName);
    // The exact file is checked first; after that, any entry, directories included, whose sort key
    // equals that of the file name counts as taken.
    if (QFileInfo::exists(ProgramFolder::file(fileName)))
        return true;
    const QString key = TextRules::sortKey(fileName);
    const QStringList entries =
        QDir(ProgramFolder::path())
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
    return std::any_of(entries.cbegin(), entries.cend(),
                       [&](const QString& entry) { return TextRules::sortKey(entry) == key; });
}

CreateResult create(const QString& courseName) {
    if (isTaken(courseName))
        return CreateResult::Taken;
    QFile file(pathOf(courseName));
    // NewOnly: a course created meanwhile by another copy of the program is never emptied.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        // An open that fails on a file that now exists means another copy created it after
        // isTaken; any other failure raises FileError.
        if (file.exists())
            return CreateResult::Taken;
        throw FileError(
            QStringLiteral("cannot create %1: %2").arg(file.fileName(), file.errorString()).toStdString());
    }
    file.close();
    return CreateResult::Created;
}

bool remove(const QString& fileName) {
    const QString path = ProgramFolder::file(fileName);
    // This is also true when the file was already gone.
    return QFile::remove(path) || !QFileInfo::exists(path);
}

} // namespace CourseCatalogue
