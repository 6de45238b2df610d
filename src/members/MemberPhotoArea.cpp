#include "MemberPhotoArea.h"

#include "HintLine.h"
#include "MemberPhoto.h"
#include "PictureBox.h"
#include "TfrmWebCam.h"
#include "TfrmZoom.h"

#include <QAbstractButton>
#include <QIcon>

namespace {
void dress(QAbstractButton* button, const QString& picture, QLabel* panInfo, const QString& hint) {
    button->setIcon(QIcon(QStringLiteral(":/art/members/photo/") + picture));
    button->setIconSize(QSize(28, 28));
    button->setToolTip(hint);
    HintLine::setHint(button, panInfo, hint);
}
} // namespace

MemberPhotoArea::MemberPhotoArea(QWidget* editor, const Controls& controls)
    : QObject(editor), m_editor(editor), m_c(controls) {
    m_c.imgBianco->setImage(MemberPhoto::placeholder());
    m_c.imgBianco->hide();
    showPlaceholder();

    dress(m_c.btnCaricaFoto, QStringLiteral("load.svg"), m_c.panInfo,
          QStringLiteral("Carica una foto esistente."));
    dress(m_c.btnWebcam, QStringLiteral("webcambutton.svg"), m_c.panInfo,
          QStringLiteral("Cattura la foto con una webcam."));
    dress(m_c.btnSalvaFoto, QStringLiteral("save.svg"), m_c.panInfo,
          QStringLiteral("Salva la foto su disco."));
    dress(m_c.btnCancFoto, QStringLiteral("clear.svg"), m_c.panInfo, QStringLiteral("Cancella la foto."));
    dress(m_c.btnZoomFoto, QStringLiteral("zoom.svg"), m_c.panInfo,
          QStringLiteral("Visualizza la foto nelle sue dimensioni reali."));

    connect(m_c.btnCaricaFoto, &QAbstractButton::clicked, this, &MemberPhotoArea::btnCaricaFotoClick);
    connect(m_c.btnWebcam, &QAbstractButton::clicked, this, &MemberPhotoArea::btnWebcamClick);
    connect(m_c.btnSalvaFoto, &QAbstractButton::clicked, this, &MemberPhotoArea::btnSalvaFotoClick);
    connect(m_c.btnCancFoto, &QAbstractButton::clicked, this, &MemberPhotoArea::btnCancFotoClick);
    connect(m_c.btnZoomFoto, &QAbstractButton::clicked, this, &MemberPhotoArea::btnZoomFotoClick);
}

void MemberPhotoArea::showPlaceholder() {
    m_c.imgFoto->setImage(m_c.imgBianco->image());
}

void MemberPhotoArea::writeFile(const QString& position) {
    if (!MemberPhoto::writeFile(position, m_c.imgFoto->image()))
        showPlaceholder();
}

void MemberPhotoArea::readFile(const QString& position) {
    const QImage photo = MemberPhoto::readFile(position);
    if (photo.isNull())
        showPlaceholder();
    else
        m_c.imgFoto->setImage(photo);
}

QImage MemberPhotoArea::photo() const {
    return m_c.imgFoto->image();
}

void MemberPhotoArea::setPhoto(const QImage& photo) {
    m_c.imgFoto->setImage(photo);
}

void MemberPhotoArea::btnCaricaFotoClick() {
    bool chosen = false;
    const QImage photo = MemberPhoto::loadFromDisk(m_editor, &chosen);
    if (!chosen)
        return;
    if (photo.isNull())
        showPlaceholder();
    else
        m_c.imgFoto->setImage(photo);
}

void MemberPhotoArea::btnWebcamClick() {
    TfrmWebCam::capture(m_editor);
}

void MemberPhotoArea::btnSalvaFotoClick() {
    // A failed save leaves the photo on screen: it may be the only copy of a new picture.
    MemberPhoto::saveToDisk(m_editor, m_c.imgFoto->image());
}

void MemberPhotoArea::btnCancFotoClick() {
    showPlaceholder();
}

void MemberPhotoArea::btnZoomFotoClick() {
    TfrmZoom::showPhoto(m_editor, m_c.imgFoto->image());
}
