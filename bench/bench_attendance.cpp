// The attendance statistics of one course of 1,000 lessons with 40 participants each (40,000
// ticks) against a plain block read of the course file and a member archive of 10,000 cards in
// the same run, and the register of one lesson opening. Read the figures as ratios within one run.
#include "Attendance.h"
#include "BenchFiles.h"
#include "ProgramFolder.h"
#include "SchoolDatabase.h"

#include <QDir>

namespace {

// The 10,000 cards are numbered 1 to 10,000 in their names and mobile numbers, so participant
// lines can name them.
constexpr qint64 kMembers = 10000;
constexpr int kLessons = 1000;
constexpr int kPerLesson = 40;
const QString kCourse = QStringLiteral("Corso.gym");

// The line is meant to name card k, which is the card at index k - 1. For example, entryOf(212)
// gives "Rossi Maria 212 (cel. 333 212)".
QString entryOf(qint64 i) {
    return QStringLiteral("Rossi Maria %1 (cel. 333 %1)").arg(i);
}

// Dates repeat every 365 days from 01/01/2026: i = 400 gives 400 % 365 = 35, so 05/02/2026. Within
// a lesson, participants differ by multiples of 211 up to 39 × 211 = 8229 < 10000, so the 40 are
// always distinct. For i = 0, p = 1 this gives (0 + 211) % 10000 + 1 = 212.
TSchedaLezione lessonAt(int i) {
    TSchedaLezione lesson;
    lesson.Tipo = QStringLiteral("Lezione %1").arg(i);
    lesson.Data = QDate(2026, 1, 1).addDays(i % 365).toString(QStringLiteral("dd/MM/yyyy"));
    QStringList participants;
    for (int p = 0; p < kPerLesson; ++p)
        participants << entryOf((i * 37 + p * 211) % kMembers + 1);
    lesson.Partecipanti = participants.join(QStringLiteral("\r\n"));
    return lesson;
}

// The course file and the attendance of every lesson are written only once. A course file that
// already exists is taken to mean the registers are there too.
QString school() {
    const QString dir = BenchFiles::memberFolder(kMembers, [](qint64 i) {
        TSchedaIscritto card;
        card.setValue(MemberRecord::Tiratore, QStringLiteral("Rossi Maria %1").arg(i + 1));
        card.setValue(MemberRecord::Cel, QStringLiteral("333 %1").arg(i + 1));
        card.setValue(MemberRecord::Sesso, i % 2 ? QStringLiteral("M") : QStringLiteral("F"));
        card.setValue(MemberRecord::FineTes, QStringLiteral("31/12/2027"));
        return card;
    });
    if (QFile::exists(dir + kCourse))
        return dir;
    QFile file(dir + kCourse);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    // The path is set before the database is constructed and cleared once the loop ends.
    ProgramFolder::setPathForTesting(dir);
    SchoolDatabase db;
    for (int i = 0; i < kLessons; ++i) {
        const TSchedaLezione lesson = lessonAt(i);
        file.write(LessonRecord::encode(lesson));
        QList<std::pair<QString, bool>> ticks;
        for (const QString& line : LessonRecord::participantLines(lesson.Partecipanti))
            ticks.append({line, (i + line.size()) % 3 != 0});
        // Lessons are numbered from 1, so lessonAt(i) is lesson i + 1. BM_Register relies on this
        // when it reads lesson 501 for lessonAt(500).
        db.setAttendance(kCourse, i + 1, ticks);
    }
    ProgramFolder::setPathForTesting({});
    return dir;
}

// This reads the two files the statistics read, the course and the member archive, as the
// yardstick.
void BM_PlainRead(benchmark::State& state) {
    const QString dir = school();
    for (auto _ : state) {
        benchmark::DoNotOptimize(BenchFiles::plainRead(dir + kCourse));
        benchmark::DoNotOptimize(BenchFiles::plainRead(dir + MemberArchive::fileName()));
    }
}

void BM_Statistics(benchmark::State& state) {
    ProgramFolder::setPathForTesting(school());
    for (auto _ : state)
        benchmark::DoNotOptimize(Attendance::statistics({kCourse}, QDate(2026, 12, 31), 3));
    ProgramFolder::setPathForTesting({});
}

void BM_Register(benchmark::State& state) {
    ProgramFolder::setPathForTesting(school());
    // Lesson 501 is the one written from lessonAt(500), so the register and the lesson card match.
    const TSchedaLezione lesson = lessonAt(500);
    for (auto _ : state)
        benchmark::DoNotOptimize(Attendance::read(kCourse, 501, lesson));
    ProgramFolder::setPathForTesting({});
}

// The part of the statistics that reads the member archive and the registers, no course file.
void BM_StatisticsNoCourse(benchmark::State& state) {
    // An empty course list leaves only the archive and register reading that the comment above
    // describes.
    ProgramFolder::setPathForTesting(school());
    for (auto _ : state)
        benchmark::DoNotOptimize(Attendance::statistics({}, QDate(2026, 12, 31), 3));
    ProgramFolder::setPathForTesting({});
}
// This is registered first, so by default Google Benchmark runs it before the others.
BENCHMARK(BM_StatisticsNoCourse)->Unit(benchmark::kMillisecond);

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Statistics)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Register)->Unit(benchmark::kMillisecond);

} // namespace

VELVANTA_BENCHMARK_GUI_MAIN()
