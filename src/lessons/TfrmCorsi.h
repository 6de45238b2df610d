#pragma once

#include <QWidget>

// Resident working screen; its content comes with its own subsystem.
class TfrmCorsi final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCorsi(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};
