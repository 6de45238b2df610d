#pragma once

#include "CallerTargets.h"

#include <QDialog>

#include <array>

class ClickableLabel;
class QLabel;
class QLineEdit;
class QPushButton;

// " Allega file": three attachment slots of a member card, each a file name (the file is copied
// into Documenti_Allegati as soon as it is chosen) and a description. "Applica e chiudi" hands
// the six values to the member card editor (caller token "tiratori"); the card keeps them once
// it is saved.
class TfrmAllegaCartella final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAllegaCartella(QWidget* parent = nullptr);

    // What the editor's attachments button does: a new screen owned by `owner` with the caller
    // token "tiratori", filled with the trimmed current values, modal, destroyed when it closes.
    static void editAttachments(QWidget* owner, const Attachments& current);

    QLabel* imgBanner;
    QLabel* lblCampo01;
    QLabel* lblCampo02;
    QLabel* lblCampo03;
    QLabel* lblCampo04;
    QLabel* lblCampo05;
    QLabel* lblCampo06;
    QLineEdit* txtFile01;
    QLineEdit* txtFile02;
    QLineEdit* txtFile03;
    ClickableLabel* imgCancella01;
    ClickableLabel* imgCancella02;
    ClickableLabel* imgCancella03;
    QPushButton* btnSfoglia01;
    QPushButton* btnSfoglia02;
    QPushButton* btnSfoglia03;
    QPushButton* btnApri01;
    QPushButton* btnApri02;
    QPushButton* btnApri03;
    QLineEdit* txtDesc01;
    QLineEdit* txtDesc02;
    QLineEdit* txtDesc03;
    QPushButton* btnAnnulla;
    QPushButton* btnApplica;
    QLabel* lblMemory;

private:
    struct Slot {
        QLineEdit* file;
        ClickableLabel* cancella;
        QPushButton* sfoglia;
        QPushButton* apri;
        QLineEdit* desc;
    };
    std::array<Slot, 3> slotControls() const;

    void btnSfogliaClick(int slot);
    void btnApriClick(int slot);
    void imgCancellaClick(int slot);
    void txtFileChange(int slot);
    void btnApplicaClick();
    void btnAnnullaClick();
};
