#include "app/Resources.h"

#include "app/ControlIds.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <array>

// Outside any namespace, as the resource initialiser requires.
static void InitResources() {
    Q_INIT_RESOURCE(resources);
}

namespace {

QImage Render(const QString& path, QSize size, QImage::Format format) {
    static const bool initialised = (InitResources(), true);
    (void)initialised;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    QSvgRenderer renderer{file.readAll()};
    QImage image(size, format);
    image.fill(image.hasAlphaChannel() ? Qt::transparent : Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    return image;
}

} // namespace

QIcon LoadAppIcon() {
    QIcon icon;
    for (int size : std::array{16, 24, 32, 48, 64, 96, 128}) {
        icon.addPixmap(QPixmap::fromImage(Render(QStringLiteral(":/vrek/icon128.svg"), {size, size},
                                                 QImage::Format_ARGB32_Premultiplied)));
    }
    return icon;
}

QPixmap LoadBitmap(int resource) {
    switch (resource) {
    case IDB_APPROACH_12NM:
        return QPixmap::fromImage(
            Render(QStringLiteral(":/vrek/bitmap137.svg"), {339, 107}, QImage::Format_RGB888));
    case IDB_APPROACH_RUNWAY:
        return QPixmap::fromImage(
            Render(QStringLiteral(":/vrek/bitmap138.svg"), {132, 344}, QImage::Format_RGB888));
    default:
        return {};
    }
}
