#include "TfrmDaConfermare.h"

#include "CourseFile.h"
#include "Formats.h"
#include "LessonRecord.h"
#include "LessonRows.h"
#include "TextRules.h"
#include "TfrmCorsi.h"

#include <QLineEdit>

namespace {
QString rememberedFind;
}

TfrmDaConfermare::TfrmDaConfermare(TfrmCorsi* editor)
    : SummaryListScreen(editor,
                        {QStringLiteral("TfrmDaConfermare"),
                         QStringLiteral(" Riepilogo lezioni da confermare"),
                         QStringLiteral("LEZIONI DA CONFERMARE"), Kind::Summary, false},
                        rememberedFind),
      m_editor(editor) {
    Formats::applyProcessWide();
}

void TfrmDaConfermare::open(TfrmCorsi* editor) {
    TfrmDaConfermare screen(editor);
    screen.exec();
}

QString TfrmDaConfermare::printTitle() const {
    return QStringLiteral("Lezioni da confermare per ") + TextRules::trimmed(m_editor->courseName());
}

void TfrmDaConfermare::scanArchive(const Visit& visit) const {
    const CourseFile course(m_editor->courseFilePath());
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

void TfrmDaConfermare::deliver(qint64 position, const char* record) {
    m_editor->showCard(LessonRecord::decode(record), position);
}

void TfrmDaConfermare::shown() {
    fillListQuietly();
}
