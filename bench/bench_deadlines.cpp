// The deadlines against a plain block read of the same files: filling the deadlines screen over
// a member archive and 50 courses of 1,000 lessons, and the start screen coming up with and
// without the bell having members to count. Read the figures as ratios within one run.
#include "BenchFiles.h"
#include "Clock.h"
#include "CourseCatalogue.h"
#include "LessonRecord.h"
#include "MemberRecord.h"
#include "ProgramFolder.h"
#include "TfrmAvvio.h"
#include "TfrmScadenze.h"

#include "ClickableLabel.h"
#include <QDir>
#include <QElapsedTimer>

#include <QLabel>
#include <QTableWidget>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

constexpr int kCourses = 50;
constexpr int kLessons = 1000;
const QDate kToday(2026, 12, 12);

// Cards expiring on every day of two years around today: a few per cent fall in the windows.
QString school(qint64 cards) {
    const QString dir = BenchFiles::memberFolder(cards, [](qint64 i) {
        TSchedaIscritto card;
        card.setValue(MemberRecord::Tiratore, QStringLiteral("Rossi Maria %1").arg(i));
        card.setValue(MemberRecord::Cel, QStringLiteral("333 %1").arg(i));
        card.setValue(MemberRecord::Email, QStringLiteral("socio%1@esempio.it").arg(i));
        card.setValue(MemberRecord::FineTes, Formats::date(kToday.addDays(i % 730 - 365)));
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
            TSchedaLezione lesson;
            lesson.Tipo = QStringLiteral("Lezione %1").arg(i);
            lesson.Data = Formats::date(kToday.addDays(i % 60 - 30));
            lesson.Partecipanti = QStringLiteral("Rossi Maria (cel. 3331234567)\r\n").repeated(20);
            lesson.Confermata = LessonRecord::confirmedText(i % 2 == 0);
            file.write(LessonRecord::encode(lesson));
        }
    }
    return dir;
}

void BM_PlainRead(benchmark::State& state) {
    const QString dir = school(state.range(0));
    for (auto _ : state) {
        qint64 sum = BenchFiles::plainRead(dir + MemberArchive::fileName());
        for (int c = 0; c < kCourses; ++c)
            sum += BenchFiles::plainRead(dir + QStringLiteral("Corso %1.gym").arg(c));
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_PlainRead)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_DeadlinesScreen(benchmark::State& state) {
    ProgramFolder::setPathForTesting(school(state.range(0)));
    Clock::setFixedForTesting(QDateTime(kToday, QTime(10, 0)));
    qint64 rows = 0;
    for (auto _ : state) {
        TfrmScadenze screen(nullptr);
        rows = screen.grdScadenze->rowCount();
    }
    state.counters["rows"] = double(rows);
    ProgramFolder::setPathForTesting({});
}
BENCHMARK(BM_DeadlinesScreen)->Arg(100000)->Unit(benchmark::kMillisecond);

// Notes the moment a window is first exposed.
class ExposeClock final : public QObject {
public:
    ExposeClock(QWidget* widget, const QElapsedTimer& since) : m_since(since) {
        widget->createWinId();
        widget->windowHandle()->installEventFilter(this);
    }
    double milliseconds() const { return m_ms; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && m_ms < 0 && static_cast<QWindow*>(watched)->isExposed())
            m_ms = double(m_since.nsecsElapsed()) / 1e6;
        return false;
    }

private:
    const QElapsedTimer& m_since;
    double m_ms = -1;
};

// The start screen coming up: exposed_ms is until its window is on the screen, the iteration
// until the bell has counted as well.
void BM_StartScreenWithBell(benchmark::State& state) {
    const QString empty = BenchFiles::folder().filePath(QStringLiteral("empty")) + u'/';
    QDir().mkpath(empty);
    ProgramFolder::setPathForTesting(state.range(0) > 0 ? school(state.range(0)) : empty);
    Clock::setFixedForTesting(QDateTime(kToday, QTime(10, 0)));
    double exposed = 0;
    for (auto _ : state) {
        TfrmAvvio start;
        QElapsedTimer since;
        since.start();
        ExposeClock clock(&start, since);
        start.show();
        while (clock.milliseconds() < 0 ||
               start.imgScadenze->toolTip().isEmpty()) // counted: the bell says so
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        exposed += clock.milliseconds();
    }
    state.counters["exposed_ms"] = exposed / double(state.iterations());
    ProgramFolder::setPathForTesting({});
}
BENCHMARK(BM_StartScreenWithBell)->Arg(0)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace

VELVANTA_BENCHMARK_GUI_MAIN()
