/*
 * Rasterises the built-in SVG through a painter onto a square image.
 */
#include "widgets/app_icon.h"

#include <QPainter>
#include <QSvgRenderer>

QImage SlatewickIconImage(int size) {
    QSvgRenderer renderer(QStringLiteral(":/slatewick/slatewick.svg"));
    if (!renderer.isValid() || size <= 0) return {};
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage has uninitialised pixels, which would show around the picture.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    renderer.render(&painter, QRectF(0, 0, size, size));
    return image;
}
