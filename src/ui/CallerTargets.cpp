/*
 * Keeps the delivery targets in one function-local static registry, created on first use: pointers
 * to the member and lesson cards, date fields by token, and the member-search opener. Each setter
 * replaces what was there; clearAll resets everything at once.
 */
#include "CallerTargets.h"

#include <QHash>
#include <QLineEdit>
#include <QPointer>

namespace {
struct Registry {
    MemberCardTarget* member = nullptr;
    LessonCardTarget* lesson = nullptr;
    // QPointer turns to null when its field is destroyed, so a lookup then yields nullptr rather
    // than a stale pointer.
    QHash<QString, QPointer<QLineEdit>> dateFields;
    CallerTargets::MemberSearchOpener memberSearch;
};
Registry& registry() {
    static Registry r;
    return r;
}
} // namespace

namespace CallerTargets {

void setMemberCard(MemberCardTarget* target) {
    registry().member = target;
}
MemberCardTarget* memberCard() {
    return registry().member;
}
void setLessonCard(LessonCardTarget* target) {
    registry().lesson = target;
}
LessonCardTarget* lessonCard() {
    return registry().lesson;
}

void registerDateField(const QString& token, QLineEdit* field) {
    // A token registered twice keeps the later field.
    registry().dateFields.insert(token, field);
}

QLineEdit* dateField(const QString& token) {
    const auto it = registry().dateFields.constFind(token);
    return it == registry().dateFields.cend() ? nullptr : it->data();
}

void setMemberSearch(MemberSearchOpener opener) {
    registry().memberSearch = std::move(opener);
}

void openMemberSearch(QWidget* owner, const QString& callerToken) {
    // The opener is copied before the call, so it stays valid even if the call itself replaces the
    // registered one.
    if (const MemberSearchOpener opener = registry().memberSearch)
        opener(owner, callerToken);
}

void clearAll() {
    registry() = {};
}

} // namespace CallerTargets
