/*
 * Shows one photo in a maximised modal dialog: a centred clickable label in a margin-less grid
 * holds a picture box that keeps proportions. The label's size is set from the screen each time
 * the window is shown, and the picture box fills it. A click on either one closes the dialog with
 * accept().
 */
#include "TfrmZoom.h"

#include "ClickableLabel.h"
#include "PictureBox.h"
#include "ScreenLook.h"

#include <QGridLayout>
#include <QScreen>

TfrmZoom::TfrmZoom(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("TfrmZoom"));
    setWindowTitle(QStringLiteral(" Fai clic sulla foto per chiudere questa finestra"));
    // Sized to the screen as well, for where no window manager honours the maximised state.
    if (const QScreen* display = screen())
        setGeometry(display->availableGeometry());
    setWindowState(Qt::WindowMaximized);
    ScreenLook::setStandardBackground(this);

    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    panContainer = new ClickableLabel(this);
    panContainer->setObjectName(QStringLiteral("panContainer"));
    // Overrides the hand cursor that a clickable label shows, so the area around the picture shows
    // the arrow.
    panContainer->setCursor(Qt::ArrowCursor);
    grid->addWidget(panContainer, 0, 0, Qt::AlignCenter);

    imgFoto = new PictureBox(panContainer, PictureBox::Scaling::KeepProportions);
    imgFoto->setObjectName(QStringLiteral("imgFoto"));

    connect(imgFoto, &PictureBox::clicked, this, &TfrmZoom::imgFotoClick);
    connect(panContainer, &ClickableLabel::clicked, this, &TfrmZoom::panContainerClick);
}

void TfrmZoom::showPhoto(QWidget* owner, const QImage& photo) {
    TfrmZoom zoom(owner);
    // copy() gives the dialog its own pixels, apart from the caller's image.
    zoom.imgFoto->setImage(photo.copy());
    zoom.exec();
}

void TfrmZoom::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    FormShow();
}

void TfrmZoom::FormShow() {
    // Sized from the display, as the margins are meant to leave room around the picture.
    const QSize display = screen()->geometry().size();
    // Example: a 1920×1080 screen gives a 1860×990 panel. qMax keeps each side at least 1 pixel on
    // a very small screen.
    const QSize area(qMax(1, display.width() - 60), qMax(1, display.height() - 90));
    panContainer->setFixedSize(area);
    imgFoto->setGeometry(QRect(QPoint(0, 0), area));
}

void TfrmZoom::imgFotoClick() {
    accept();
}

void TfrmZoom::panContainerClick() {
    accept();
}
