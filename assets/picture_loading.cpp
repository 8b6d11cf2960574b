// Loading the compiled-in pictures; see picture_loading.h.
#include "picture_loading.h"

namespace korvelix {

QString picture_path(const QString& name) {
  return QStringLiteral(":/pictures/") + name + ".png";
}

QImage transparent_image(const QString& path, QColor see_through) {
  QImage image(path);
  if (image.isNull()) {
    return image;
  }
  image = image.convertToFormat(QImage::Format_ARGB32);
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
  return QPixmap::fromImage(transparent_image(path, see_through));
}

}  // namespace korvelix
