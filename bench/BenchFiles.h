#pragma once

#include "Formats.h"
#include "LessonRecord.h"
#include "MemberArchive.h"
#include "MemberRecord.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

// What the benchmarks share: one temporary folder for the files they make, the archives they
// read, and the yardstick they are measured against, a plain read of a whole file in 1 MiB blocks.
namespace BenchFiles {

inline QTemporaryDir& folder() {
    static QTemporaryDir dir;
    return dir;
}

inline qint64 plainRead(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    static QByteArray block(1 << 20, '\0');
    qint64 sum = 0, n;
    while ((n = file.read(block.data(), block.size())) > 0)
        sum += n + block[0];
    return sum;
}

// A program folder (with its trailing separator) holding a member archive of `cards` cards, card
// i made by `card`; written at the first call for that size.
inline QString memberFolder(qint64 cards, const std::function<TSchedaIscritto(qint64 i)>& card) {
    const QString dir = folder().filePath(QStringLiteral("members_%1").arg(cards)) + u'/';
    const QString path = dir + MemberArchive::fileName();
    if (QFile::exists(path))
        return dir;
    QDir().mkpath(dir);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (qint64 i = 0; i < cards; ++i)
        file.write(MemberRecord::encode(card(i)));
    return dir;
}

// A course file of `lessons` lessons, lesson i made by `lesson`; written at the first call.
inline QString courseFile(qint64 lessons, const std::function<TSchedaLezione(qint64 i)>& lesson) {
    const QString path = folder().filePath(QStringLiteral("Corso %1.gym").arg(lessons));
    if (QFile::exists(path))
        return path;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    for (qint64 i = 0; i < lessons; ++i)
        file.write(LessonRecord::encode(lesson(i)));
    return path;
}

} // namespace BenchFiles

// The main of a benchmark that needs a GUI application (fonts, widgets); no window is shown
// unless a platform is set.
#define VELVANTA_BENCHMARK_GUI_MAIN()                                                                        \
    int main(int argc, char** argv) {                                                                        \
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))                                                  \
            qputenv("QT_QPA_PLATFORM", "offscreen");                                                         \
        QApplication app(argc, argv);                                                                        \
        Formats::applyProcessWide();                                                                         \
        benchmark::Initialize(&argc, argv);                                                                  \
        benchmark::RunSpecifiedBenchmarks();                                                                 \
        benchmark::Shutdown();                                                                               \
        return 0;                                                                                            \
    }
