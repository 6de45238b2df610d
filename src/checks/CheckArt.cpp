/*
 * Draws a named SVG from the check artwork onto a transparent pixmap of the requested size.
 */
#include "CheckArt.h"

#include <QPainter>
#include <QSvgRenderer>

namespace CheckArt {

QPixmap picture(const QString& name, QSize size) {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/art/checks/%1.svg").arg(name));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    return pixmap;
}

} // namespace CheckArt
