/*
 * Maps a card position to its photo file and reads and writes pictures through Qt's image reader
 * and writer. A position is a card number only when, once trimmed, it has 1 to 18 digits. encode
 * writes the whole picture into memory first, so a picture that cannot be encoded never reaches
 * the file. A FileError from WholeFile::write becomes false.
 */
#include "MemberPhoto.h"

#include "FileDialogs.h"
#include "FileError.h"
#include "ProgramFolder.h"
#include "TextRules.h"
#include "WholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QSvgRenderer>

namespace {

const QString kFolder = QStringLiteral("Anagrafica");

bool isCardNumber(const QString& text) {
    // Eighteen digits always fit in a qint64.
    if (text.isEmpty() || text.size() > 18)
        return false;
    for (const QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

// The picture as a viewer shows it: a camera's portrait photo is stored lying on its side with
// a note to turn it, and the turn is applied here, since the JPEG written later keeps no note.
QImage decode(const QString& path) {
    QImageReader reader(path);
    // The format is taken from the file's content, so a file whose extension does not match still
    // decodes.
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}

bool encode(const QImage& picture, const QString& path, const QByteArray& format) {
    if (picture.isNull())
        return false;
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A format the image writer does not support fails here, before the file is touched.
    if (!QImageWriter(&buffer, format).write(picture))
        return false;
    try {
        WholeFile::write(path, bytes);
    } catch (const FileError&) {
        return false;
    }
    return true;
}

} // namespace

namespace MemberPhoto {

QImage placeholder() {
    // The placeholder is rendered once, on the first call, onto a white kWidth x kHeight image,
    // and reused after that.
    static const QImage picture = [] {
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        QSvgRenderer(QStringLiteral(":/art/members/photo/placeholder.svg")).render(&painter);
        return image;
    }();
    return picture;
}

QString folder() {
    return ProgramFolder::file(kFolder);
}

QString filePath(const QString& position) {
    const QString number = TextRules::trimmed(position);
    if (!isCardNumber(number))
        return {};
    const QString photos = folder();
    // mkpath also succeeds when the folder already exists.
    if (!QDir().mkpath(photos))
        return {};
    return photos + QStringLiteral("/Scheda_Iscritto_") + number + QStringLiteral(".jpg");
}

bool writeFile(const QString& position, const QImage& picture) {
    const QString path = filePath(position);
    return !path.isEmpty() && encode(picture, path, "jpg");
}

QImage readFile(const QString& position) {
    const QString path = filePath(position);
    if (path.isEmpty())
        return {};
    return decode(path);
}

QImage loadFromDisk(QWidget* parent, bool* chosen) {
    const QString path = FileDialogs::openFile(
        parent, QStringLiteral("Selezionare un file di immagine in formato Jpeg o Bitmap."),
        QStringLiteral("Immagine JPEG (*.jpg *.jpeg);;Immagine Bitmap (*.bmp)"));
    *chosen = !path.isEmpty();
    if (path.isEmpty())
        return {};
    return decode(path);
}

SaveResult saveToDisk(QWidget* parent, const QImage& picture) {
    QString path = FileDialogs::saveFile(
        parent, QStringLiteral("Selezionare la cartella in cui si desidera salvare il file Jpeg."),
        QStringLiteral("File Jpeg (*.jpg)"), QStringLiteral("Foto.jpg"), QStringLiteral("jpg"));
    if (path.isEmpty())
        return SaveResult::Cancelled;
    const QFileInfo info(path);
    // "Foto" becomes "Foto.jpg", while "Foto.png" keeps its name and is encoded as "png".
    if (info.suffix().isEmpty())
        path += QStringLiteral(".jpg");
    const QByteArray format = QFileInfo(path).suffix().toLower().toLatin1();
    return encode(picture, path, format) ? SaveResult::Saved : SaveResult::Failed;
}

} // namespace MemberPhoto
