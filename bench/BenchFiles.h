#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

// What the benchmarks share: one temporary folder for the files they make, and the yardstick
// they are measured against, a plain read of a whole file in 1 MiB blocks.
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

} // namespace BenchFiles
