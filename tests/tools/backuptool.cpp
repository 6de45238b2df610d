// A second program working on the same folder as the tests, through the program's own backup
// code, so that the tests can run it beside them and kill it at any moment.
//
//   backuptool present <folder>                  takes its place in the folder, prints "P" (or
//                                                "R" and exits 1 when a restore holds it), waits
//   backuptool create <folder> <destination>     makes one backup, prints its path
//   backuptool restore <folder> <zip> <destination>
//                                                restores, prints "D" when done
//   backuptool recover <folder>                  what the next start does, prints its message
//   backuptool register <folder> <course> <lesson> present|absent <times>
//                                                saves the lesson's attendance register that many
//                                                times, every participant present or absent

#include "Attendance.h"
#include "Backup.h"
#include "CourseFile.h"
#include "Presence.h"
#include "ProgramFolder.h"

#include <QCoreApplication>
#include <QThread>

#include <cstdio>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: backuptool present|create|restore|recover folder ...\n");
        return 2;
    }
    ProgramFolder::setPathForTesting(args[2]);
    const QString& mode = args[1];
    try {
        if (mode == QLatin1String("present")) {
            const bool in = Presence::enter();
            std::printf(in ? "P\n" : "R\n");
            std::fflush(stdout);
            if (!in)
                return 1;
            for (;;)
                QThread::sleep(1);
        }
        if (mode == QLatin1String("create") && args.size() == 4) {
            Presence::enter();
            std::printf("%s\n", qPrintable(Backup::create(args[3])));
            return 0;
        }
        if (mode == QLatin1String("restore") && args.size() == 5) {
            Presence::enter();
            Backup::restore(args[3], args[4]);
            std::printf("D\n");
            return 0;
        }
        if (mode == QLatin1String("register") && args.size() == 7) {
            const TSchedaLezione card = CourseFile(ProgramFolder::file(args[3])).read(args[4].toLongLong());
            Attendance::Register reg = Attendance::read(args[3], args[4].toLongLong(), card);
            for (Attendance::Row& row : reg.rows)
                row.present = args[5] == QLatin1String("present");
            for (int i = 0; i < args[6].toInt(); ++i)
                Attendance::save(reg);
            std::printf("D\n");
            return 0;
        }
        if (mode == QLatin1String("recover")) {
            Presence::enter();
            std::printf("%s\n", qPrintable(Backup::recover()));
            return 0;
        }
    } catch (const BackupError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.reason()));
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    std::fprintf(stderr, "unknown mode\n");
    return 2;
}
