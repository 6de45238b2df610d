#pragma once

#include "LessonRecord.h"
#include "RecordFile.h"

#include <QString>

#include <functional>

// A course file: lesson cards one after another, no header. Opening creates a missing file empty,
// so a course removed meanwhile comes back as a course without cards. A partial card at the end is
// neither counted nor read, and the next append writes over it. Writes are locked against other
// copies of the program and on disk before they return. Every failure raises FileError.
// Lives for one user action: construct, work, let it go out of scope.
class CourseFile {
public:
    explicit CourseFile(const QString& path);

    qint64 count() const { return m_file.count(); }
    // 0-based index.
    TSchedaLezione read(qint64 index) const;
    void write(qint64 index, const TSchedaLezione& card);
    // Returns the 0-based index the card was written at (the count before, taken under the lock).
    qint64 append(const TSchedaLezione& card);
    // Visits every whole card in file order, reading in large blocks; stops when visit returns false.
    void scan(const std::function<bool(qint64 index, const TSchedaLezione& card)>& visit) const;

    // What every lesson screen tells the user when a course file action fails.
    static QString accessFailureMessage();

private:
    RecordFile m_file;
};
