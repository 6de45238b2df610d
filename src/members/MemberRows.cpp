#include "MemberRows.h"

#include "Formats.h"
#include "MemberRecord.h"
#include "SummaryRows.h"

namespace MemberRows {

namespace {
using F = MemberRecord;
QByteArrayView stored(const char* card, MemberRecord::Field f) {
    return MemberRecord::fieldBytes(card, f);
}
QString field(const char* card, MemberRecord::Field f) {
    return MemberRecord::readField(card, f);
}
} // namespace

void appendResult(const char* card, QString& row) {
    SummaryRows::RowWriter put(row);
    put.fitted(stored(card, F::Tiratore), 30);
    put.text(u"  Tel. ");
    put.fitted(stored(card, F::Tel), 16);
    put.text(u"  Cel. ");
    put.fitted(stored(card, F::Cel), 16);
    put.text(u"  Tessera n. ");
    put.fitted(stored(card, F::Tessera), 24);
    put.text(u"  Scad. ");
    put.fitted(stored(card, F::FineTes), 10);
    put.text(u"  Quota: € ");
    put.trimmed(stored(card, F::Quota));
}

void appendWithoutPartner(const char* card, QString& row) {
    SummaryRows::RowWriter put(row);
    put.fitted(stored(card, F::Tiratore), 30);
    put.text(u"  Cel. ");
    put.fitted(stored(card, F::Cel), 16);
    put.text(u"  Livello: ");
    put.fitted(stored(card, F::Ente), 22);
    put.text(u"  Corsi: ");
    put.trimmed(stored(card, F::Studio));
}

bool mayLead(const char* card, QStringView key) {
    return SummaryRows::fittedMayLead(key, stored(card, F::Tiratore), 30);
}

bool expired(const char* card, const QDate& today) {
    const QDate end = Formats::parseDate(field(card, MemberRecord::FineTes));
    return end.isValid() && today > end;
}

bool hasNoPartner(const char* card) {
    return stored(card, F::Armi).isEmpty(); // read trimmed
}

QString participantEntry(const char* card) {
    return field(card, MemberRecord::Tiratore) + QStringLiteral(" (cel. ") + field(card, MemberRecord::Cel) +
           QStringLiteral(")");
}

} // namespace MemberRows
