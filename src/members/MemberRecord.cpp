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
        offset += kCapacities[i] + 1;
    }
    return result;
}

constexpr auto kLayout = makeLayout();
static_assert(kLayout.back().offset + kLayout.back().capacity + 1 == MemberRecord::kSize);
static_assert(kLayout[MemberRecord::Quota].offset == 995 && kLayout[MemberRecord::Desc03].offset == 2938);

} // namespace

const std::array<MemberRecord::Layout, MemberRecord::kFieldCount>& MemberRecord::layout() {
    return kLayout;
}

QByteArray MemberRecord::toBytes() const {
    QByteArray bytes(kSize, '\0');
    for (int i = 0; i < kFieldCount; ++i) {
        const QByteArray text = Cp1252::encode(TextRules::trimmed(m_values[i])).left(kLayout[i].capacity);
        char* field = bytes.data() + kLayout[i].offset;
        field[0] = char(text.size());
        std::copy(text.cbegin(), text.cend(), field + 1);
    }
    return bytes;
}

QByteArrayView MemberRecord::storedText(const char* data, Field field) {
    const char* bytes = data + kLayout[field].offset;
    const int length = std::min<int>(static_cast<unsigned char>(bytes[0]), kLayout[field].capacity);
    return QByteArrayView(bytes + 1, length);
}

QByteArrayView MemberRecord::fieldBytes(const char* data, Field field) {
    return TextRules::trimmedBytes(storedText(data, field));
}

QString MemberRecord::readField(const char* data, Field field) {
    const QByteArrayView bytes = fieldBytes(data, field);
    return Cp1252::decode(bytes.data(), bytes.size());
}

MemberRecord MemberRecord::fromBytes(const char* data) {
    MemberRecord record;
    for (int i = 0; i < kFieldCount; ++i)
        record.m_values[i] = readField(data, Field(i));
    return record;
}

MemberRecord MemberRecord::fromBytes(const QByteArray& bytes) {
    if (bytes.size() >= kSize)
        return fromBytes(bytes.constData());
    QByteArray whole = bytes; // a short buffer reads as if zero-filled, never past its end
    whole.append(QByteArray(kSize - bytes.size(), '\0'));
    return fromBytes(whole.constData());
}
