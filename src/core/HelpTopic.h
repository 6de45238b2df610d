#pragma once

#include <QString>

// The help pages of the working screens: a title and a text of paragraphs joined by one empty
// line (CR LF CR LF). The start page is composed from the others, never written twice.
enum class HelpTopic {
    Start,
    Members,
    CourseArchives,
    Lessons,
    MemberExport,
    CourseExport,
    Deadlines,
    Backups,
    Privacy,
    Attendance
};

namespace HelpTexts {

QString title(HelpTopic topic);
QString text(HelpTopic topic);

} // namespace HelpTexts
