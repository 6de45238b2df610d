// Any text as a course name and as an attachment name: a course name the catalogue accepts
// names a file directly in the program folder, and no stored attachment name leads outside
// Documenti_Allegati, before or after being made storable.
#include "AttachmentFolder.h"
#include "CourseCatalogue.h"
#include "FuzzSupport.h"

#include <QFileInfo>

namespace {

void requireInside(const QString& file, const QString& folder) {
    if (file.isEmpty())
        return;
    const QFileInfo info(file);
    FuzzSupport::require(QDir::cleanPath(info.absolutePath()) == QDir::cleanPath(folder));
    FuzzSupport::require(info.fileName() != QLatin1String(".") && info.fileName() != QLatin1String(".."));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString name = QString::fromUtf8(reinterpret_cast<const char*>(data), qsizetype(size));
    const QString folder = FuzzSupport::folder();
    if (!CourseCatalogue::isUnsafeName(name) && !name.isEmpty())
        requireInside(CourseCatalogue::pathOf(name), folder);
    requireInside(AttachmentFolder::fileFor(name), AttachmentFolder::path());
    requireInside(AttachmentFolder::fileFor(AttachmentFolder::storableName(name)), AttachmentFolder::path());
    return 0;
}
