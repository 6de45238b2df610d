/*
 * Derives the record layout at compile time from the field capacities: each field takes its
 * capacity plus one length byte, with no gaps. The static_asserts check the total size of 3189
 * bytes and two known offsets. encode, decode and the single-field readers all index through
 * kLayout.
 */
#include "MemberRecord.h"

#include "Cp1252.h"
#include "TextRules.h"

namespace {

constexpr std::array<int, MemberRecord::kFieldCount> kCapacities = {
    50, 1,  10, 50, 50, 120, 50, 10, 50,  16,  50,  120, 120, 120, 50,  30,
    30, 50, 50, 10, 10, 50,  50, 10, 250, 250, 250, 250, 250, 250, 250, 250,
};
constexpr std::array<const char*, MemberRecord::kFieldCount> kNames = {
    "Tiratore", "Sesso",   "DataNasc", "Cittadinanza", "LuogoNasc", "Indirizzo", "Citta",  "Cap",
    "Nazione",  "CodFisc", "Gruppo",   "Professione",  "Studio",    "Ente",      "Email",  "Tel",
    "Cel",      "Tessera", "Quota",    "InizioTes",    "FineTes",   "Armi",      "Porto",  "InizioPor",
    "FinePor",  "Note",    "File01",   "File02",       "File03",    "Desc01",    "Desc02", "Desc03",
};

constexpr std::array<MemberRecord::Layout, MemberRecord::kFieldCount> makeLayout() {
    std::array<MemberRecord::Layout, MemberRecord::kFieldCount> result{};
    int offset = 0;
    for (int i = 0; i < MemberRecord::kFieldCount; ++i) {
        result[i] = {kNames[i], offset, kCapacities[i]};
        // Example: Tiratore at offset 0 with capacity 50 puts Sesso at 51. Sesso's capacity of 1
        // then puts DataNasc at 53.
        offset += kCapacities[i] + 1;
    }
    return result;
}

constexpr auto kLayout = makeLayout();
static_assert(kLayout.back().offset + kLayout.back().capacity + 1 == MemberRecord::kSize);
static_assert(kLayout[MemberRecord::Quota].offset == 995 && kLayout[MemberRecord::Desc03].offset == 2938);

} // namespace

namespace MemberRecord {

const std::array<Layout, kFieldCount>& layout() {
    return kLayout;
}

QByteArray encode(const TSchedaIscritto& card) {
    // The buffer starts zero-filled, so the bytes after each text stay zero.
    QByteArray bytes(kSize, '\0');
    for (int i = 0; i < kFieldCount; ++i) {
        const QByteArray text =
            Cp1252::encode(TextRules::trimmed(card.value(Field(i)))).left(kLayout[i].capacity);
        char* field = bytes.data() + kLayout[i].offset;
        field[0] = char(text.size());
        std::copy(text.cbegin(), text.cend(), field + 1);
    }
    return bytes;
}

QByteArrayView storedBytes(const char* record, Field field) {
    const char* bytes = record + kLayout[field].offset;
    // The stored length is clamped to the capacity, so reading never goes into the next field.
    const int length = std::min<int>(static_cast<unsigned char>(bytes[0]), kLayout[field].capacity);
    return QByteArrayView(bytes + 1, length);
}

QByteArrayView trimmedBytes(const char* record, Field field) {
    return TextRules::trimmedBytes(storedBytes(record, field));
}

QString readField(const char* record, Field field) {
    const QByteArrayView bytes = trimmedBytes(record, field);
    return Cp1252::decode(bytes.data(), bytes.size());
}

TSchedaIscritto decode(const char* record) {
    TSchedaIscritto card;
    for (int i = 0; i < kFieldCount; ++i)
        card.setValue(Field(i), readField(record, Field(i)));
    return card;
}

TSchedaIscritto decode(const QByteArray& record) {
    // A longer buffer reads only its first kSize bytes.
    if (record.size() >= kSize)
        return decode(record.constData());
    QByteArray whole = record;
    whole.append(QByteArray(kSize - record.size(), '\0'));
    return decode(whole.constData());
}

} // namespace MemberRecord
