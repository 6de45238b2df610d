/*
 * Connects the editor's photo label to MemberPhoto. Each failed read, failed write or undecodable
 * load ends with the placeholder copied from imgBianco.
 */
#include "MemberPhotoArea.h"

#include "MemberPhoto.h"
#include "TfrmWebCam.h"
#include "TfrmZoom.h"

#include <QLabel>
#include <QPixmap>

MemberPhotoArea::MemberPhotoArea(QWidget* editor, QLabel* imgFoto, QLabel* imgBianco)
    : QObject(editor), m_editor(editor), m_imgFoto(imgFoto), m_imgBianco(imgBianco) {
    m_imgBianco->setPixmap(QPixmap::fromImage(MemberPhoto::placeholder()));
    m_imgBianco->hide();
    // Scaled contents lets a picture of any pixel size fill the photo area.
    m_imgFoto->setScaledContents(true);
    showPlaceholder();
}

void MemberPhotoArea::showPlaceholder() {
    m_imgFoto->setPixmap(m_imgBianco->pixmap());
}

void MemberPhotoArea::writeFile(const QString& position) {
    // When the write fails, the photo on screen is replaced by the placeholder.
    if (!MemberPhoto::writeFile(position, photo()))
        showPlaceholder();
}

void MemberPhotoArea::readFile(const QString& position) {
    const QImage picture = MemberPhoto::readFile(position);
    if (picture.isNull())
        showPlaceholder();
    else
        setPhoto(picture);
}

QImage MemberPhotoArea::photo() const {
    return m_imgFoto->pixmap().toImage();
}

void MemberPhotoArea::setPhoto(const QImage& photo) {
    m_imgFoto->setPixmap(QPixmap::fromImage(photo));
}

void MemberPhotoArea::btnCaricaFotoClick() {
    bool chosen = false;
    const QImage picture = MemberPhoto::loadFromDisk(m_editor, &chosen);
    // Cancelling leaves the current photo in place. An undecodable file shows the placeholder.
    if (!chosen)
        return;
    if (picture.isNull())
        showPlaceholder();
    else
        setPhoto(picture);
}

void MemberPhotoArea::btnWebcamClick() {
    TfrmWebCam::capture(m_editor);
}

void MemberPhotoArea::btnSalvaFotoClick() {
    // A failed save leaves the photo on screen: it may be the only copy of a new picture.
    MemberPhoto::saveToDisk(m_editor, photo());
}

void MemberPhotoArea::btnCancFotoClick() {
    showPlaceholder();
}

void MemberPhotoArea::btnZoomFotoClick() {
    TfrmZoom::showPhoto(m_editor, photo());
}
