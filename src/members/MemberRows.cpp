#include "MemberRows.h"

#include "Formats.h"
#include "MemberRecord.h"
#include "SummaryRows.h"

namespace MemberRows {

using F = MemberRecord;

void appendResult(const char* card, QString& row) {
    SummaryRows::RowWriter put(row);
    put.fitted(F::fieldBytes(card, F::Tiratore), 30);
    put.text(u"  Tel. ");
    put.fitted(F::fieldBytes(card, F::Tel), 16);
    put.text(u"  Cel. ");
    put.fitted(F::fieldBytes(card, F::Cel), 16);
    put.text(u"  Tessera n. ");
    put.fitted(F::fieldBytes(card, F::Tessera), 24);
    put.text(u"  Scad. ");
    put.fitted(F::fieldBytes(card, F::FineTes), 10);
    put.text(u"  Quota: € ");
    put.trimmed(F::fieldBytes(card, F::Quota));
}

void appendWithoutPartner(const char* card, QString& row) {
    SummaryRows::RowWriter put(row);
    put.fitted(F::fieldBytes(card, F::Tiratore), 30);
    put.text(u"  Cel. ");
    put.fitted(F::fieldBytes(card, F::Cel), 16);
    put.text(u"  Livello: ");
    put.fitted(F::fieldBytes(card, F::Ente), 22);
    put.text(u"  Corsi: ");
    put.trimmed(F::fieldBytes(card, F::Studio));
}

bool mayLead(const char* card, QStringView key) {
    return SummaryRows::fittedMayLead(key, F::fieldBytes(card, F::Tiratore), 30);
}

bool expired(const char* card, const QDate& today) {
    const QDate end = Formats::parseDate(F::readField(card, F::FineTes));
    return end.isValid() && today > end;
}

bool hasNoPartner(const char* card) {
    return F::fieldBytes(card, F::Armi).isEmpty(); // read trimmed
}

QString participantEntry(const char* card) {
    return F::readField(card, F::Tiratore) + QStringLiteral(" (cel. ") + F::readField(card, F::Cel) +
           QStringLiteral(")");
}

} // namespace MemberRows
