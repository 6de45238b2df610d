#pragma once

#include <QWidget>

class ClickableLabel;
class QLabel;

// The start screen " Velvanta": three columns leading to the member archive, course creation
// and lesson booking, with information, help, maker, web site and exit pictures.
class TfrmAvvio final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget* parent = nullptr);

    QWidget* panContainer;
    ClickableLabel* imgApp01;
    ClickableLabel* btnApp01;
    ClickableLabel* imgApp02;
    ClickableLabel* btnApp02;
    ClickableLabel* imgApp03;
    ClickableLabel* btnApp03;
    ClickableLabel* imgInfo;
    ClickableLabel* imgGuida;
    ClickableLabel* imgCopyright;
    ClickableLabel* imgSito;
    ClickableLabel* imgEsci;
    // Beyond the three columns: the bell of the deadlines, with the number of items due.
    ClickableLabel* imgScadenze;
    QLabel* lblScadenze;
    // The backups.
    ClickableLabel* imgCopie;

    // Counts the items due again and shows the number on the bell.
    void countDeadlines();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void imgInfoClick();
    void imgCopyrightClick();

    bool m_countPending = false;
};
