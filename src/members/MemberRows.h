#pragma once

#include <QDate>
#include <QString>

class TSchedaIscritto;

// How the member list screens see a raw card of Archivio_Iscritti.pro (MemberRecord::kSize
// bytes): the rows they list, which cards the summaries select, and the participant entry the
// member search hands to a lesson.
namespace MemberRows {

// Name, telephones, card number, expiry and fee: the rows of the member search and of the
// expired cards summary.
void appendResult(const char* card, QString& row);
// Name, mobile, level and courses: the rows of the members without partner.
void appendWithoutPartner(const char* card, QString& row);

// The card's expiry date lies before today. A card whose expiry is empty or not a date is not
// expired: it cannot be told, and it must not hide the cards after it.
bool expired(const char* card, const QDate& today);
bool hasNoPartner(const char* card);

// Whether the card's row (either layout: both begin with the name) can be `key`, a trimmed row.
bool mayLead(const char* card, QStringView key);

// "<name> (cel. <mobile>)", as a lesson lists its participants.
QString participantEntry(const char* card);
QString participantEntry(const TSchedaIscritto& card);

// The name an anonymised card keeps, "Socio anonimizzato n. <position>", and whether a card is
// one: such a card is no member any more, for the summaries and participant picking.
QString anonymisedName(qint64 position);
bool anonymised(const char* card);

} // namespace MemberRows
