#pragma once

#include <QWidget>

class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;

// The login screen " Velvanta - Autenticazione", the program's main screen.
class TfrmPassword final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);

    // Back from the change-password screen: empty field and scratch label, focus in the field.
    void returnFromChange();

    QLabel* imgLogo;
    QLabel* lblRigo05;
    QLineEdit* txtPassword;
    QFrame* effPassword;
    QPushButton* cmdOK;
    QPushButton* cmdEsci;
    QPushButton* btnCambiaPassword;
    QLabel* lblMemory;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void updateOk();
    void txtPasswordReturn();
    void cmdOKClick();
};
