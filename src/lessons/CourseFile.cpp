/*
 * Reads and writes the lesson cards of one course file by 1-based position, converting each card
 * to and from bytes through LessonRecord and shifting the underlying record file's 0-based index
 * by one.
 */
#include "CourseFile.h"

CourseFile::CourseFile(const QString& path) : m_file(path, LessonRecord::kSize) {}

TSchedaLezione CourseFile::read(qint64 position) const {
    return LessonRecord::decode(m_file.read(position - 1));
}

void CourseFile::write(qint64 position, const TSchedaLezione& card) {
    m_file.write(position - 1, LessonRecord::encode(card));
}

qint64 CourseFile::append(const TSchedaLezione& card) {
    return m_file.append(LessonRecord::encode(card)) + 1;
}

// Position 1 is the file's first record; visit's bool result is passed straight back to the
// underlying scan.
void CourseFile::scan(const std::function<bool(qint64, const TSchedaLezione&)>& visit) const {
    m_file.scan(
        [&](qint64 index, const char* bytes) { return visit(index + 1, LessonRecord::decode(bytes)); });
}

void CourseFile::scanRecords(const std::function<bool(qint64, const char*)>& visit) const {
    m_file.scan([&](qint64 index, const char* bytes) { return visit(index + 1, bytes); });
}
