// Loading the compiled-in pictures; see picture_loading.h.
#include "picture_loading.h"

#include <QFile>
#include <QGuiApplication>

namespace korvelix {

// Builds picture resource paths and turns a picture's flat ground colour into transparency.
// transparent_pixmap chooses the plain or the doubled file, then transparent_image loads it and
// rewrites its pixels.
QString picture_path(const QString& name) {
  return QStringLiteral(":/pictures/") + name + ".png";
}

QString picture_path_2x(const QString& name) {
  return QStringLiteral(":/pictures/") + name + "@2x.png";
}

QImage transparent_image(const QString& path, QColor see_through) {
  QImage image(path);
  if (image.isNull()) {
    return image;
  }
  const qreal ratio = image.devicePixelRatio();
  // One 32-bit value per pixel, which the cast of each scan line to QRgb below relies on.
  image = image.convertToFormat(QImage::Format_ARGB32);
  image.setDevicePixelRatio(ratio);
  // Alpha is masked off here and in the loop, so (128, 128, 0) compares as 0x808000.
  const QRgb key = see_through.rgb() & RGB_MASK;
  for (int y = 0; y < image.height(); ++y) {
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      // The stored pictures are opaque, so only the colour decides.
      line[x] = (line[x] & RGB_MASK) == key ? 0u : (line[x] | ~RGB_MASK);
    }
  }
  return image;
}

QPixmap transparent_pixmap(const QString& path, QColor see_through) {
  QString chosen = path;
  if (qGuiApp != nullptr && qGuiApp->devicePixelRatio() > 1.0 && path.endsWith(".png")) {
    const QString twin = path.chopped(4) + QStringLiteral("@2x.png");
    if (QFile::exists(twin)) chosen = twin;
  }
  return QPixmap::fromImage(transparent_image(chosen, see_through));
}

}  // namespace korvelix
