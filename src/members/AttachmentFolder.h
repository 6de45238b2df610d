#pragma once

#include <QString>

class QWidget;

// The shared folder of attached files, Documenti_Allegati in the program folder. A card stores
// only a file's name; the file lies here.
namespace AttachmentFolder {

// The folder, without trailing separator.
QString path();

// The file a stored name refers to, always inside the folder: a folder part in the name (only a
// damaged or hand-edited archive holds one) is dropped. Empty when nothing is left of the name.
QString fileFor(const QString& storedName);

// The name a chosen file is attached under: the card stores names in the archive's 8-bit
// character set and up to the length of its field, so a character the set lacks becomes '_'
// (composed accents first joined to their letter) and a longer name is shortened before its
// extension; the stored name then still finds the copy in the folder.
QString storableName(const QString& fileName);

enum class AttachResult { Copied, KeptExisting, Failed };
// Copies `source` into the folder under `name` (creating the folder), asking before replacing a
// file of that name. A failed copy leaves any earlier file of that name intact.
AttachResult attach(QWidget* parent, const QString& source, const QString& name);

} // namespace AttachmentFolder
