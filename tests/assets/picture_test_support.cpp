// Small measuring tools shared by the picture tests.
#include "picture_test_support.h"

#include <gtest/gtest.h>

#include <QFile>

#include "picture_loading.h"

namespace korvelix::test {

// Loads compiled-in pictures and measures them for the tests. Loading converts to 32-bit RGB, so
// palette pictures and RGB ones read alike; the PNG header functions therefore read the file
// itself, where the stored form can still be seen. The other functions work on pixels already
// loaded.
QImage load_picture(const QString& name) {
  QImage image(picture_path(name));
  EXPECT_FALSE(image.isNull()) << name.toStdString();
  return image.convertToFormat(QImage::Format_RGB32);
}

namespace {
QByteArray png_header(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    return {};
  }
  // A shorter file yields fewer bytes, which the callers detect by the size and answer with -1.
  return file.read(26);
}
}  // namespace

// Signature (8 bytes), IHDR length and type (8), width and height (8), then bit depth and
// colour type.
int png_colour_type(const QString& path) {
  const QByteArray header = png_header(path);
  return header.size() == 26 ? static_cast<unsigned char>(header[25]) : -1;
}

int png_bit_depth(const QString& path) {
  const QByteArray header = png_header(path);
  // The bit depth follows 8 + 8 + 8 bytes, hence index 24.
  return header.size() == 26 ? static_cast<unsigned char>(header[24]) : -1;
}

bool is_ship(QRgb c) {
  return qRed(c) < 40 && qGreen(c) < 52 && qBlue(c) < 55;
}

bool column_is(const QImage& image, int x, QRgb colour) {
  for (int y = 0; y < image.height(); ++y) {
    if ((image.pixel(x, y) & RGB_MASK) != (colour & RGB_MASK)) {
      return false;
    }
  }
  return true;
}

bool row_is(const QImage& image, int y, QRgb colour) {
  for (int x = 0; x < image.width(); ++x) {
    if ((image.pixel(x, y) & RGB_MASK) != (colour & RGB_MASK)) {
      return false;
    }
  }
  return true;
}

Mean mean_colour(const QImage& image, const QRect& area) {
  Mean sum{0, 0, 0};
  // QRect's bottom() and right() are the last row and column inside the area, so both loops
  // include them.
  for (int y = area.top(); y <= area.bottom(); ++y) {
    for (int x = area.left(); x <= area.right(); ++x) {
      const QRgb c = image.pixel(x, y);
      sum.r += qRed(c);
      sum.g += qGreen(c);
      sum.b += qBlue(c);
    }
  }
  const double n = static_cast<double>(area.width()) * area.height();
  return {sum.r / n, sum.g / n, sum.b / n};
}

}  // namespace korvelix::test
