// Any file as the member archive and as a course file, truncated and odd-sized ones included:
// the scan visits exactly the whole records, in order, and reading each one by position agrees.
#include "CourseFile.h"
#include "FuzzSupport.h"
#include "MemberArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzSupport::writeFile(MemberArchive::fileName(), data, size);
    {
        MemberArchive archive;
        qint64 visited = 0;
        archive.scan([&](qint64 position, const TSchedaIscritto& card) {
            FuzzSupport::require(position == ++visited);
            FuzzSupport::require(MemberRecord::encode(archive.read(position)) == MemberRecord::encode(card));
            return true;
        });
        FuzzSupport::require(visited == qint64(size) / MemberRecord::kSize);
        FuzzSupport::require(archive.count() == visited);
    }
    FuzzSupport::writeFile(QStringLiteral("Prova.gym"), data, size);
    {
        CourseFile course(FuzzSupport::folder() + QStringLiteral("Prova.gym"));
        qint64 visited = 0;
        course.scan([&](qint64 position, const TSchedaLezione&) {
            FuzzSupport::require(position == ++visited);
            return true;
        });
        FuzzSupport::require(visited == qint64(size) / LessonRecord::kSize);
    }
    return 0;
}
