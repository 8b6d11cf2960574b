// The thirteen board pictures and the desktop icon: sizes, stored colour format and the
// parts of their content that can be measured.
#include <gtest/gtest.h>

#include <QImage>
#include <QString>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ostream>

#include "picture_loading.h"
#include "picture_test_support.h"

namespace korvelix::test {
namespace {

struct StoredPicture {
  const char* path;
  int width;
  int height;
  int png_colour_type;  // 2: RGB, 8 bits a channel, no alpha; 3: palette
};
void PrintTo(const StoredPicture& p, std::ostream* os) {
  *os << p.path;
}

class StoredPictures : public ::testing::TestWithParam<StoredPicture> {};

TEST_P(StoredPictures, HaveTheirSizeAndAnOpaqueStoredFormat) {
  const StoredPicture& p = GetParam();
  const QImage image(p.path);
  ASSERT_FALSE(image.isNull()) << p.path;
  EXPECT_EQ(image.width(), p.width);
  EXPECT_EQ(image.height(), p.height);
  EXPECT_FALSE(image.hasAlphaChannel());
  EXPECT_EQ(png_colour_type(p.path), p.png_colour_type);
  EXPECT_EQ(png_bit_depth(p.path), 8);
}

INSTANTIATE_TEST_SUITE_P(
    All, StoredPictures,
    ::testing::Values(StoredPicture{":/pictures/Imagefondmer.png", 41, 41, 2},
                      StoredPicture{":/pictures/ImageFondBlanc.png", 41, 41, 3},
                      StoredPicture{":/pictures/ImageEtrave.png", 41, 41, 2},
                      StoredPicture{":/pictures/ImageNoEtrave.png", 41, 41, 2},
                      StoredPicture{":/pictures/ImageOuiEtrave.png", 41, 41, 2},
                      StoredPicture{":/pictures/ImageSOLetrave.png", 41, 41, 2},
                      StoredPicture{":/pictures/ImagePAH.png", 164, 41, 2},
                      StoredPicture{":/pictures/ImagePAV.png", 41, 164, 2},
                      StoredPicture{":/pictures/ImageDEH.png", 123, 41, 2},
                      StoredPicture{":/pictures/ImageDEV.png", 41, 123, 2},
                      StoredPicture{":/pictures/ImageFRH.png", 82, 41, 2},
                      StoredPicture{":/pictures/ImageFRV.png", 41, 82, 2},
                      StoredPicture{":/pictures/ImageSM.png", 47, 41, 2},
                      StoredPicture{":/pictures/PanelPA.png", 164, 41, 3},
                      StoredPicture{":/pictures/PanelDE.png", 123, 41, 3},
                      StoredPicture{":/pictures/PanelFR.png", 82, 41, 3},
                      StoredPicture{":/pictures/PanelSM.png", 41, 41, 3},
                      StoredPicture{":/pictures/Tick.png", 18, 18, 2},
                      StoredPicture{":/pictures/TickDisabled.png", 18, 18, 2},
                      StoredPicture{":/icons/korvelix.png", 256, 256, 2}));

TEST(PicturePath, NamesTheCompiledInPicture) {
  EXPECT_EQ(picture_path("ImageSM"), QString(":/pictures/ImageSM.png"));
  EXPECT_FALSE(QImage(picture_path("ImageSM")).isNull());
}

// ---------------------------------------------------------------------------------------
// Water

TEST(Sea, AveragesDarkSlateBlueGreenWithEveryPixelClose) {
  const QImage sea = load_picture("Imagefondmer");
  const Mean mean = mean_colour(sea, QRect(0, 0, 40, 40));
  EXPECT_NEAR(mean.r, 83, 3);
  EXPECT_NEAR(mean.g, 104, 3);
  EXPECT_NEAR(mean.b, 109, 3);
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 41; ++x) {
      const QRgb c = sea.pixel(x, y);
      ASSERT_LE(std::abs(qRed(c) - 83), 25) << x << "," << y;
      ASSERT_LE(std::abs(qGreen(c) - 104), 25) << x << "," << y;
      ASSERT_LE(std::abs(qBlue(c) - 109), 25) << x << "," << y;
    }
  }
}

// Mottled, not flat, and streaked along the rows: neighbours along a row differ less than
// neighbours down a column.
TEST(Sea, IsMottledWithHorizontalStreaks) {
  const QImage sea = load_picture("Imagefondmer");
  double sum = 0;
  double sum_sq = 0;
  double along_rows = 0;
  double down_columns = 0;
  for (int y = 0; y < 39; ++y) {
    for (int x = 0; x < 39; ++x) {
      const int g = qGreen(sea.pixel(x, y));
      sum += g;
      sum_sq += g * g;
      along_rows += std::abs(g - qGreen(sea.pixel(x + 1, y)));
      down_columns += std::abs(g - qGreen(sea.pixel(x, y + 1)));
    }
  }
  const double n = 39.0 * 39.0;
  const double spread = std::sqrt(sum_sq / n - (sum / n) * (sum / n));
  EXPECT_GT(spread, 4.0);
  EXPECT_LT(along_rows, 0.85 * down_columns);
}

// ---------------------------------------------------------------------------------------
// The ship mark and its overlays

TEST(ShipMark, IsAKiteShapedBowOnTheSea) {
  const QImage bow = load_picture("ImageEtrave");
  const QImage sea = load_picture("Imagefondmer");
  // Above the stem's top (y 3) and below the foam the water shows unchanged.
  for (int x = 0; x < 41; ++x) {
    for (const int y : {0, 1, 39, 40}) {
      EXPECT_EQ(bow.pixel(x, y), sea.pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_NE(bow.pixel(20, 4), sea.pixel(20, 4));
  EXPECT_EQ(bow.pixel(15, 15), kWhite);  // left face
  const QRgb shaded = bow.pixel(24, 9);  // right face
  EXPECT_TRUE(qRed(shaded) == qGreen(shaded) && qGreen(shaded) == qBlue(shaded));
  EXPECT_GT(qRed(shaded), 80);
  EXPECT_LT(qRed(shaded), 170);

  auto width_of_row = [&](int y) {
    int first = -1;
    int last = -1;
    for (int x = 0; x < 41; ++x) {
      const QRgb c = bow.pixel(x, y);
      const bool hull = qRed(c) == qGreen(c) && qGreen(c) == qBlue(c) && qRed(c) >= 90;
      if (hull) {
        first = first < 0 ? x : first;
        last = x;
      }
    }
    return first < 0 ? 0 : last - first + 1;
  };
  EXPECT_GE(width_of_row(11), 18);                    // widest at about y 11, x 9 to 30
  EXPECT_GE(width_of_row(11), width_of_row(25) + 8);  // and narrowing to the waterline
  for (int x = 6; x <= 35; ++x) {
    EXPECT_EQ(bow.pixel(x, 37), kWhite) << "foam at x " << x;
  }
}

// Just left of the white face, within the antialiased edge, lies a dark outline pixel.
TEST(ShipMark, HasABlackOutlineOnItsLeftFace) {
  const QImage bow = load_picture("ImageEtrave");
  for (int y = 6; y <= 28; ++y) {
    int first_white = -1;
    for (int x = 5; x < 21 && first_white < 0; ++x) {
      if (bow.pixel(x, y) == kWhite) {
        first_white = x;
      }
    }
    ASSERT_GT(first_white, 5) << "row " << y;
    int darkest = 255;
    for (int x = first_white - 3; x < first_white; ++x) {
      const QRgb c = bow.pixel(x, y);
      darkest = std::min(darkest, std::max({qRed(c), qGreen(c), qBlue(c)}));
    }
    EXPECT_LT(darkest, 80) << "row " << y;
  }
}

TEST(WrongMark, IsTheShipMarkCrossedByAThreePixelRedX) {
  const QImage crossed = load_picture("ImageNoEtrave");
  const QImage bow = load_picture("ImageEtrave");
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 41; ++x) {
      const bool on_x = std::abs(x - y) <= 1 || std::abs(x + y - 40) <= 1;
      if (on_x) {
        EXPECT_EQ(crossed.pixel(x, y), kRed) << x << "," << y;
      } else {
        EXPECT_EQ(crossed.pixel(x, y), bow.pixel(x, y)) << x << "," << y;
      }
    }
  }
}

struct FramedMark {
  const char* name;
  QRgb frame;
};
void PrintTo(const FramedMark& p, std::ostream* os) {
  *os << p.name;
}

class FramedMarks : public ::testing::TestWithParam<FramedMark> {};

// Two pixels along every edge of the 41 x 41 bitmap; of the shown 40 x 40 part that
// leaves two at the top and left and one at the right and bottom.
TEST_P(FramedMarks, AreTheShipMarkInsideATwoPixelFrame) {
  const QImage framed = load_picture(GetParam().name);
  const QImage bow = load_picture("ImageEtrave");
  const QRgb frame = GetParam().frame;
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < 41; ++x) {
      const bool edge = x < 2 || y < 2 || x > 38 || y > 38;
      EXPECT_EQ(framed.pixel(x, y), edge ? frame : bow.pixel(x, y)) << x << "," << y;
    }
  }
  EXPECT_NE(framed.pixel(2, 20), frame);
  EXPECT_NE(framed.pixel(38, 20), frame);
  EXPECT_NE(framed.pixel(20, 38), frame);
}

INSTANTIATE_TEST_SUITE_P(SunkAndSolution, FramedMarks,
                         ::testing::Values(FramedMark{"ImageOuiEtrave", kRed},
                                           FramedMark{"ImageSOLetrave", kNavy}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Blank, IsPlainWhite) {
  const QImage blank = load_picture("ImageFondBlanc");
  for (int y = 0; y < 41; ++y) {
    EXPECT_TRUE(row_is(blank, y, kWhite)) << "row " << y;
  }
}

// ---------------------------------------------------------------------------------------
// Ships

struct ShipPicture {
  const char* horizontal;
  const char* vertical;
  int squares;
  int hull_top;  // first and last pixel rows of the hull
  int hull_bottom;
  int highest;     // the top of the mast or island
  int top_square;  // the square, from the stern, that holds it
};
void PrintTo(const ShipPicture& p, std::ostream* os) {
  *os << p.horizontal;
}

class ShipPictures : public ::testing::TestWithParam<ShipPicture> {};

bool is_grid_line(int at, int squares) {
  return at % 41 == 40 && at / 41 < squares - 1;
}

TEST_P(ShipPictures, HaveSilverLinesWhereTheBoardsGridLinesFall) {
  const ShipPicture& s = GetParam();
  const QImage h = load_picture(s.horizontal);
  const QImage v = load_picture(s.vertical);
  for (int at = 0; at < h.width(); ++at) {
    const bool line = is_grid_line(at, s.squares);
    EXPECT_EQ(column_is(h, at, kSilver), line) << s.horizontal << " x " << at;
    EXPECT_EQ(row_is(v, at, kSilver), line) << s.vertical << " y " << at;
  }
}

TEST_P(ShipPictures, HaveTheHullAlongTheWholeLengthAndARakedBow) {
  const ShipPicture& s = GetParam();
  const QImage h = load_picture(s.horizontal);
  for (int y = 0; y < 41; ++y) {
    const bool hull = y >= s.hull_top && y <= s.hull_bottom;
    EXPECT_EQ(is_ship(h.pixel(10, y)), hull) << s.horizontal << " x 10, y " << y;
  }
  for (int x = 10; x < h.width() - 12; ++x) {
    if (!is_grid_line(x, s.squares)) {
      EXPECT_TRUE(is_ship(h.pixel(x, s.hull_top + 2))) << s.horizontal << " x " << x;
    }
  }
  auto rightmost = [&](int y) {
    int last = -1;
    for (int x = 0; x < h.width(); ++x) {
      last = is_ship(h.pixel(x, y)) ? x : last;
    }
    return last;
  };
  EXPECT_GE(rightmost(s.hull_top + 1), rightmost(s.hull_bottom) + 4) << s.horizontal;
  EXPECT_LT(rightmost(s.hull_top + 1), h.width() - 1);  // nothing in the unshown column
}

TEST_P(ShipPictures, RiseToTheirMastInTheRightSquare) {
  const ShipPicture& s = GetParam();
  const QImage h = load_picture(s.horizontal);
  int top = -1;
  int top_x = -1;
  for (int y = 0; y < 41 && top < 0; ++y) {
    for (int x = 0; x < h.width(); ++x) {
      if (is_ship(h.pixel(x, y))) {
        top = y;
        top_x = x;
        break;
      }
    }
  }
  EXPECT_NEAR(top, s.highest, 1) << s.horizontal;
  EXPECT_EQ(top_x / 41, s.top_square) << s.horizontal << " top at x " << top_x;
  // The top rows show the water of a water square.
  const QImage sea = load_picture("Imagefondmer");
  for (int x = 0; x < h.width(); ++x) {
    if (!is_grid_line(x, s.squares)) {
      EXPECT_EQ(h.pixel(x, 0), sea.pixel(x % 41, 0)) << s.horizontal << " x " << x;
    }
  }
}

// Bow at the top, keel along the right side: the shown part turned a quarter turn
// anticlockwise, so each square of the ship stays on a square of the board.
TEST_P(ShipPictures, StandUpAsTheirHorizontalTwinTurnedAnticlockwise) {
  const ShipPicture& s = GetParam();
  const QImage h = load_picture(s.horizontal);
  const QImage v = load_picture(s.vertical);
  const int shown = h.width() - 1;
  // Edge pixels blend with water that differs between the two, so each solid pixel of
  // one must be ship in the other.
  auto solid = [](QRgb c) { return std::max({qRed(c), qGreen(c), qBlue(c)}) < 12; };
  int ship_pixels = 0;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < shown; ++x) {
      if (is_grid_line(x, s.squares)) {
        continue;
      }
      const QRgb in_h = h.pixel(x, y);
      const QRgb in_v = v.pixel(y, shown - 1 - x);
      ship_pixels += solid(in_h) ? 1 : 0;
      ASSERT_TRUE(!solid(in_h) || is_ship(in_v)) << s.vertical << " from " << x << "," << y;
      ASSERT_TRUE(!solid(in_v) || is_ship(in_h)) << s.vertical << " from " << x << "," << y;
    }
  }
  EXPECT_GT(ship_pixels, 200);
  const QImage sea = load_picture("Imagefondmer");
  for (int y = 0; y < v.height(); ++y) {
    if (!is_grid_line(y, s.squares)) {
      EXPECT_EQ(v.pixel(0, y), sea.pixel(0, y % 41)) << s.vertical << " y " << y;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Fleet, ShipPictures,
                         ::testing::Values(ShipPicture{"ImagePAH", "ImagePAV", 4, 22, 35, 4, 1},
                                           ShipPicture{"ImageDEH", "ImageDEV", 3, 27, 35, 6, 1},
                                           ShipPicture{"ImageFRH", "ImageFRV", 2, 16, 24, 9, 1}),
                         [](const auto& info) { return std::string(info.param.horizontal); });

TEST(Carrier, HasAFlatDeckWithTheIslandStraddlingTheMiddleSquares) {
  const QImage carrier = load_picture("ImagePAH");
  // The deck row is unbroken from the square stern to the bow.
  for (int x = 2; x <= 152; ++x) {
    if (!is_grid_line(x, 4)) {
      EXPECT_TRUE(is_ship(carrier.pixel(x, 22))) << "deck at x " << x;
    }
  }
  EXPECT_TRUE(is_ship(carrier.pixel(2, 22)));
  EXPECT_FALSE(is_ship(carrier.pixel(1, 22)));
  // The island stands higher than anything else on deck on both sides of the line at 81.
  for (const int x : {74, 90}) {
    EXPECT_TRUE(is_ship(carrier.pixel(x, 13))) << "island at x " << x;
  }
  for (int x = 0; x < 164; ++x) {
    if (x < 68 || x > 96) {
      EXPECT_FALSE(is_ship(carrier.pixel(x, 16))) << "only the island rises above y 17, x " << x;
    }
  }
}

TEST(Submarine, IsASlimHullWhoseBowTipLiesOutsideTheSquare) {
  const QImage sub = load_picture("ImageSM");
  for (int y = 0; y < 41; ++y) {
    EXPECT_EQ(is_ship(sub.pixel(20, y)), y >= 17 && y <= 22) << "hull at x 20, y " << y;
  }
  bool tip_beyond_square = false;
  for (int x = 40; x <= 43; ++x) {
    for (int y = 17; y <= 22; ++y) {
      tip_beyond_square |= is_ship(sub.pixel(x, y));
    }
  }
  EXPECT_TRUE(tip_beyond_square);
  for (int y = 0; y < 41; ++y) {
    for (int x = 45; x < 47; ++x) {
      EXPECT_FALSE(is_ship(sub.pixel(x, y))) << x << "," << y;
    }
  }
  EXPECT_TRUE(is_ship(sub.pixel(31, 13)));   // conning tower
  EXPECT_FALSE(is_ship(sub.pixel(24, 13)));  // and nothing else that high but the fins
  EXPECT_TRUE(is_ship(sub.pixel(2, 15)));    // tail fins above and below the stern
  EXPECT_TRUE(is_ship(sub.pixel(2, 24)));
  for (int x = 0; x < 47; ++x) {
    EXPECT_FALSE(column_is(sub, x, kSilver)) << "no grid line at x " << x;
  }
}

// ---------------------------------------------------------------------------------------

TEST(DesktopIcon, IsTheBowOnTheSeaDrawnLarge) {
  const QImage icon = QImage(":/icons/korvelix.png").convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(icon.size(), QSize(256, 256));
  const Mean corner = mean_colour(icon, QRect(0, 0, 40, 40));
  EXPECT_NEAR(corner.r, 83, 15);
  EXPECT_NEAR(corner.g, 104, 15);
  EXPECT_NEAR(corner.b, 109, 15);
  int white_left = 0;
  int grey_right = 0;
  for (int y = 60; y < 180; ++y) {
    for (int x = 70; x < 190; ++x) {
      const QRgb c = icon.pixel(x, y);
      white_left += (x < 125 && c == kWhite) ? 1 : 0;
      grey_right += (x > 131 && qRed(c) == qBlue(c) && qRed(c) > 80 && qRed(c) < 170) ? 1 : 0;
    }
  }
  EXPECT_GT(white_left, 2000);
  EXPECT_GT(grey_right, 2000);
}

// The desktop's smaller icons are the same drawing made at their own size: close on
// average to the large icon shrunk to that size, the bow lit on the left of its stem and
// shaded on the right, on the sea.
TEST(DesktopIcon, SmallerSizesAreTheSameBowOnTheSea) {
  const QImage large = QImage(":/icons/korvelix.png").convertToFormat(QImage::Format_RGB32);
  for (const int size : {16, 32, 48, 64, 128}) {
    const QString path = QStringLiteral(KORVELIX_ASSETS_DIR "/icons/korvelix-%1.png").arg(size);
    SCOPED_TRACE(path.toStdString());
    EXPECT_EQ(png_colour_type(path), 2);
    const QImage icon = QImage(path).convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(icon.size(), QSize(size, size));

    const QImage shrunk = large.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    double difference = 0;
    for (int y = 0; y < size; ++y) {
      for (int x = 0; x < size; ++x) {
        const QRgb a = icon.pixel(x, y);
        const QRgb b = shrunk.pixel(x, y);
        difference += std::abs(qRed(a) - qRed(b)) + std::abs(qGreen(a) - qGreen(b)) +
                      std::abs(qBlue(a) - qBlue(b));
      }
    }
    EXPECT_LT(difference / (3.0 * size * size), 12.0);

    // Areas of the 41-pixel drawing: inside the lit and the shaded side of the bow, and
    // the sea in the top-left corner.
    auto area = [size](double x, double y, double w, double h) {
      const double k = size / 41.0;
      return QRect(static_cast<int>(x * k), static_cast<int>(y * k),
                   std::max(1, static_cast<int>(w * k)), std::max(1, static_cast<int>(h * k)));
    };
    const Mean lit = mean_colour(icon, area(14, 12, 5, 10));
    const Mean shaded = mean_colour(icon, area(22, 14, 4, 8));
    const Mean sea = mean_colour(icon, area(0, 0, 7, 7));
    EXPECT_GT(lit.r, 190);
    EXPECT_GT(lit.r, shaded.r + 50);
    EXPECT_NEAR(shaded.r, shaded.b, 8);
    EXPECT_NEAR(sea.r, 83, 15);
    EXPECT_NEAR(sea.g, 104, 15);
    EXPECT_NEAR(sea.b, 109, 15);
  }
}

}  // namespace
}  // namespace korvelix::test
