#pragma once

#include "CardArchive.h"
#include "LessonRecord.h"

// A course file: its lesson cards, open for one user action. A course removed meanwhile comes
// back as a course without cards.
class CourseFile final : public TypedArchive<TSchedaLezione, &LessonRecord::encode, &LessonRecord::decode> {
public:
    explicit CourseFile(const QString& path) : TypedArchive(path, LessonRecord::kSize) {}
};
