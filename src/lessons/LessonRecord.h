#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

// One lesson card as the course files hold it: ten 8-bit text fields, each the text followed by a
// zero byte, 5897 bytes in all with no gaps. Inside the program the fields are plain texts, exactly
// as stored (untrimmed); Partecipanti keeps its stored CR LF line breaks.
struct TSchedaLezione {
    QString Tipo;
    QString Data;
    QString OraInizio;
    QString OraFine;
    QString Istruttore;
    QString Partecipanti;
    QString Totale;
    QString Location;
    QString Note;
    QString Confermata;
};

namespace LessonRecord {

constexpr int kSize = 5897;

struct Field {
    const char* name;
    int offset;
    int size; // bytes, the terminating zero included
    QString TSchedaLezione::*member;
};

inline constexpr std::array<Field, 10> kFields{{
    {"Tipo", 0, 121, &TSchedaLezione::Tipo},
    {"Data", 121, 11, &TSchedaLezione::Data},
    {"OraInizio", 132, 6, &TSchedaLezione::OraInizio},
    {"OraFine", 138, 6, &TSchedaLezione::OraFine},
    {"Istruttore", 144, 121, &TSchedaLezione::Istruttore},
    {"Partecipanti", 265, 5001, &TSchedaLezione::Partecipanti},
    {"Totale", 5266, 6, &TSchedaLezione::Totale},
    {"Location", 5272, 121, &TSchedaLezione::Location},
    {"Note", 5393, 501, &TSchedaLezione::Note},
    {"Confermata", 5894, 3, &TSchedaLezione::Confermata},
}};

// The fields by their place in kFields, for scans that name the fields they read.
enum Index : std::size_t {
    Tipo,
    Data,
    OraInizio,
    OraFine,
    Istruttore,
    Partecipanti,
    Totale,
    Location,
    Note,
    Confermata
};
static_assert(kFields[Tipo].member == &TSchedaLezione::Tipo &&
              kFields[Data].member == &TSchedaLezione::Data &&
              kFields[OraInizio].member == &TSchedaLezione::OraInizio &&
              kFields[OraFine].member == &TSchedaLezione::OraFine &&
              kFields[Istruttore].member == &TSchedaLezione::Istruttore &&
              kFields[Partecipanti].member == &TSchedaLezione::Partecipanti &&
              kFields[Totale].member == &TSchedaLezione::Totale &&
              kFields[Location].member == &TSchedaLezione::Location &&
              kFields[Note].member == &TSchedaLezione::Note &&
              kFields[Confermata].member == &TSchedaLezione::Confermata);

// Each text in Windows-1252, cut to its field's size less one, then zeros to the field's end.
QByteArray encode(const TSchedaLezione& card);
// `bytes` holds kSize bytes. A field's value ends at its first zero byte; a field without one is
// read whole.
TSchedaLezione decode(const char* bytes);
inline TSchedaLezione decode(const QByteArray& bytes) {
    return decode(bytes.constData());
}
// One field of a card of kSize bytes as decode() reads it (as stored, untrimmed), for scans that
// look at a few fields of every card.
QString readField(const char* bytes, const Field& field);
// The bytes of one field as stored, up to its zero byte, undecoded.
QByteArrayView storedBytes(const char* bytes, const Field& field);
inline QString readField(const char* bytes, Index field) {
    return readField(bytes, kFields[field]);
}
inline QByteArrayView storedBytes(const char* bytes, Index field) {
    return storedBytes(bytes, kFields[field]);
}

// The confirmation flag: "Sì" for a ticked box, "No" otherwise. Reading it back, the trimmed value
// "Sì" means ticked, "No" not ticked, and anything else (only other software writes it) no answer.
QString confirmedText(bool confirmed);
std::optional<bool> confirmedFlag(const QString& value);

// The participants as lines. Stored text breaks a line at CR LF, and also at a lone CR or LF as
// other software may have written; the lines are stored joined with CR LF.
QStringList participantLines(const QString& stored);
QString storedParticipants(const QStringList& lines);

} // namespace LessonRecord
