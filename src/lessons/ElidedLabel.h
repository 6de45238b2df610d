#pragma once

#include <QLabel>

// A one-line label that, when its text is wider than itself, shows the beginning followed by an
// ellipsis and the whole text as a tooltip. text() always holds the whole text.
class ElidedLabel final : public QLabel {
    Q_OBJECT
public:
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    // What is drawn: the text, or its beginning and an ellipsis when it does not fit.
    QString shownText() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;
};
