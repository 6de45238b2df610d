// How soon the login window is on the screen: a bare window of the same size, the login window
// with the other screens built right after it (the program's start), and the login window with
// every screen built before it. The Window benchmarks time from the first construction to the
// window's expose event inside this process; the Process ones time whole runs of startupprobe,
// from launch until its window is on the screen and it has ended. Read the figures as ratios
// within one run, on the platform you care about (QT_QPA_PLATFORM=xcb under a display).
#include "Formats.h"
#include "ScreenSet.h"
#include "TfrmPassword.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QWindow>

#include <benchmark/benchmark.h>

namespace {

// Processes events until `widget`'s window is first exposed; returns the seconds from `since`.
class ExposeClock final : public QObject {
public:
    ExposeClock(QWidget* widget, const QElapsedTimer& since) : m_since(since) {
        widget->createWinId();
        widget->windowHandle()->installEventFilter(this);
    }
    double wait() {
        while (m_seconds < 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return m_seconds;
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Expose && m_seconds < 0 && static_cast<QWindow*>(watched)->isExposed())
            m_seconds = double(m_since.nsecsElapsed()) / 1e9;
        return false;
    }

private:
    const QElapsedTimer& m_since;
    double m_seconds = -1;
};

void BM_BareWindow(benchmark::State& state) {
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        QWidget window;
        window.resize(450, 300);
        ExposeClock clock(&window, since);
        window.show();
        state.SetIterationTime(clock.wait());
    }
}

void loginWindow(benchmark::State& state, ScreenSet::Build build) {
    for (auto _ : state) {
        QElapsedTimer since;
        since.start();
        ScreenSet screens(build);
        ExposeClock clock(screens.password(), since);
        screens.start();
        state.SetIterationTime(clock.wait());
        // The rest is built before the set goes, as in the program.
        while (!screens.complete())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
}

void BM_LoginWindowRestAfter(benchmark::State& state) {
    loginWindow(state, ScreenSet::Build::LoginFirst);
}

void BM_LoginWindowAllBefore(benchmark::State& state) {
    loginWindow(state, ScreenSet::Build::All);
}

void probe(benchmark::State& state, const char* mode) {
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/startupprobe");
    for (auto _ : state) {
        QProcess process;
        process.start(program, {QString::fromLatin1(mode)});
        if (!process.waitForFinished(10000) || process.exitCode() != 0) {
            state.SkipWithError("startupprobe failed");
            return;
        }
    }
}

void BM_ProcessBareWindow(benchmark::State& state) {
    probe(state, "bare");
}
void BM_ProcessLoginWindowRestAfter(benchmark::State& state) {
    probe(state, "login");
}
void BM_ProcessLoginWindowAllBefore(benchmark::State& state) {
    probe(state, "all");
}

} // namespace

BENCHMARK(BM_ProcessBareWindow)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessLoginWindowRestAfter)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ProcessLoginWindowAllBefore)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_BareWindow)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginWindowRestAfter)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginWindowAllBefore)->UseManualTime()->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    Formats::applyProcessWide();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
