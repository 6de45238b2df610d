/*
 * Resolves stored attachment names to files in the shared folder, turns a chosen file's name into
 * one the member card can store, and copies files in. A name goes through storableName() when
 * attached, is turned into a path by fileFor(), and attach() copies under that path, asking before
 * it replaces a different file.
 */
#include "AttachmentFolder.h"

#include "Cp1252.h"
#include "FileError.h"
#include "MemberRecord.h"
#include "Messages.h"
#include "ProgramFolder.h"
#include "TextRules.h"
#include "WholeFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

bool copyReplacing(const QString& source, const QString& target) {
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    try {
        // In blocks, so a large attachment is never held whole.
        WholeFile::write(target, [&in, &source](const WholeFile::Writer& put) {
            QByteArray block;
            // read() returns an empty block both at the end and on a failure, so the error is
            // checked only after the loop; blocks are 1 MiB (1 << 20 bytes).
            while (!(block = in.read(1 << 20)).isEmpty())
                put(block);
            if (in.error() != QFileDevice::NoError)
                throw FileError("cannot read " + source.toStdString());
        });
    } catch (const FileError&) {
        return false;
    }
    return true;
}

} // namespace

namespace AttachmentFolder {

QString path() {
    return ProgramFolder::file(QStringLiteral("Documenti_Allegati"));
}

QString fileFor(const QString& storedName) {
    QString name = TextRules::trimmed(storedName);
    // Without either separator cut is -1 and the whole name stays; for a name like dir\b.pdf only
    // b.pdf remains.
    const qsizetype cut = qMax(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    name = TextRules::trimmed(name.mid(cut + 1));
    // These would name the folder itself or its parent, not a file inside it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return {};
    return path() + u'/' + name;
}

namespace {

// A name longer than the card's field keeps its end, the extension that says how to open it.
QString fitted(const QString& name) {
    const int capacity = MemberRecord::layout(MemberRecord::File01).capacity;
    if (TextRules::trimmed(name).size() <= capacity)
        return name;
    const QString trimmed = TextRules::trimmed(name);
    const QString suffix = QFileInfo(trimmed).suffix();
    // With capacity 20 and suffix pdf, tail is 4: the first 16 characters, trimmed, are followed
    // by .pdf; a suffix of 10 or more characters gives tail 0 and a plain cut.
    const qsizetype tail = suffix.isEmpty() || suffix.size() >= capacity / 2 ? 0 : suffix.size() + 1;
    return TextRules::trimmed(trimmed.left(capacity - tail)) + trimmed.right(tail);
}

} // namespace

QString storableName(const QString& fileName) {
    // Composed first, so a letter followed by a combining accent becomes one character the 8-bit
    // set may hold.
    const QString name = fileName.normalized(QString::NormalizationForm_C);
    if (Cp1252::canEncode(name))
        return fitted(name);
    QString kept;
    for (qsizetype i = 0; i < name.size(); ++i) {
        // A character outside the basic plane is two code units and becomes a single '_'.
        const bool pair =
            name.at(i).isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate();
        const QString one = name.mid(i, pair ? 2 : 1);
        kept += Cp1252::canEncode(one) ? one : QStringLiteral("_");
        if (pair)
            ++i;
    }
    return fitted(kept);
}

AttachResult attach(QWidget* parent, const QString& source, const QString& name) {
    const QString target = fileFor(name);
    if (target.isEmpty() || !QDir().mkpath(path()))
        return AttachResult::Failed;
    if (QFileInfo::exists(target)) {
        // The very file already in the folder: nothing to copy, and nothing to lose.
        if (QFileInfo(source).canonicalFilePath() == QFileInfo(target).canonicalFilePath())
            return AttachResult::KeptExisting;
        if (!Messages::confirm(parent,
                               QStringLiteral("Attenzione: nella cartella dei documenti allegati è presente "
                                              "un file con lo stesso nome.\r\n\r\nSi vuole sovrascrivere "
                                              "il file esistente?")))
            return AttachResult::KeptExisting;
    }
    return copyReplacing(source, target) ? AttachResult::Copied : AttachResult::Failed;
}

} // namespace AttachmentFolder
