#pragma once

#include <QDialog>

class FieldRules;
class QLabel;
class QLineEdit;
class QPushButton;

// The tax code check " Controllo codice fiscale": judges the length and the check character of
// the code in txtCodFisc and reports the verdict in a message box.
class TfrmCodFisc final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmCodFisc(QWidget* parent = nullptr);

    // What the opener does: a new check screen owned by `owner` with `code` in its field, shown
    // modally and destroyed when it closes.
    static void check(QWidget* owner, const QString& code);

    // Puts the code to check into the field, whole.
    void putCode(const QString& code);

    QLabel* imgLogo;
    QLabel* lblTitolo;
    QLineEdit* txtCodFisc;
    QPushButton* btnControlla;
    QPushButton* btnChiudi;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btnControllaClick();
    void btnChiudiClick();

    FieldRules* m_rules;
};
