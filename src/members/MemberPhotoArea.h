#pragma once

#include <QImage>
#include <QObject>

class PictureBox;
class QAbstractButton;
class QLabel;
class QWidget;

// The photo area of the member card editor: imgFoto with the placeholder held by imgBianco,
// and the five buttons under it (load, webcam, save, clear, zoom). The editor keeps the
// controls; this object gives them their pictures, hints and behaviour, and reads and writes
// the card's photo file when the editor asks. No photo operation shows a message.
class MemberPhotoArea final : public QObject {
    Q_OBJECT
public:
    struct Controls {
        PictureBox* imgFoto;
        PictureBox* imgBianco;
        QAbstractButton* btnCaricaFoto;
        QAbstractButton* btnWebcam;
        QAbstractButton* btnSalvaFoto;
        QAbstractButton* btnCancFoto;
        QAbstractButton* btnZoomFoto;
        QLabel* panInfo; // the editor's hint line
    };

    // `editor` owns this object and the screens the buttons open.
    MemberPhotoArea(QWidget* editor, const Controls& controls);

    // Clear card and duplicate: the placeholder, no file touched.
    void showPlaceholder();
    // After a save, with the saved card's position: writes the photo file.
    void writeFile(const QString& position);
    // After a card is brought into the editor: its photo file, or the placeholder.
    void readFile(const QString& position);

    QImage photo() const;
    void setPhoto(const QImage& photo);

    void btnCaricaFotoClick();
    void btnWebcamClick();
    void btnSalvaFotoClick();
    void btnCancFotoClick();
    void btnZoomFotoClick();

private:
    QWidget* m_editor;
    Controls m_c;
};
