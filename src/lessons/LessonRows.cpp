/*
 * Reads the fields of a lesson row straight from a raw card's stored bytes, without decoding the
 * whole card.
 */
#include "LessonRows.h"

#include "LessonRecord.h"
#include "SummaryRows.h"

namespace LessonRows {

using namespace LessonRecord;

bool mayLead(const char* card, QStringView key) {
    // Uses the same width of 34 as the type column that appendRow writes, so the check agrees with
    // the row.
    return SummaryRows::fittedMayLead(key, storedBytes(card, Tipo), 34);
}

void appendRow(const char* card, QString& text) {
    SummaryRows::RowWriter put(text);
    put.fitted(storedBytes(card, Tipo), 34);
    put.text(u"  Data: ");
    put.fitted(storedBytes(card, Data), 10);
    put.text(u"  Ora inizio: ");
    put.fitted(storedBytes(card, OraInizio), 5);
    put.text(u"  Ora fine: ");
    put.fitted(storedBytes(card, OraFine), 5);
    put.text(u"  Istruttore: ");
    put.fitted(storedBytes(card, Istruttore), 30);
    put.text(u"  Tot. presenti: ");
    put.trimmed(storedBytes(card, Totale));
}

bool unconfirmed(const char* card) {
    // An unrecognised flag gives no value, which compares unequal to false.
    return confirmedFlag(readField(card, Confermata)) == false;
}

} // namespace LessonRows
