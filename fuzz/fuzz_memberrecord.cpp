// Any bytes as one member card: decoding never fails, every field read alone agrees with the
// whole card, and the card written back has the record's size.
#include "FuzzSupport.h"
#include "MemberRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bytes = bytes.leftJustified(MemberRecord::kSize, '\0', true);
    const TSchedaIscritto card = MemberRecord::decode(bytes);
    for (int f = 0; f < MemberRecord::kFieldCount; ++f) {
        const auto field = MemberRecord::Field(f);
        FuzzSupport::require(MemberRecord::readField(bytes.constData(), field) == card.value(field));
    }
    FuzzSupport::require(MemberRecord::encode(card).size() == MemberRecord::kSize);
    // Written back and read again, a card is stable.
    const QByteArray again = MemberRecord::encode(MemberRecord::decode(MemberRecord::encode(card)));
    FuzzSupport::require(again == MemberRecord::encode(card));
    return 0;
}
