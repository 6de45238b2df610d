/*
 * Draws the held image into the control, either stretched over the whole area or fitted inside it
 * with its proportions kept and centred. A left press followed by a left release inside the
 * control emits clicked(), with m_pressed linking the two mouse handlers.
 */
#include "PictureBox.h"

#include <QMouseEvent>
#include <QPainter>

PictureBox::PictureBox(QWidget* parent, Scaling scaling) : QWidget(parent), m_scaling(scaling) {}

void PictureBox::setImage(const QImage& image) {
    m_image = image;
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    if (m_image.isNull() || width() <= 0 || height() <= 0)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    QRect target = rect();
    if (m_scaling == Scaling::KeepProportions) {
        // Example: a 400×200 image in a 100×100 control scales to 100×50, and centring leaves 25
        // pixels above and below it.
        const QSize fitted = m_image.size().scaled(size(), Qt::KeepAspectRatio);
        target = QRect(QPoint(0, 0), fitted);
        target.moveCenter(rect().center());
    }
    painter.drawImage(target, m_image);
}

void PictureBox::mousePressEvent(QMouseEvent* event) {
    // Accepted, so the release comes back here and not to the control underneath.
    m_pressed = event->button() == Qt::LeftButton;
    event->accept();
}

void PictureBox::mouseReleaseEvent(QMouseEvent* event) {
    // A drag that leaves the control before the release gives no click.
    const bool click =
        m_pressed && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint());
    m_pressed = false;
    event->accept();
    if (click)
        emit clicked();
}
