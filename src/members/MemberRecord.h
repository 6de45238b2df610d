#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <array>

// One member card as the archive file Archivio_Iscritti.pro holds it: 32 length-prefixed
// Windows-1252 text fields packed without gaps, 3189 bytes. Every field is a length byte L
// followed by its capacity N of bytes, the first L being the text. The field names are those of
// the editor controls that fill them, which do not always say what they hold (Gruppo is the
// weight, Professione the height, Studio the courses, Ente the level, Armi / Porto / InizioPor /
// FinePor the dance partner).
namespace MemberRecord {

enum Field {
    Tiratore,
    Sesso,
    DataNasc,
    Cittadinanza,
    LuogoNasc,
    Indirizzo,
    Citta,
    Cap,
    Nazione,
    CodFisc,
    Gruppo,
    Professione,
    Studio,
    Ente,
    Email,
    Tel,
    Cel,
    Tessera,
    Quota,
    InizioTes,
    FineTes,
    Armi,
    Porto,
    InizioPor,
    FinePor,
    Note,
    File01,
    File02,
    File03,
    Desc01,
    Desc02,
    Desc03,
};
constexpr int kFieldCount = 32;
constexpr int kSize = 3189;

struct Layout {
    const char* name; // the record field name, also the editor control name without "txt"/"lbl"
    int offset;       // of the length byte, from the start of the record
    int capacity;     // N: bytes of text the field holds
};
const std::array<Layout, kFieldCount>& layout();
inline const Layout& layout(Field field) {
    return layout()[field];
}

} // namespace MemberRecord

// The card inside the program: its 32 texts, trimmed as the archive gives them back.
class TSchedaIscritto {
public:
    QString value(MemberRecord::Field field) const { return m_values[field]; }
    void setValue(MemberRecord::Field field, const QString& text) { m_values[field] = text; }

    bool operator==(const TSchedaIscritto&) const = default;

private:
    std::array<QString, MemberRecord::kFieldCount> m_values;
};

namespace MemberRecord {

// Each field trimmed, converted to Windows-1252 ('?' for what the code page lacks) and cut to its
// capacity; the bytes after the text are zero.
QByteArray encode(const TSchedaIscritto& card);
// Reads kSize bytes. Each text is trimmed; a length byte above the capacity, which only a damaged
// file holds, reads the whole capacity.
TSchedaIscritto decode(const char* record);
// A short buffer reads as if zero-filled, never past its end.
TSchedaIscritto decode(const QByteArray& record);
// One field of a record of kSize bytes as decode() reads it (trimmed), for scans that look at a
// few fields of every card.
QString readField(const char* record, Field field);
// The bytes of one field as stored, undecoded, for readers that decode many values in one go.
QByteArrayView storedBytes(const char* record, Field field);
// The same bytes trimmed, as decode() would read them.
QByteArrayView trimmedBytes(const char* record, Field field);

} // namespace MemberRecord
