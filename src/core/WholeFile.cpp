#include "WholeFile.h"

#include "FileError.h"

#include <QSaveFile>

namespace WholeFile {

void write(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    const auto fail = [&] {
        const std::string reason = file.errorString().toStdString();
        file.cancelWriting();
        throw FileError("cannot write " + path.toStdString() + ": " + reason);
    };
    if (!file.open(QIODevice::WriteOnly))
        fail();
    // flush() is checked on its own: a short write at the disk's limit is not reported by
    // commit(), which would then put a truncated file in place of the good one.
    if (file.write(bytes) != bytes.size() || !file.flush() || file.size() != bytes.size())
        fail();
    if (!file.commit())
        fail();
}

} // namespace WholeFile
