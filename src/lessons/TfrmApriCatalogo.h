#pragma once

#include <QWidget>

// Resident working screen; its content comes with its own subsystem.
class TfrmApriCatalogo final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmApriCatalogo(QWidget* parent = nullptr);

protected:
    void closeEvent(QCloseEvent* event) override;
};
