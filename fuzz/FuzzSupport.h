#pragma once

#include "ProgramFolder.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdlib>

// What the fuzz targets share: a private program folder and a loud stop when a property fails,
// which libFuzzer reports as a crash with the input that caused it.
namespace FuzzSupport {

inline const QString& folder() {
    static QTemporaryDir dir;
    static const QString path = [] {
        const QString p = dir.path() + QLatin1Char('/');
        ProgramFolder::setPathForTesting(p);
        return p;
    }();
    return path;
}

inline void writeFile(const QString& name, const uint8_t* data, size_t size) {
    QFile file(folder() + name);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        std::abort();
    file.write(reinterpret_cast<const char*>(data), qint64(size));
}

inline void require(bool holds) {
    if (!holds)
        std::abort();
}

} // namespace FuzzSupport
