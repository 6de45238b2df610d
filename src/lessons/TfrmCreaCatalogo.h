#pragma once

#include <QWidget>

class ClickableLabel;
class QLabel;
class QLineEdit;
class QToolButton;

// The create-course screen: the user names a course and the program creates its empty file.
class TfrmCreaCatalogo final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCreaCatalogo(QWidget* parent = nullptr);

    QLineEdit* txtFile;
    QToolButton* btnApplica;
    QToolButton* btnAnnulla;
    QLabel* lblFile;
    ClickableLabel* imgGuida;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void btnApplicaClick();
    void imgGuidaClick();
};
