// Anonymising one member of a large school against a plain block read of the same files in the
// same run: 100,000 members and 50 courses of 1,000 lessons, the member booked on a lesson in
// fifty. Read the figures as ratios within one run.
#include "BenchFiles.h"
#include "MemberPrivacy.h"
#include "ProgramFolder.h"

#include <QDir>

namespace {

constexpr qint64 kMembers = 100000;
constexpr int kCourses = 50;
constexpr int kLessons = 1000;
constexpr qint64 kMember = 4242;

QString entryOf(qint64 i) {
    return QStringLiteral("Rossi Maria %1 (cel. 333 %1)").arg(i);
}

QString school() {
    const QString dir = BenchFiles::memberFolder(kMembers, [](qint64 i) {
        TSchedaIscritto card;
        card.setValue(MemberRecord::Tiratore, QStringLiteral("Rossi Maria %1").arg(i + 1));
        card.setValue(MemberRecord::Cel, QStringLiteral("333 %1").arg(i + 1));
        card.setValue(MemberRecord::Note, QString(200, u'n'));
        return card;
    });
    for (int c = 0; c < kCourses; ++c) {
        const QString path = dir + QStringLiteral("Corso %1.gym").arg(c);
        if (QFile::exists(path))
            continue;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return {};
        for (int i = 0; i < kLessons; ++i) {
            QStringList participants;
            for (int p = 0; p < 20; ++p)
                participants << entryOf((qint64(c) * 7919 + i * 31 + p * 997) % kMembers + 1);
            if (i % kLessons == c) // one lesson of each course has the member
                participants[5] = entryOf(kMember);
            TSchedaLezione lesson;
            lesson.Tipo = QStringLiteral("Lezione %1").arg(i);
            lesson.Partecipanti = participants.join(QStringLiteral("\r\n"));
            file.write(LessonRecord::encode(lesson));
        }
    }
    return dir;
}

void BM_PlainRead(benchmark::State& state) {
    const QString dir = school();
    QStringList files = QDir(dir).entryList({QStringLiteral("*.gym")}, QDir::Files);
    files << MemberArchive::fileName();
    for (auto _ : state)
        for (const QString& name : files)
            benchmark::DoNotOptimize(BenchFiles::plainRead(dir + name));
}

// Each iteration forgets the member afresh: the files are put back (outside the timing) first.
void BM_Anonymise(benchmark::State& state) {
    const QString dir = school();
    const QString copy = BenchFiles::folder().filePath(QStringLiteral("anonimizza")) + u'/';
    ProgramFolder::setPathForTesting(copy);
    for (auto _ : state) {
        state.PauseTiming();
        QDir(copy).removeRecursively();
        QDir().mkpath(copy);
        for (const QString& name : QDir(dir).entryList(QDir::Files))
            QFile::copy(dir + name, copy + name);
        state.ResumeTiming();
        const QStringList notDone = MemberPrivacy::anonymise(kMember);
        if (!notDone.isEmpty())
            state.SkipWithError("not all done");
    }
    ProgramFolder::setPathForTesting({});
}

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Anonymise)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace

VELVANTA_BENCHMARK_GUI_MAIN()
