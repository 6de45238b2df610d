#pragma once

#include <QWidget>

class TfrmCambiaPassword final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmCambiaPassword(QWidget* parent = nullptr);
};
