#pragma once

#include <QWidget>

// Resident working screen; its content comes with its own subsystem.
class TfrmTiratori final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmTiratori(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};
