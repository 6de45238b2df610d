#pragma once

#include <QDialog>

class FrameSource;
class PictureBox;
class QFrame;
class QLabel;
class QPushButton;

// " Cattura foto con webcam": live picture of the system's camera, a still taken from it, the
// still saved to disk or imported into the member card (caller token "euro_01"). However the
// screen closes, the camera is switched off.
class TfrmWebCam final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmWebCam(QWidget* parent = nullptr);
    ~TfrmWebCam() override;

    // What the editor's webcam button does: a new screen owned by `owner` with the caller token
    // "euro_01", modal, destroyed when it closes.
    static void capture(QWidget* owner);

    QFrame* panCamera;
    PictureBox* imgCamera;
    QFrame* panTarget;
    PictureBox* imgTarget;
    PictureBox* imgBianco;
    QPushButton* btnAccendi;
    QPushButton* btnSpegni;
    QPushButton* btnCattura;
    QPushButton* btnSalvaFotogramma;
    QPushButton* btnImportaFoto;
    QPushButton* btnClose;
    FrameSource* camCamera;
    QLabel* lblMemory;

public slots:
    void done(int result) override;

private:
    void btnAccendiClick();
    void btnSpegniClick();
    void camCameraSampleBufferReady(const QImage& frame);
    void camCameraFailed();
    void btnCatturaClick();
    void btnSalvaFotogrammaClick();
    void btnImportaFotoClick();
    void btnCloseClick();
};
