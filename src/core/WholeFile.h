#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>

// Replaces a whole file through a temporary one: when anything fails the previous file stays
// as it was. Raises FileError.
namespace WholeFile {

void write(const QString& path, const QByteArray& bytes);

// The same for a content produced in pieces, so a large document never has to be held whole:
// `produce` hands each piece, in order, to the writer it is given. An exception from `produce`
// leaves the previous file as it was and reaches the caller.
using Writer = std::function<void(QByteArrayView piece)>;
void write(const QString& path, const std::function<void(const Writer& put)>& produce);

} // namespace WholeFile
