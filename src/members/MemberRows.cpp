#include "MemberRows.h"

#include "Formats.h"
#include "MemberRecord.h"
#include "SummaryRows.h"

namespace MemberRows {

namespace {
using F = MemberRecord;
void fit(QString& row, const char* card, MemberRecord::Field f, int width) {
    SummaryRows::appendFitted(row, MemberRecord::fieldBytes(card, f), width);
}
void whole(QString& row, const char* card, MemberRecord::Field f) {
    SummaryRows::appendTrimmed(row, MemberRecord::fieldBytes(card, f));
}
QString field(const char* card, MemberRecord::Field f) {
    return MemberRecord::readField(card, f);
}
} // namespace

QString result(const char* card) {
    QString row;
    row.reserve(176);
    appendResult(card, row);
    return row;
}

void appendResult(const char* card, QString& row) {
    fit(row, card, F::Tiratore, 30);
    row += u"  Tel. ";
    fit(row, card, F::Tel, 16);
    row += u"  Cel. ";
    fit(row, card, F::Cel, 16);
    row += u"  Tessera n. ";
    fit(row, card, F::Tessera, 24);
    row += u"  Scad. ";
    fit(row, card, F::FineTes, 10);
    row += u"  Quota: € ";
    whole(row, card, F::Quota);
}

QString withoutPartner(const char* card) {
    QString row;
    row.reserve(240);
    appendWithoutPartner(card, row);
    return row;
}

void appendWithoutPartner(const char* card, QString& row) {
    fit(row, card, F::Tiratore, 30);
    row += u"  Cel. ";
    fit(row, card, F::Cel, 16);
    row += u"  Livello: ";
    fit(row, card, F::Ente, 22);
    row += u"  Corsi: ";
    whole(row, card, F::Studio);
}

bool mayLead(const char* card, QStringView key) {
    return SummaryRows::fittedMayLead(key, MemberRecord::fieldBytes(card, F::Tiratore), 30);
}

bool expired(const char* card, const QDate& today) {
    const QDate end = Formats::parseDate(field(card, MemberRecord::FineTes));
    return end.isValid() && today > end;
}

bool hasNoPartner(const char* card) {
    return MemberRecord::fieldBytes(card, MemberRecord::Armi).isEmpty(); // read trimmed
}

QString participantEntry(const char* card) {
    return field(card, MemberRecord::Tiratore) + QStringLiteral(" (cel. ") + field(card, MemberRecord::Cel) +
           QStringLiteral(")");
}

} // namespace MemberRows
