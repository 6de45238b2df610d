#pragma once

#include <QWidget>

// Resident working screen; its content comes with its own subsystem.
class TfrmCreaCatalogo final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCreaCatalogo(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};
