// Small measuring tools shared by the picture tests.
#pragma once

#include <QImage>
#include <QRgb>
#include <QString>

namespace korvelix::test {

inline constexpr QRgb kSilver = qRgb(192, 192, 192);
inline constexpr QRgb kWhite = qRgb(255, 255, 255);
inline constexpr QRgb kBlack = qRgb(0, 0, 0);
inline constexpr QRgb kRed = qRgb(255, 0, 0);
inline constexpr QRgb kNavy = qRgb(0, 0, 128);
inline constexpr QRgb kOlive = qRgb(128, 128, 0);

// The compiled-in picture `name`, as 32-bit RGB; fails the test when it is missing.
QImage load_picture(const QString& name);

// PNG colour type from the file's header: 2 for 8-bit-per-channel RGB, 3 for a palette.
int png_colour_type(const QString& path);
int png_bit_depth(const QString& path);

// Part of a ship's black silhouette; the antialiased edge pixels count from half-dark on.
bool is_ship(QRgb c);

bool column_is(const QImage& image, int x, QRgb colour);
bool row_is(const QImage& image, int y, QRgb colour);

struct Mean {
  double r, g, b;
};
Mean mean_colour(const QImage& image, const QRect& area);

}  // namespace korvelix::test
