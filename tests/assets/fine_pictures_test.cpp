// The pictures for screens of twice the density: each is its plain twin drawn again on a
// grid twice as fine, so it has twice the size, the same colours and format, and the same
// outline: averaged back down to the plain size it differs from the plain picture only
// along the edges of its shapes, where the finer drawing is smoother.
#include <gtest/gtest.h>

#include <QImage>
#include <algorithm>
#include <cstdlib>

#include "picture_loading.h"
#include "picture_test_support.h"

namespace korvelix::test {
namespace {

const char* const kNames[] = {"Imagefondmer",   "ImageFondBlanc", "ImageEtrave", "ImageNoEtrave",
                              "ImageOuiEtrave", "ImageSOLetrave", "ImagePAH",    "ImagePAV",
                              "ImageDEH",       "ImageDEV",       "ImageFRH",    "ImageFRV",
                              "ImageSM",        "PanelPA",        "PanelDE",     "PanelFR",
                              "PanelSM",        "Tick",           "TickDisabled"};

// Each pixel the mean of the 2 x 2 pixels above it.
QImage averaged_down(const QImage& fine) {
  QImage plain(fine.width() / 2, fine.height() / 2, QImage::Format_RGB32);
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      int r = 0, g = 0, b = 0;
      for (int dy = 0; dy < 2; ++dy) {
        for (int dx = 0; dx < 2; ++dx) {
          const QRgb p = fine.pixel(2 * x + dx, 2 * y + dy);
          r += qRed(p);
          g += qGreen(p);
          b += qBlue(p);
        }
      }
      plain.setPixel(x, y, qRgb((r + 2) / 4, (g + 2) / 4, (b + 2) / 4));
    }
  }
  return plain;
}

int channel_distance(QRgb p, QRgb q) {
  return std::max({std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                   std::abs(qBlue(p) - qBlue(q))});
}

// A pixel away from any edge of a shape: its eight neighbours are all close to it in
// colour (the sea's mottling stays well within this).
bool inside_a_shape(const QImage& image, int x, int y) {
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      const int nx = x + dx;
      const int ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= image.width() || ny >= image.height()) return false;
      if (channel_distance(image.pixel(nx, ny), image.pixel(x, y)) > 40) return false;
    }
  }
  return true;
}

TEST(FinePictures, AreTwiceTheSizeInTheSameFormatAndCarryTheirDensity) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const QImage plain(picture_path(name));
    const QImage fine(picture_path_2x(name));
    ASSERT_FALSE(fine.isNull());
    EXPECT_EQ(fine.size(), plain.size() * 2);
    EXPECT_EQ(fine.devicePixelRatio(), 2.0);
    EXPECT_EQ(png_colour_type(picture_path_2x(name)), png_colour_type(picture_path(name)));
    // Painted, it covers the same area as the plain picture.
    EXPECT_EQ(fine.deviceIndependentSize(), QSizeF(plain.size()));
  }
}

TEST(FinePictures, AveragedDownDifferFromThePlainOnesOnlyAlongTheEdgesOfTheirShapes) {
  for (const char* name : kNames) {
    SCOPED_TRACE(name);
    const QImage plain = load_picture(name);
    const QImage fine = QImage(picture_path_2x(name)).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(fine.size(), plain.size() * 2);
    const QImage down = averaged_down(fine);
    int inside = 0;
    int inside_off = 0;
    long total = 0;
    int largest_inside = 0;
    for (int y = 0; y < plain.height(); ++y) {
      for (int x = 0; x < plain.width(); ++x) {
        const int d = channel_distance(plain.pixel(x, y), down.pixel(x, y));
        total += d;
        if (!inside_a_shape(plain, x, y)) continue;
        ++inside;
        largest_inside = std::max(largest_inside, d);
        inside_off += d > 12;
      }
    }
    // Most of every picture lies inside its shapes, and there the two agree closely. A
    // slanted edge drawn without smoothing may fill a whole plain pixel that the fine
    // drawing only partly covers: a few such pixels, never more than half a pixel's shift.
    EXPECT_GT(inside, plain.width() * plain.height() / 3);
    EXPECT_LE(inside_off, inside / 500);
    EXPECT_LE(largest_inside, 128);
    // Along the edges the finer drawing smooths, but no shape moves or changes size.
    EXPECT_LT(static_cast<double>(total) / (plain.width() * plain.height()), 10.0);
  }
}

// The pictures on the sea are drawn anew, not doubled: a doubled picture would be all
// 2 x 2 blocks of one colour.
TEST(FinePictures, OnTheSeaAreNotDoubledPixelByPixel) {
  for (const char* name :
       {"Imagefondmer", "ImageEtrave", "ImageNoEtrave", "ImageOuiEtrave", "ImageSOLetrave",
        "ImagePAH", "ImagePAV", "ImageDEH", "ImageDEV", "ImageFRH", "ImageFRV", "ImageSM"}) {
    const QImage fine = QImage(picture_path_2x(name)).convertToFormat(QImage::Format_RGB32);
    int blocks = 0;
    int uniform = 0;
    for (int y = 0; y + 1 < fine.height(); y += 2) {
      for (int x = 0; x + 1 < fine.width(); x += 2) {
        const QRgb p = fine.pixel(x, y);
        ++blocks;
        uniform +=
            fine.pixel(x + 1, y) == p && fine.pixel(x, y + 1) == p && fine.pixel(x + 1, y + 1) == p;
      }
    }
    EXPECT_LT(uniform, blocks * 9 / 10) << name;
  }
}

// The same measure finds a real difference: a picture against another of the same size.
TEST(FinePictures, TheMeasureTellsDifferentPicturesApart) {
  const QImage plain = load_picture("ImageEtrave");
  const QImage other =
      QImage(picture_path_2x("ImageNoEtrave")).convertToFormat(QImage::Format_RGB32);
  const QImage down = averaged_down(other);
  long total = 0;
  int inside_off = 0;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      const int d = channel_distance(plain.pixel(x, y), down.pixel(x, y));
      total += d;
      if (inside_a_shape(plain, x, y)) inside_off += d > 12;
    }
  }
  EXPECT_GT(inside_off, 0);
}

}  // namespace
}  // namespace korvelix::test
