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
void fit(QString& row, const char* card, Index i, int width) {
    SummaryRows::appendFitted(row, LessonRecord::fieldBytes(card, LessonRecord::kFields[i]), width);
}
} // namespace

bool mayLead(const char* card, QStringView key) {
    return SummaryRows::fittedMayLead(key, LessonRecord::fieldBytes(card, LessonRecord::kFields[Tipo]), 34);
}

QString row(const char* card) {
    QString text;
    text.reserve(160);
    appendRow(card, text);
    return text;
}

void appendRow(const char* card, QString& text) {
    fit(text, card, Tipo, 34);
    text += u"  Data: ";
    fit(text, card, Data, 10);
    text += u"  Ora inizio: ";
    fit(text, card, OraInizio, 5);
    text += u"  Ora fine: ";
    fit(text, card, OraFine, 5);
    text += u"  Istruttore: ";
    fit(text, card, Istruttore, 30);
    text += u"  Tot. presenti: ";
    SummaryRows::appendTrimmed(text, LessonRecord::fieldBytes(card, LessonRecord::kFields[Totale]));
}

bool unconfirmed(const char* card) {
    return LessonRecord::confirmedFlag(field(card, Confermata)) == false;
}

} // namespace LessonRows
