#include "LessonRows.h"

#include "LessonRecord.h"
#include "SummaryRows.h"
#include "TextRules.h"

namespace LessonRows {

namespace {
enum Index { Tipo, Data, OraInizio, OraFine, Istruttore, Partecipanti, Totale, Location, Note, Confermata };
static_assert(LessonRecord::kFields[Tipo].member == &TSchedaLezione::Tipo &&
              LessonRecord::kFields[Istruttore].member == &TSchedaLezione::Istruttore &&
              LessonRecord::kFields[Confermata].member == &TSchedaLezione::Confermata);
QString field(const char* card, Index i) {
    return LessonRecord::readField(card, LessonRecord::kFields[i]);
}
QString fitted(const char* card, Index i, int width) {
    return SummaryRows::fitted(field(card, i), width);
}
} // namespace

QString row(const char* card) {
    return fitted(card, Tipo, 34) + QStringLiteral("  Data: ") + fitted(card, Data, 10) +
           QStringLiteral("  Ora inizio: ") + fitted(card, OraInizio, 5) + QStringLiteral("  Ora fine: ") +
           fitted(card, OraFine, 5) + QStringLiteral("  Istruttore: ") + fitted(card, Istruttore, 30) +
           QStringLiteral("  Tot. presenti: ") + TextRules::trimmed(field(card, Totale));
}

bool unconfirmed(const char* card) {
    return LessonRecord::confirmedFlag(field(card, Confermata)) == false;
}

} // namespace LessonRows
