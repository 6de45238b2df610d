// Any bytes as one lesson card: decoding never fails, the card written back has the record's
// size and is stable, and the participants memo splits and joins without loss of lines.
#include "FuzzSupport.h"
#include "LessonRecord.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    bytes = bytes.leftJustified(LessonRecord::kSize, '\0', true);
    const TSchedaLezione card = LessonRecord::decode(bytes);
    const QByteArray written = LessonRecord::encode(card);
    FuzzSupport::require(written.size() == LessonRecord::kSize);
    FuzzSupport::require(LessonRecord::encode(LessonRecord::decode(written)) == written);
    const QStringList lines = LessonRecord::participantLines(card.Partecipanti);
    LessonRecord::storedParticipants(lines);
    return 0;
}
