/*
 * Builds the webcam dialog in code: two sunken panels, each holding a 366×274 picture box, six
 * buttons below them, a hidden caller-token label and a frame source that feeds the left box.
 * Frames from the source replace the live picture. Cattura copies whatever the live box holds into
 * the right box, and the save and import buttons work only on that right-hand still. Import
 * delivers through the member card registered in CallerTargets, and only when the hidden label
 * holds the token that capture() writes. The source is stopped both in done() and in the
 * destructor.
 */
#include "TfrmWebCam.h"

#include "CallerTargets.h"
#include "FrameSource.h"
#include "MemberPhoto.h"
#include "Messages.h"
#include "PictureBox.h"
#include "ScreenLook.h"
#include "TextRules.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSvgRenderer>

namespace {

// Draws an SVG from the art resources onto a white image of the picture-box size, 366×274, so the
// placeholder fits its box exactly; the renderer stretches the drawing over the whole image.
QImage picture(const QString& name) {
    QImage image(366, 274, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    QSvgRenderer(QStringLiteral(":/art/members/photo/") + name).render(&painter);
    return image;
}

QFrame* panel(QWidget* parent, const QString& name, const QRect& geometry) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

// Each box sits 8 pixels inside its 382×290 panel, leaving the same margin on every side: 8 + 366
// + 8 = 382 and 8 + 274 + 8 = 290.
PictureBox* image(QWidget* parent, const QString& name) {
    auto* box = new PictureBox(parent);
    box->setObjectName(name);
    box->setGeometry(8, 8, 366, 274);
    return box;
}

} // namespace

TfrmWebCam::TfrmWebCam(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmWebCam"));
    ScreenLook::makeFixedDialog(this, 807, 405, QStringLiteral(" Cattura foto con webcam"));

    panCamera = panel(this, QStringLiteral("panCamera"), QRect(16, 16, 382, 290));
    imgCamera = image(panCamera, QStringLiteral("imgCamera"));
    panTarget = panel(this, QStringLiteral("panTarget"), QRect(408, 16, 382, 290));
    imgTarget = image(panTarget, QStringLiteral("imgTarget"));
    // imgBianco lies in the right panel at the same place as imgTarget but stays hidden; it holds
    // the webcam placeholder.
    imgBianco = image(panTarget, QStringLiteral("imgBianco"));
    imgBianco->hide();

    // One placeholder image starts in both the live box and the hidden box; the still box shows
    // the camera drawing until Cattura replaces it.
    const QImage webcam = picture(QStringLiteral("webcam.svg"));
    imgCamera->setImage(webcam);
    imgBianco->setImage(webcam);
    imgTarget->setImage(picture(QStringLiteral("camera.svg")));

    btnAccendi = ScreenLook::pushButton(this, QStringLiteral("btnAccendi"), QStringLiteral("Accendi webcam"),
                                        {16, 312, 382, 34});
    btnSpegni = ScreenLook::pushButton(this, QStringLiteral("btnSpegni"), QStringLiteral("Spegni webcam"),
                                       {16, 352, 382, 34});
    btnCattura = ScreenLook::pushButton(this, QStringLiteral("btnCattura"), QStringLiteral("Cattura foto"),
                                        {408, 312, 188, 34});
    btnSalvaFotogramma = ScreenLook::pushButton(this, QStringLiteral("btnSalvaFotogramma"),
                                                QStringLiteral("Salva foto su disco"), {603, 312, 188, 34});
    btnImportaFoto = ScreenLook::pushButton(this, QStringLiteral("btnImportaFoto"),
                                            QStringLiteral("Importa foto in scheda"), {408, 352, 188, 34});
    btnClose = ScreenLook::pushButton(this, QStringLiteral("btnClose"), QStringLiteral("Annulla"),
                                      {603, 352, 188, 34});
    // The focus moves Accendi, Cattura, Salva, Spegni, Importa, Annulla: the first button on the
    // left, across the right panel's top row, back to Spegni, then along the bottom row.
    setTabOrder(btnAccendi, btnCattura);
    setTabOrder(btnCattura, btnSalvaFotogramma);
    setTabOrder(btnSalvaFotogramma, btnSpegni);
    setTabOrder(btnSpegni, btnImportaFoto);
    setTabOrder(btnImportaFoto, btnClose);

    // Never shown: its text is the caller token that btnImportaFotoClick checks before it
    // delivers.
    lblMemory = new QLabel(this);
    lblMemory->setObjectName(QStringLiteral("lblMemory"));
    lblMemory->hide();

    // Nothing is captured until Accendi calls start(); frames and failures then arrive through the
    // two signals connected below.
    camCamera = FrameSource::create(this);
    camCamera->setObjectName(QStringLiteral("camCamera"));

    connect(btnAccendi, &QPushButton::clicked, this, &TfrmWebCam::btnAccendiClick);
    connect(btnSpegni, &QPushButton::clicked, this, &TfrmWebCam::btnSpegniClick);
    connect(btnCattura, &QPushButton::clicked, this, &TfrmWebCam::btnCatturaClick);
    connect(btnSalvaFotogramma, &QPushButton::clicked, this, &TfrmWebCam::btnSalvaFotogrammaClick);
    connect(btnImportaFoto, &QPushButton::clicked, this, &TfrmWebCam::btnImportaFotoClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmWebCam::btnCloseClick);
    connect(camCamera, &FrameSource::frameReady, this, &TfrmWebCam::camCameraSampleBufferReady);
    connect(camCamera, &FrameSource::failed, this, &TfrmWebCam::camCameraFailed);
}

// A second stop as the dialog is destroyed, alongside the one in done().
TfrmWebCam::~TfrmWebCam() {
    camCamera->stop();
}

// The dialog lives on the stack: exec() blocks until done(), and the dialog is destroyed when
// capture returns. The token is set before exec so that an import from this screen is accepted.
void TfrmWebCam::capture(QWidget* owner) {
    TfrmWebCam webcam(owner);
    webcam.lblMemory->setText(QStringLiteral("euro_01"));
    webcam.exec();
}

// Escape and the window manager's close come here too, so no way out leaves the camera on.
void TfrmWebCam::done(int result) {
    camCamera->stop();
    QDialog::done(result);
}

// Started needs nothing more; NoDevice asks the user to connect a camera and press Accendi again;
// Failed shows the same message as a failure the source reports on its own.
void TfrmWebCam::btnAccendiClick() {
    switch (camCamera->start()) {
    case FrameSource::StartResult::Started:
        break;
    case FrameSource::StartResult::NoDevice:
        Messages::warning(this, QStringLiteral("Attenzione: non è stata trovata nessuna webcam collegata al "
                                               "computer.\r\n\r\nCollegare una webcam e premere di nuovo "
                                               "\"Accendi webcam\"."));
        break;
    case FrameSource::StartResult::Failed:
        camCameraFailed();
        break;
    }
}

void TfrmWebCam::btnSpegniClick() {
    camCamera->stop();
}

// Each frame replaces the live picture; earlier frames are not kept.
void TfrmWebCam::camCameraSampleBufferReady(const QImage& frame) {
    imgCamera->setImage(frame);
}

void TfrmWebCam::camCameraFailed() {
    Messages::warning(this,
                      QStringLiteral("Attenzione: non è possibile utilizzare la webcam.\r\n\r\nAccertarsi "
                                     "che sia collegata e che nessun altro programma la stia usando."));
}

// Takes whatever the live box holds at the click, which is still the placeholder drawing if the
// camera was never started or has sent no frame yet.
void TfrmWebCam::btnCatturaClick() {
    imgTarget->setImage(imgCamera->image());
}

void TfrmWebCam::btnSalvaFotogrammaClick() {
    // A failed save leaves the still as it was: it may be the only copy of the picture.
    MemberPhoto::saveToDisk(this, imgTarget->image());
}

// The camera stops before any check, so even a refused import leaves it off. Delivery needs both
// the token written by capture() and a registered member card; otherwise nothing happens and the
// dialog stays open.
void TfrmWebCam::btnImportaFotoClick() {
    camCamera->stop();
    MemberCardTarget* card = CallerTargets::memberCard();
    if (TextRules::trimmed(lblMemory->text()) != QLatin1String("euro_01") || !card)
        return;
    card->setMemberPhoto(imgTarget->image());
    // accept() goes through done(), which stops the camera once more and closes the dialog.
    accept();
}

void TfrmWebCam::btnCloseClick() {
    reject();
}
