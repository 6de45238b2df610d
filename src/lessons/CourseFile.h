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
    // position 1..count, as the user sees it
    TSchedaLezione read(qint64 position) const;
    void write(qint64 position, const TSchedaLezione& card);
    // Returns the new card's position (the count, taken under the lock, plus one).
    qint64 append(const TSchedaLezione& card);
    // Visits every whole card in file order with its position, reading in large blocks; stops
    // when visit returns false.
    void scan(const std::function<bool(qint64 position, const TSchedaLezione& card)>& visit) const;
    // The same over the raw cards (LessonRecord::kSize bytes each), for scans that read only a
    // few fields with LessonRecord::readField.
    void scanRecords(const std::function<bool(qint64 position, const char* card)>& visit) const;

private:
    RecordFile m_file;
};
