#pragma once

#include "BodyMassIndex.h"

#include <QDialog>

class QFrame;
class FieldRules;
class QLabel;
class QLineEdit;
class QPushButton;

// The body mass index calculator " Calcolo Indice di Massa Corporea": weight and height in, the
// index and the verdict for a woman or a man out. Nothing goes back to the card.
class TfrmImc final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmImc(QWidget* parent = nullptr);

    // What the opener does: a new calculator owned by `owner` with the weight and height filled
    // in, shown modally and destroyed when it closes.
    static void calculate(QWidget* owner, const QString& weight, const QString& height);

    // Puts the weight and height into their fields, whole.
    void putValues(const QString& weight, const QString& height);

    QLabel* lblIstruzioni;
    QFrame* panImc;
    QLabel* lblCampo01;
    QLineEdit* txtPeso;
    QLabel* lblCampo02;
    QLineEdit* txtStatura;
    QLabel* icoDonna;
    QLabel* icoUomo;
    QPushButton* btnDonna;
    QPushButton* btnUomo;
    QLabel* lblCampo03;
    QLineEdit* txtImc;
    QLabel* repDonna;
    QLabel* repUomo;
    QPushButton* btnAnnulla;
    QPushButton* btnChiudi;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void clearResults();
    void compute(BodyMassIndex::Sex sex);
    void btnDonnaClick();
    void btnUomoClick();
    void btnAnnullaClick();
    void btnChiudiClick();

    FieldRules* m_rules;
};
