#pragma once

#include <QWidget>

class TfrmAvvio final : public QWidget {
    Q_OBJECT
public:
    explicit TfrmAvvio(QWidget* parent = nullptr);
};
