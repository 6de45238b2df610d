#pragma once

#include <QDialog>

class ClickableLabel;
class QLabel;
class QPushButton;

// The maker's screen: a picture presenting the maker and the web site as a link.
class TfrmSplash final : public QDialog {
    Q_OBJECT
public:
    explicit TfrmSplash(QWidget* parent = nullptr);

    QLabel* imgSplash;
    ClickableLabel* imgWeb;
    ClickableLabel* lnkWeb;
    QPushButton* btnChiudi;
};
