#pragma once

#include <QDialog>

class ClickableLabel;
class QLabel;
class QPushButton;

// " Informazioni su Velvanta": the program's banner and the maker's e-mail address as a link.
class TfrmInfo final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmInfo(QWidget* parent = nullptr);

    QLabel* imgLogo;
    ClickableLabel* imgEmail;
    ClickableLabel* lnkWeb;
    QPushButton* btnChiudi;
};
