/*
 * Fills a modal summary list from the open course file, keeping only the records
 * LessonRows::unconfirmed accepts, and hands a chosen record with its file position to the lesson
 * card editor when one is registered. open() builds the screen on the stack, so it is destroyed
 * once exec() returns.
 */
#include "TfrmDaConfermare.h"

#include "CallerTargets.h"
#include "CourseFile.h"
#include "LessonRecord.h"
#include "LessonRows.h"
#include "TextRules.h"

#include <QLineEdit>

namespace {
// Outlives every screen and is handed to each new screen's base, so all instances of this screen
// share it.
QString rememberedFind;
}

TfrmDaConfermare::TfrmDaConfermare(QWidget* owner, const QString& courseFile, const QString& courseName)
    : SummaryListScreen(owner,
                        {QStringLiteral("TfrmDaConfermare"),
                         QStringLiteral(" Riepilogo lezioni da confermare"),
                         QStringLiteral("LEZIONI DA CONFERMARE"), Kind::Summary, false},
                        rememberedFind),
      m_courseFile(courseFile), m_courseName(courseName) {}

void TfrmDaConfermare::open(QWidget* owner, const QString& courseFile, const QString& courseName) {
    TfrmDaConfermare screen(owner, courseFile, courseName);
    screen.exec();
}

QString TfrmDaConfermare::printTitle() const {
    return QStringLiteral("Lezioni da confermare per ") + TextRules::trimmed(m_courseName);
}

void TfrmDaConfermare::scanArchive(const Visit& visit) const {
    const CourseFile course(m_courseFile);
    course.scanRecords(visit);
}

void TfrmDaConfermare::appendRow(const char* record, QString& row) const {
    LessonRows::appendRow(record, row);
}

bool TfrmDaConfermare::mayBeRow(const char* record, QStringView key) const {
    return LessonRows::mayLead(record, key);
}

bool TfrmDaConfermare::lists(const char* record) const {
    return LessonRows::unconfirmed(record);
}

// With no lesson card target registered, choosing a row does nothing.
void TfrmDaConfermare::deliver(qint64 position, const char* record) {
    if (LessonCardTarget* editor = CallerTargets::lessonCard())
        editor->showLessonCard(position, record);
}

void TfrmDaConfermare::shown() {
    fillListQuietly();
}
