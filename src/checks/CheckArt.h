#pragma once

#include <QPixmap>
#include <QString>

// The artwork of the check screens, drawn from the SVG files under :/art/checks.
namespace CheckArt {

QPixmap picture(const QString& name, QSize size);

} // namespace CheckArt
