// The ship-panel pictures, the OK button's ticks and the see-through loading the window
// shows them with.
#include <gtest/gtest.h>

#include <QImage>
#include <QPixmap>
#include <QSet>
#include <algorithm>
#include <initializer_list>
#include <ostream>
#include <vector>

#include "picture_loading.h"
#include "picture_test_support.h"

namespace korvelix::test {
namespace {

// Checks the stored panel pictures and ticks pixel by pixel, then that loading with a see-through
// colour hides that colour and nothing else. Two parameterised suites run their tests once per
// table row: PanelPicture rows carry the expected width, grey and line columns, SeeThrough rows a
// picture name and the colour to hide. Stored pixels come through load_picture as opaque 32-bit
// RGB, so they can be compared directly with the colour constants. The ticks have plain tests,
// because the enabled and disabled pictures are also compared with each other.
struct PanelPicture {
  const char* name;
  int width;
  QRgb grey;
  // The columns that are grey from top to bottom, both outer borders included: the four squares of
  // a panel 164 wide need five lines, at 0, 41, 81, 122 and 163.
  std::vector<int> lines_x;
  const char* board_twin;  // the board picture with the same silhouette, or nullptr
};
// GoogleTest finds this overload through the parameter's namespace and prints the name in failure
// messages instead of the raw bytes of the struct.
void PrintTo(const PanelPicture& p, std::ostream* os) {
  *os << p.name;
}

class PanelPictures : public ::testing::TestWithParam<PanelPicture> {};

TEST_P(PanelPictures, UseExactlyWhiteBlackAndTheirGrey) {
  const PanelPicture& p = GetParam();
  const QImage panel = load_picture(p.name);
  ASSERT_EQ(panel.size(), QSize(p.width, 41));
  QSet<QRgb> colours;
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < p.width; ++x) {
      colours.insert(panel.pixel(x, y));
    }
  }
  // Set equality works both ways: one smoothed edge pixel in a fourth colour fails, and so does a
  // picture that lacks one of the three.
  EXPECT_EQ(colours, (QSet<QRgb>{kWhite, kBlack, p.grey}));
}

TEST_P(PanelPictures, OutlineEachSquareWithGreyLines) {
  const PanelPicture& p = GetParam();
  const QImage panel = load_picture(p.name);
  for (int x = 0; x < p.width; ++x) {
    const bool line = std::find(p.lines_x.begin(), p.lines_x.end(), x) != p.lines_x.end();
    // Compared with the expected flag, so a broken line fails and so does an extra grey column
    // that is not in the list.
    EXPECT_EQ(column_is(panel, x, p.grey), line) << p.name << " x " << x;
  }
  for (int y = 0; y < 41; ++y) {
    EXPECT_EQ(row_is(panel, y, p.grey), y == 0 || y == 40) << p.name << " y " << y;
  }
}

// The panel shows the same ship as the board: nearly every black pixel of the panel's
// silhouette is ship in the board picture too.
TEST_P(PanelPictures, ShowTheShipsSilhouette) {
  const PanelPicture& p = GetParam();
  const QImage panel = load_picture(p.name);
  int black = 0;
  int also_on_board = 0;
  // Without a twin the board stays null, and only the amount of black is checked.
  const QImage board = p.board_twin ? load_picture(p.board_twin) : QImage();
  for (int y = 0; y < 41; ++y) {
    for (int x = 0; x < p.width; ++x) {
      if (panel.pixel(x, y) != kBlack) {
        continue;
      }
      ++black;
      if (!board.isNull() && is_ship(board.pixel(x, y))) {
        ++also_on_board;
      }
    }
  }
  // Integer arithmetic: for a width of 164 the bound is 6724 / 10 = 672, so at least 673 pixels
  // must be black.
  EXPECT_GT(black, p.width * 41 / 10) << p.name;
  if (!board.isNull()) {
    // With 700 black pixels the bound is 630, so at least 631 must also be ship on the board.
    EXPECT_GT(also_on_board, black * 9 / 10) << p.name;
  }
}

constexpr QRgb kDarkGrey = qRgb(136, 136, 136);
constexpr QRgb kLightGrey = qRgb(120, 120, 120);

// The last argument turns each picture name into the test's suffix, so names must be unique and
// hold only characters that GoogleTest allows there.
INSTANTIATE_TEST_SUITE_P(
    Panel, PanelPictures,
    ::testing::Values(PanelPicture{"PanelPA", 164, kDarkGrey, {0, 41, 81, 122, 163}, "ImagePAH"},
                      PanelPicture{"PanelDE", 123, kDarkGrey, {0, 40, 81, 122}, "ImageDEH"},
                      PanelPicture{"PanelFR", 82, kLightGrey, {0, 41, 81}, "ImageFRH"},
                      PanelPicture{"PanelSM", 41, kLightGrey, {0, 40}, nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------

bool is_grey(QRgb c) {
  // Black and white pass as well, which the embossed tick needs for its white pixels.
  return qRed(c) == qGreen(c) && qGreen(c) == qBlue(c);
}

TEST(Ticks, StandOnOliveAndShareOneShape) {
  const QImage enabled = load_picture("Tick");
  const QImage disabled = load_picture("TickDisabled");
  ASSERT_EQ(enabled.size(), QSize(18, 18));
  ASSERT_EQ(disabled.size(), QSize(18, 18));
  int olive = 0;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 18; ++x) {
      const bool ground = enabled.pixel(x, y) == kOlive;
      // Comparing the ground pixel by pixel is what proves the shared shape; equal totals alone
      // would let a shifted tick through.
      EXPECT_EQ(disabled.pixel(x, y) == kOlive, ground) << x << "," << y;
      olive += ground ? 1 : 0;
    }
  }
  // The bound is 1944 / 10 = 194, so at least 195 of the 324 pixels must be ground.
  EXPECT_GT(olive, 18 * 18 * 6 / 10);
  for (const QPoint corner : {QPoint(0, 0), QPoint(17, 0), QPoint(0, 17), QPoint(17, 17)}) {
    EXPECT_EQ(enabled.pixel(corner), kOlive);
  }
}

TEST(Ticks, EnabledIsGreenWithANavyShadowAndDisabledIsGreyEmbossed) {
  const QImage enabled = load_picture("Tick");
  const QImage disabled = load_picture("TickDisabled");
  int green = 0;
  int navy = 0;
  int white = 0;
  int grey = 0;
  for (int y = 0; y < 18; ++y) {
    for (int x = 0; x < 18; ++x) {
      const QRgb e = enabled.pixel(x, y);
      // A range rather than one exact green, so differing shades count; navy below must match
      // exactly.
      green += (qGreen(e) >= 100 && qRed(e) < 60 && qBlue(e) < 60) ? 1 : 0;
      navy += e == kNavy ? 1 : 0;
      const QRgb d = disabled.pixel(x, y);
      if (d != kOlive) {
        EXPECT_TRUE(is_grey(d)) << "disabled " << x << "," << y;
        white += d == kWhite ? 1 : 0;
        // The limits keep white, counted just above, and near-black out of this count.
        grey += (qRed(d) > 60 && qRed(d) < 200) ? 1 : 0;
      }
    }
  }
  EXPECT_GT(green, 20);
  EXPECT_GT(navy, 8);
  EXPECT_GT(white, 8);
  EXPECT_GT(grey, 20);
}

// ---------------------------------------------------------------------------------------

struct SeeThrough {
  const char* name;
  QColor see_through;
};
void PrintTo(const SeeThrough& p, std::ostream* os) {
  *os << p.name;
}

class SeeThroughPictures : public ::testing::TestWithParam<SeeThrough> {};

TEST_P(SeeThroughPictures, HideExactlyTheGroundColour) {
  const SeeThrough& s = GetParam();
  const QImage stored = load_picture(s.name);
  const QPixmap pixmap = transparent_pixmap(picture_path(s.name), s.see_through);
  ASSERT_EQ(pixmap.size(), stored.size());
  ASSERT_TRUE(pixmap.hasAlphaChannel());
  // Brings the pixmap to one known layout with an alpha channel, whatever format it uses
  // internally.
  const QImage shown = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
  int hidden = 0;
  for (int y = 0; y < stored.height(); ++y) {
    for (int x = 0; x < stored.width(); ++x) {
      // rgb() gives an opaque value and RGB32 pixels read as opaque too, so whole values can be
      // compared.
      const bool ground = stored.pixel(x, y) == s.see_through.rgb();
      hidden += ground ? 1 : 0;
      const QRgb c = shown.pixel(x, y);
      ASSERT_EQ(qAlpha(c), ground ? 0 : 255) << s.name << " " << x << "," << y;
      if (!ground) {
        // The mask drops the alpha byte, leaving just the colour to compare.
        ASSERT_EQ(c & RGB_MASK, stored.pixel(x, y) & RGB_MASK) << s.name << " " << x << "," << y;
      }
    }
  }
  // Together the two bounds demand at least one hidden and one visible pixel, so a see-through
  // colour that never occurs in the picture cannot pass unnoticed.
  EXPECT_GT(hidden, 0);
  EXPECT_LT(hidden, stored.width() * stored.height());
}

INSTANTIATE_TEST_SUITE_P(PanelAndTicks, SeeThroughPictures,
                         ::testing::Values(SeeThrough{"PanelPA", kPanelSeeThrough},
                                           SeeThrough{"PanelDE", kPanelSeeThrough},
                                           SeeThrough{"PanelFR", kPanelSeeThrough},
                                           SeeThrough{"PanelSM", kPanelSeeThrough},
                                           SeeThrough{"Tick", kTickSeeThrough},
                                           SeeThrough{"TickDisabled", kTickSeeThrough}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SeeThroughLoading, GivesANullPictureForAMissingFile) {
  EXPECT_TRUE(transparent_image(picture_path("NoSuchPicture"), kPanelSeeThrough).isNull());
  EXPECT_TRUE(transparent_pixmap(picture_path("NoSuchPicture"), kPanelSeeThrough).isNull());
}

}  // namespace
}  // namespace korvelix::test
