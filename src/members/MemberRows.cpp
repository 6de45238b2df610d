/*
 * Builds fixed-column text rows and checks conditions straight from the raw record bytes, without
 * decoding the whole card. RowWriter fits the name, phones and card fields to fixed widths, and
 * only the last field of each row is left unfitted. An anonymised card is recognised by the name
 * prefix that anonymisedName writes together with an empty mobile number.
 */
#include "MemberRows.h"

#include "Formats.h"
#include "MemberRecord.h"
#include "SummaryRows.h"

namespace MemberRows {

namespace F = MemberRecord;

void appendResult(const char* card, QString& row) {
    SummaryRows::RowWriter put(row);
    put.fitted(F::trimmedBytes(card, F::Tiratore), 30);
    put.text(u"  Tel. ");
    put.fitted(F::trimmedBytes(card, F::Tel), 16);
    put.text(u"  Cel. ");
    put.fitted(F::trimmedBytes(card, F::Cel), 16);
    put.text(u"  Tessera n. ");
    put.fitted(F::trimmedBytes(card, F::Tessera), 24);
    put.text(u"  Scad. ");
    put.fitted(F::trimmedBytes(card, F::FineTes), 10);
    put.text(u"  Quota: € ");
    put.trimmed(F::trimmedBytes(card, F::Quota));
}

void appendWithoutPartner(const char* card, QString& row) {
    SummaryRows::RowWriter put(row);
    put.fitted(F::trimmedBytes(card, F::Tiratore), 30);
    put.text(u"  Cel. ");
    put.fitted(F::trimmedBytes(card, F::Cel), 16);
    put.text(u"  Livello: ");
    put.fitted(F::trimmedBytes(card, F::Ente), 22);
    put.text(u"  Corsi: ");
    put.trimmed(F::trimmedBytes(card, F::Studio));
}

bool mayLead(const char* card, QStringView key) {
    // The name is judged as the 30-character fitted name column shows it.
    return SummaryRows::fittedMayLead(key, F::trimmedBytes(card, F::Tiratore), 30);
}

bool expired(const char* card, const QDate& today) {
    const QDate end = Formats::parseDate(F::readField(card, F::FineTes));
    // An empty or unreadable end date never counts as expired. The end date itself is not yet
    // expired; only later days are.
    return end.isValid() && today > end;
}

bool hasNoPartner(const char* card) {
    // Anonymised cards are left out even though their partner field is empty.
    return F::trimmedBytes(card, F::Armi).isEmpty() && !anonymised(card);
}

namespace {
QString entryOf(const QString& name, const QString& mobile) {
    return name + QStringLiteral(" (cel. ") + mobile + QStringLiteral(")");
}
} // namespace

QString participantEntry(const char* card) {
    return entryOf(F::readField(card, F::Tiratore), F::readField(card, F::Cel));
}

QString participantEntry(const TSchedaIscritto& card) {
    return entryOf(card.value(F::Tiratore), card.value(F::Cel));
}

QString anonymisedName(qint64 position) {
    return QStringLiteral("Socio anonimizzato n. %1").arg(position);
}

bool anonymised(const char* card) {
    // The prefix matches anonymisedName's text; for example, position 7 gives "Socio anonimizzato
    // n. 7".
    static const QByteArray prefix = QByteArrayLiteral("Socio anonimizzato n. ");
    return F::trimmedBytes(card, F::Tiratore).startsWith(prefix) && F::trimmedBytes(card, F::Cel).isEmpty();
}

} // namespace MemberRows
