#pragma once

#include <QByteArray>
#include <QString>

// Replaces a whole file through a temporary one: when anything fails the previous file stays
// as it was. Raises FileError.
namespace WholeFile {

void write(const QString& path, const QByteArray& bytes);

} // namespace WholeFile
