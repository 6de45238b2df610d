#pragma once

#include <QDialog>

class FieldRules;
class QLabel;
class QLineEdit;
class QPushButton;

// The VAT number check " Controllo partita IVA": judges the check digit of the number in
// txtPartitaIva and, for a valid number, names the VAT office that issued it.
class TfrmPartitaIva final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmPartitaIva(QWidget* parent = nullptr);

    // What the opener does: a new check screen owned by `owner` with `number` in its field,
    // shown modally and destroyed when it closes.
    static void check(QWidget* owner, const QString& number);

    // Puts the number to check into the field, whole.
    void putNumber(const QString& number);

    QLabel* imgLogo;
    QLabel* lblTitolo;
    QLineEdit* txtPartitaIva;
    QPushButton* btnControlla;
    QPushButton* btnChiudi;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnControllaClick();
    void btnChiudiClick();

    FieldRules* m_rules;
};
