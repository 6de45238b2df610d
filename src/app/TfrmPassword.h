#pragma once

#include <QWidget>

class TfrmPassword final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmPassword(QWidget* parent = nullptr);
};
