#include "WholeFile.h"

#include "FileError.h"

#include <QSaveFile>

namespace WholeFile {

void write(const QString& path, const QByteArray& bytes) {
    write(path, [&](const Writer& put) { put(bytes); });
}

void write(const QString& path, const std::function<void(const Writer& put)>& produce) {
    QSaveFile file(path);
    const auto fail = [&] {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        throw FileError("cannot write " + path.toStdString() + ": " + reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    qint64 written = 0;
    try {
        produce([&](QByteArrayView piece) {
            if (file.write(piece.data(), piece.size()) != piece.size())
                fail();
            written += piece.size();
        });
    } catch (...) {
        file.cancelWriting();
        throw;
    }
    // flush() is checked on its own: a short write at the disk's limit is not reported by
    // commit(), which would then put a truncated file in place of the good one.
    if (!file.flush() || file.size() != written)
        fail();
    if (!file.commit())
        fail();
}

} // namespace WholeFile
