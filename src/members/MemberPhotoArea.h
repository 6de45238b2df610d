#pragma once

#include <QImage>
#include <QObject>

class QLabel;
class QWidget;

// The photo of the member card editor: imgFoto holds the bitmap at its own pixel size and draws
// it scaled into its 307 x 394 area; the hidden imgBianco holds the placeholder. The editor
// keeps the controls and its five photo buttons and calls in here; this reads and writes the
// card's photo file and opens the load and save dialogs, the webcam and the zoom screens.
// No photo operation shows a message.
class MemberPhotoArea final : public QObject {
    Q_OBJECT
public:
    // `editor` owns this object and the screens the buttons open.
    MemberPhotoArea(QWidget* editor, QLabel* imgFoto, QLabel* imgBianco);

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
    QLabel* m_imgFoto;
    QLabel* m_imgBianco;
};
