#include "MemberRows.h"

#include "Formats.h"
#include "MemberRecord.h"
#include "SummaryRows.h"

namespace MemberRows {

namespace {
QString field(const char* card, MemberRecord::Field f) {
    return MemberRecord::readField(card, f);
}
QString fitted(const char* card, MemberRecord::Field f, int width) {
    return SummaryRows::fitted(field(card, f), width);
}
} // namespace

QString result(const char* card) {
    return fitted(card, MemberRecord::Tiratore, 30) + QStringLiteral("  Tel. ") +
           fitted(card, MemberRecord::Tel, 16) + QStringLiteral("  Cel. ") +
           fitted(card, MemberRecord::Cel, 16) + QStringLiteral("  Tessera n. ") +
           fitted(card, MemberRecord::Tessera, 24) + QStringLiteral("  Scad. ") +
           fitted(card, MemberRecord::FineTes, 10) + QStringLiteral("  Quota: € ") +
           field(card, MemberRecord::Quota);
}

QString withoutPartner(const char* card) {
    return fitted(card, MemberRecord::Tiratore, 30) + QStringLiteral("  Cel. ") +
           fitted(card, MemberRecord::Cel, 16) + QStringLiteral("  Livello: ") +
           fitted(card, MemberRecord::Ente, 22) + QStringLiteral("  Corsi: ") +
           field(card, MemberRecord::Studio);
}

bool expired(const char* card, const QDate& today) {
    const QDate end = Formats::parseDate(field(card, MemberRecord::FineTes));
    return end.isValid() && today > end;
}

bool hasNoPartner(const char* card) {
    return field(card, MemberRecord::Armi).isEmpty(); // read trimmed
}

QString participantEntry(const char* card) {
    return field(card, MemberRecord::Tiratore) + QStringLiteral(" (cel. ") + field(card, MemberRecord::Cel) +
           QStringLiteral(")");
}

} // namespace MemberRows
