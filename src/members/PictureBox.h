#pragma once

#include <QImage>
#include <QWidget>

// An image control: holds a bitmap at its own pixel size and draws it scaled into the control,
// either filling the whole area or keeping the picture's proportions. Emits clicked() on a
// left-button release inside it.
class PictureBox final : public QWidget {
    Q_OBJECT
public:
    enum class Scaling { Fill, KeepProportions };

    explicit PictureBox(QWidget* parent = nullptr, Scaling scaling = Scaling::Fill);

    const QImage& image() const { return m_image; }
    void setImage(const QImage& image);

signals:
    void clicked();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QImage m_image;
    Scaling m_scaling;
    bool m_pressed = false;
};
