#pragma once

#include <QDialog>

class ClickableLabel;
class PictureBox;

// The photo enlarged: a maximised window whose picture, kept in proportion, fills the screen
// but for a margin. A click on the picture or on the panel around it closes the window.
class TfrmZoom final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmZoom(QWidget* parent = nullptr);

    // What the editor's zoom button does: a new zoom screen owned by `owner`, showing a copy of
    // `photo`, modal, destroyed when it closes.
    static void showPhoto(QWidget* owner, const QImage& photo);

    ClickableLabel* panContainer;
    PictureBox* imgFoto;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    void imgFotoClick();
    void panContainerClick();
};
