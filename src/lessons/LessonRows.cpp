#include "LessonRows.h"

#include "LessonRecord.h"
#include "SummaryRows.h"

namespace LessonRows {

namespace {
enum Index { Tipo, Data, OraInizio, OraFine, Istruttore, Partecipanti, Totale, Location, Note, Confermata };
static_assert(LessonRecord::kFields[Tipo].member == &TSchedaLezione::Tipo &&
              LessonRecord::kFields[Istruttore].member == &TSchedaLezione::Istruttore &&
              LessonRecord::kFields[Confermata].member == &TSchedaLezione::Confermata);
QString field(const char* card, Index i) {
    return LessonRecord::readField(card, LessonRecord::kFields[i]);
}
QByteArrayView stored(const char* card, Index i) {
    return LessonRecord::fieldBytes(card, LessonRecord::kFields[i]);
}
} // namespace

bool mayLead(const char* card, QStringView key) {
    return SummaryRows::fittedMayLead(key, stored(card, Tipo), 34);
}

void appendRow(const char* card, QString& text) {
    SummaryRows::RowWriter put(text);
    put.fitted(stored(card, Tipo), 34);
    put.text(u"  Data: ");
    put.fitted(stored(card, Data), 10);
    put.text(u"  Ora inizio: ");
    put.fitted(stored(card, OraInizio), 5);
    put.text(u"  Ora fine: ");
    put.fitted(stored(card, OraFine), 5);
    put.text(u"  Istruttore: ");
    put.fitted(stored(card, Istruttore), 30);
    put.text(u"  Tot. presenti: ");
    put.trimmed(stored(card, Totale));
}

bool unconfirmed(const char* card) {
    return LessonRecord::confirmedFlag(field(card, Confermata)) == false;
}

} // namespace LessonRows
