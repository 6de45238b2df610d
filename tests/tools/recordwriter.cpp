// A second program writing into the same files as the tests: appends and updates cards through
// the program's own archive code and reports each one on standard output once it has returned,
// that is once it is confirmed to the user.
//
//   recordwriter members|course <folder> <writer id> <appends> <updates> <seeded cards> [unlocked]
//
// Every sixth operation is an update of seeded card (k mod seeded) + 1, the others are appends.
// Output lines: "A <n> <position>" and "U <k> <position>".
//
//   recordwriter certificates <folder> <writer id> <dates>
//
// Stores the certificate dates of members id * 1000 + n (n from 0) in the school database, one
// action each, the date being 1 January 2027 plus n days. Output lines: "C <n>".

#include "CourseFile.h"
#include "MemberArchive.h"
#include "ProgramFolder.h"
#include "SchoolDatabase.h"
#include "WriterCards.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() == 5 && args[1] == QLatin1String("certificates")) {
        ProgramFolder::setPathForTesting(args[2]);
        const int id = args[3].toInt();
        try {
            for (int n = 0; n < args[4].toInt(); ++n) {
                SchoolDatabase().setCertificateExpiry(id * 1000 + n, QDate(2027, 1, 1).addDays(n));
                std::printf("C %d\n", n);
                std::fflush(stdout);
            }
        } catch (const SchoolDatabaseError& e) {
            std::fprintf(stderr, "%s\n", e.what());
            return 1;
        }
        return 0;
    }
    if (args.size() < 7) {
        std::fprintf(stderr, "usage: recordwriter members|course folder id appends updates seeded\n");
        return 2;
    }
    const bool members = args[1] == QLatin1String("members");
    const QString folder = args[2];
    const int id = args[3].toInt();
    const int appends = args[4].toInt();
    const int updates = args[5].toInt();
    const int seeded = args[6].toInt();
    if (args.size() > 7 && args[7] == QLatin1String("unlocked"))
        RecordFile::setLockingForTesting(false);
    ProgramFolder::setPathForTesting(folder);

    int appended = 0, updated = 0;
    try {
        for (int op = 0; appended < appends || updated < updates; ++op) {
            const bool update = updated < updates && (op % 6 == 5 || appended >= appends);
            // Each action opens the file anew, as every user action of the program does.
            if (update) {
                const qint64 position = updated % seeded + 1;
                if (members)
                    MemberArchive().update(position, WriterCards::member(id, 'U', updated));
                else
                    CourseFile(WriterCards::coursePath(folder))
                        .update(position, WriterCards::lesson(id, 'U', updated));
                std::printf("U %d %lld\n", updated++, position);
            } else {
                const qint64 position = members
                                            ? MemberArchive().append(WriterCards::member(id, 'A', appended))
                                            : CourseFile(WriterCards::coursePath(folder))
                                                  .append(WriterCards::lesson(id, 'A', appended));
                std::printf("A %d %lld\n", appended++, position);
            }
            std::fflush(stdout);
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    return 0;
}
