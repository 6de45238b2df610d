#include "CourseFile.h"

CourseFile::CourseFile(const QString& path) : m_file(path, LessonRecord::kSize) {}

TSchedaLezione CourseFile::read(qint64 index) const {
    return LessonRecord::decode(m_file.read(index));
}

void CourseFile::write(qint64 index, const TSchedaLezione& card) {
    m_file.write(index, LessonRecord::encode(card));
}

qint64 CourseFile::append(const TSchedaLezione& card) {
    return m_file.append(LessonRecord::encode(card));
}

void CourseFile::scan(const std::function<bool(qint64, const TSchedaLezione&)>& visit) const {
    m_file.scan([&](qint64 index, const char* bytes) { return visit(index, LessonRecord::decode(bytes)); });
}

QString CourseFile::accessFailureMessage() {
    return QStringLiteral("Attenzione: il sistema non permette di accedere all'archivio.\n\r\n\r"
                          "Accertarsi di possedere i privilegi di scrittura nella cartella di installazione "
                          "del programma.");
}
