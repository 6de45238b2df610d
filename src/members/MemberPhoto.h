#pragma once

#include <QImage>
#include <QString>

class QWidget;

// The member's photo: a JPEG file of its own, Anagrafica/Scheda_Iscritto_<n>.jpg in the program
// folder, named after the card's position. No operation here shows a message: each reports
// failure by its result, and the screens put the placeholder in its place.
namespace MemberPhoto {

inline constexpr int kWidth = 307;
inline constexpr int kHeight = 394;

// The folder of the photo files, Anagrafica in the program folder, without trailing separator.
QString folder();

// The head-and-shoulders silhouette shown for a card without photo, 307 x 394.
QImage placeholder();

// The photo file of the card at `position` (the text of lblPosizione, trimmed), creating the
// Anagrafica folder when missing. Empty when the position is not a card number or the folder
// cannot be made.
QString filePath(const QString& position);

// Writes the picture as the card's photo file, replacing the old one only once the new one is
// complete. False on any failure.
bool writeFile(const QString& position, const QImage& picture);

// The picture of the card's photo file; a null image when it is missing or cannot be decoded.
QImage readFile(const QString& position);

// The JPEG and bitmap open dialog. Cancelled leaves *chosen false; otherwise the decoded picture
// or, when the file cannot be decoded, a null image.
QImage loadFromDisk(QWidget* parent, bool* chosen);

enum class SaveResult { Cancelled, Saved, Failed };
// The save dialog (default name "Foto.jpg", ".jpg" added to a bare name, overwrite question),
// then the picture encoded in the format its extension names.
SaveResult saveToDisk(QWidget* parent, const QImage& picture);

} // namespace MemberPhoto
