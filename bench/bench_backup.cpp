// Backing up and restoring a large school against the zip and unzip commands on the same folder
// in the same run, with the same choice per file kind (record files deflated, photos stored).
// peak_growth_MB is how far the process's peak memory rose above what it held before the
// backups: the same figure for ten times the folder means memory does not grow with it. Read the
// times as ratios within one run.
#include "Backup.h"
#include "BenchFiles.h"
#include "Clock.h"
#include "Presence.h"
#include "ProgramFolder.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>

namespace {

constexpr qint64 kPhotoBytes = 30000;

// `members` cards with names and notes, 10 courses of 1,000 lessons, and one photo (random
// bytes, as packed as a JPEG) for every tenth member.
QString school(qint64 members) {
    const QString dir = BenchFiles::memberFolder(members, [](qint64 i) {
        TSchedaIscritto card;
        card.setValue(MemberRecord::Tiratore, QStringLiteral("Rossi Maria %1").arg(i));
        card.setValue(MemberRecord::Indirizzo, QStringLiteral("Via Roma %1").arg(i % 300));
        card.setValue(MemberRecord::Cel, QStringLiteral("333 %1").arg(i));
        card.setValue(MemberRecord::Email, QStringLiteral("socio%1@esempio.it").arg(i));
        card.setValue(MemberRecord::FineTes, QStringLiteral("31/12/2027"));
        card.setValue(MemberRecord::Note, QStringLiteral("Allieva del corso %1. ").arg(i % 40).repeated(4));
        return card;
    });
    const QString photos = dir + QStringLiteral("Anagrafica/");
    if (QDir(photos).exists())
        return dir;
    QDir().mkpath(photos);
    QRandomGenerator random(7);
    QByteArray photo(kPhotoBytes, '\0');
    for (qint64 i = 0; i < members / 10; ++i) {
        random.fillRange(reinterpret_cast<quint32*>(photo.data()), photo.size() / 4);
        QFile file(photos + QStringLiteral("Scheda_Iscritto_%1.jpg").arg(i + 1));
        if (!file.open(QIODevice::WriteOnly))
            return {};
        file.write(photo);
    }
    for (int c = 0; c < 10; ++c) {
        QFile course(dir + QStringLiteral("Corso %1.gym").arg(c));
        if (!course.open(QIODevice::WriteOnly))
            return {};
        for (int i = 0; i < 1000; ++i) {
            TSchedaLezione lesson;
            lesson.Tipo = QStringLiteral("Lezione %1").arg(i);
            lesson.Partecipanti = QStringLiteral("Rossi Maria (cel. 3331234567)\r\n").repeated(20);
            course.write(LessonRecord::encode(lesson));
        }
    }
    return dir;
}

// The process's peak memory since the last reset (Linux: VmHWM, reset through clear_refs).
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

double peakMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

double residentMegabytes() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

QString scratch(const QString& name) {
    const QString dir = BenchFiles::folder().filePath(name);
    QDir(dir).removeRecursively();
    QDir().mkpath(dir);
    return dir;
}

QStringList dataNames() {
    QStringList names = QDir(ProgramFolder::path()).entryList({QStringLiteral("*.gym")}, QDir::Files);
    return names << QStringLiteral("Archivio_Iscritti.pro") << QStringLiteral("Anagrafica");
}

void BM_Backup(benchmark::State& state) {
    ProgramFolder::setPathForTesting(school(state.range(0)));
    const QString destination = scratch(QStringLiteral("copie"));
    int second = 0;
    const double before = residentMegabytes();
    resetPeak();
    for (auto _ : state) {
        Clock::setFixedForTesting(QDateTime(QDate(2026, 12, 12), QTime(10, 0, second++)));
        const QString made = Backup::create(destination);
        state.PauseTiming();
        QFile::remove(made);
        state.ResumeTiming();
    }
    state.counters["peak_growth_MB"] = peakMegabytes() - before;
    ProgramFolder::setPathForTesting({});
}

void BM_ZipCommand(benchmark::State& state) {
    const QString dir = school(state.range(0));
    ProgramFolder::setPathForTesting(dir);
    const QString out = scratch(QStringLiteral("zipcmd")) + QStringLiteral("/copia.zip");
    for (auto _ : state) {
        QProcess zip;
        zip.setWorkingDirectory(dir);
        zip.start(QStringLiteral("zip"), QStringList{QStringLiteral("-r"), QStringLiteral("-q"),
                                                     QStringLiteral("-n"), QStringLiteral(".jpg"), out} +
                                             dataNames());
        if (!zip.waitForFinished(-1) || zip.exitCode() != 0)
            state.SkipWithError("zip failed (Debian package zip)");
        state.PauseTiming();
        QFile::remove(out);
        state.ResumeTiming();
    }
    ProgramFolder::setPathForTesting({});
}

// A backup of the school, made once for the restores.
QString schoolBackup(qint64 members) {
    ProgramFolder::setPathForTesting(school(members));
    const QString made = BenchFiles::folder().filePath(QStringLiteral("copia_%1.zip").arg(members));
    if (!QFile::exists(made)) {
        Clock::setFixedForTesting(QDateTime(QDate(2026, 12, 1), QTime(9, 0)));
        QFile::rename(Backup::create(scratch(QStringLiteral("fatta"))), made);
    }
    return made;
}

// Into an empty program folder: the state backed up first is empty, so this is the checks and
// the unpacking.
void BM_Restore(benchmark::State& state) {
    const QString zip = schoolBackup(state.range(0));
    int second = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Presence::leaveForTesting();
        ProgramFolder::setPathForTesting(scratch(QStringLiteral("ripristino")) + u'/');
        Clock::setFixedForTesting(QDateTime(QDate(2026, 12, 12), QTime(11, 0, second++)));
        state.ResumeTiming();
        Backup::restore(zip, scratch(QStringLiteral("prima")));
    }
    Presence::leaveForTesting();
    ProgramFolder::setPathForTesting({});
}

void BM_UnzipCommand(benchmark::State& state) {
    const QString zip = schoolBackup(state.range(0));
    ProgramFolder::setPathForTesting({});
    for (auto _ : state) {
        state.PauseTiming();
        const QString out = scratch(QStringLiteral("unzipcmd"));
        state.ResumeTiming();
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"),
                    {QStringLiteral("-q"), QStringLiteral("-o"), zip, QStringLiteral("-d"), out});
        if (!unzip.waitForFinished(-1) || unzip.exitCode() != 0)
            state.SkipWithError("unzip failed (Debian package unzip)");
    }
}

BENCHMARK(BM_Backup)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ZipCommand)->Arg(10000)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Restore)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_UnzipCommand)->Arg(100000)->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace

VELVANTA_BENCHMARK_GUI_MAIN()
