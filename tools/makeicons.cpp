// Renders the program's SVG icon as the PNG sizes desktops look for.
//
//   makeicons <icon.svg> <output folder>

#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

// Exits with 2 and a usage line unless there are exactly two arguments. Exits with 1 and no
// message if the SVG fails to load or the folder cannot be created.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: makeicons <icon.svg> <output folder>\n");
        return 2;
    }
    QSvgRenderer svg(QString::fromLocal8Bit(argv[1]));
    const QString folder = QString::fromLocal8Bit(argv[2]);
    if (!svg.isValid() || !QDir().mkpath(folder))
        return 1;
    // Each size becomes one square PNG, for example 48 gives <folder>/velvanta-48.png.
    for (int size : {16, 24, 32, 48, 64, 128, 256}) {
        QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
        // A new QImage holds uninitialised pixels, so the fill is what keeps the area outside the
        // drawing transparent.
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        // With no target rectangle, the whole SVG is stretched over the full square image.
        svg.render(&painter);
        // The painter is ended before saving, so all drawing is finished when the image is
        // written.
        painter.end();
        if (!image.save(QStringLiteral("%1/velvanta-%2.png").arg(folder).arg(size)))
            return 1;
    }
    return 0;
}
