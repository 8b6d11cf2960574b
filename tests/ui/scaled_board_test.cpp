// The board on a screen of higher density, run with QT_SCALE_FACTOR set (1.5 and 2): the
// surface follows the screen's ratio, the fine pictures land one to one at twice the
// density, the clue digits are drawn at the screen's resolution, and at any ratio every
// square shows whole between whole grid lines; and the hint's balloon, measured at the
// screen's density, covers none of the squares and clues the hint marks.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QtMath>

#include "board_grid.h"
#include "board_painting.h"
#include "core_fixtures.h"
#include "hint.h"
#include "hint_texts.h"
#include "picture_loading.h"
#include "step_solver.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

qreal screen_ratio() {
  return qEnvironmentVariable("QT_SCALE_FACTOR", "1").toDouble();
}

// Share of the 2 x 2 blocks of `area` whose four pixels are one colour.
double uniform_block_share(const QImage& image, QRect area) {
  int blocks = 0;
  int uniform = 0;
  for (int y = area.top(); y + 1 <= area.bottom(); y += 2) {
    for (int x = area.left(); x + 1 <= area.right(); x += 2) {
      const QRgb p = image.pixel(x, y);
      ++blocks;
      uniform += image.pixel(x + 1, y) == p && image.pixel(x, y + 1) == p &&
                 image.pixel(x + 1, y + 1) == p;
    }
  }
  return blocks == 0 ? 1.0 : static_cast<double>(uniform) / blocks;
}

TEST(ScaledBoard, TheSurfaceFollowsTheScreensRatio) {
  ASSERT_GT(screen_ratio(), 1.0) << "run with QT_SCALE_FACTOR above 1";
  BoardGrid board;
  EXPECT_EQ(board.devicePixelRatioF(), screen_ratio());
  EXPECT_EQ(board.surface().devicePixelRatio(), screen_ratio());
  const int pixels = qCeil(kBoardPixels * screen_ratio());
  EXPECT_EQ(board.surface().size(), QSize(pixels, pixels));
  // Sizes and places stay in drawing-area pixels.
  EXPECT_EQ(board.size(), QSize(BoardGrid::kOuterSize, BoardGrid::kOuterSize));
}

TEST(ScaledBoard, AtTwiceTheDensityTheFinePicturesLandOneToOne) {
  if (screen_ratio() != 2.0) GTEST_SKIP() << "only at QT_SCALE_FACTOR=2";
  BoardGrid board;
  board.draw_ship_picture(ShipKind::destroyer, 3, 2, kHorizontal);
  board.draw_ship_mark(5, 5);
  const QImage& surface = board.surface();
  const QImage destroyer =
      QImage(picture_path_2x("ImageDEH")).convertToFormat(QImage::Format_RGB32);
  const QImage bow = QImage(picture_path_2x("ImageEtrave")).convertToFormat(QImage::Format_RGB32);
  int differing = 0;
  for (int y = 0; y < 80; ++y) {
    for (int x = 0; x < 244; ++x)
      differing += surface.pixel(246 + x, 164 + y) != destroyer.pixel(x, y);
    for (int x = 0; x < 80; ++x) differing += surface.pixel(410 + x, 410 + y) != bow.pixel(x, y);
  }
  EXPECT_EQ(differing, 0);
  // Nothing beyond the ship's squares and the lines between them.
  EXPECT_EQ(surface.pixel(246 + 244, 164 + 10), qRgb(255, 255, 255));
  EXPECT_EQ(surface.pixel(246 + 10, 164 + 80), qRgb(255, 255, 255));
  EXPECT_LT(uniform_block_share(surface, QRect(246, 164, 80, 80)), 0.9);
}

TEST(ScaledBoard, ClueDigitsAreDrawnAtTheScreensResolution) {
  BoardState state = testing::board_from_text(testing::kSampleFleet);
  BoardGrid board;
  draw_header(state, board);
  const QImage& surface = board.surface();
  const qreal r = screen_ratio();
  // The clue of column A, "4", in header square (1, 0).
  const QRect square(qCeil(41 * r), 0, qFloor(40 * r), qFloor(40 * r));
  int dark = 0;
  for (int y = square.top(); y <= square.bottom(); ++y) {
    for (int x = square.left(); x <= square.right(); ++x) dark += qGray(surface.pixel(x, y)) < 128;
  }
  EXPECT_GT(dark, 0);
  if (r == 2.0) {
    EXPECT_LT(uniform_block_share(surface, square.adjusted(14, 20, -30, -30)), 1.0);
  }
}

// The ship panel's pictures and the OK tick come at the screen's density too.
TEST(ScaledBoard, ThePanelPicturesAndTheTickComeAtTwiceTheResolution) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  EXPECT_EQ(form.ImageDEH1->pixmap().devicePixelRatio(), 2.0);
  EXPECT_EQ(form.ImageDEH1->pixmap().size(), QSize(246, 82));
  EXPECT_TRUE(form.BitBtnOK->icon().availableSizes().contains(QSize(36, 36)))
      << form.BitBtnOK->icon().availableSizes().size();
}

// A whole game on the shown window, every sea square water: at the screen's ratio each
// square shows the sea right up to its edges and every grid line runs whole.
TEST(ScaledBoard, EverySquareShowsWholeBetweenWholeGridLines) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Timerdebut->stop();
  form.TimerdebutTimer();
  BoardState& state = form.board_state();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      state.mark_grid(c, r) = kMarkWater;
      state.open_grid(c, r) = kOpen;
    }
  }
  state.game_over = false;
  form.client->repaint();
  const QImage shown = form.StringGridGame->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const qreal r = screen_ratio();
  ASSERT_EQ(shown.width(), qCeil(BoardGrid::kOuterSize * r));
  const auto device = [&](double logical) { return static_cast<int>(std::floor(logical * r)); };
  const int origin = BoardGrid::kBorder;
  const auto is_sea = [](QRgb p) {
    return std::abs(qRed(p) - 83) <= 26 && std::abs(qGreen(p) - 104) <= 26 &&
           std::abs(qBlue(p) - 109) <= 26;
  };
  // The device pixels well inside each square, a pixel in from its edges, all show sea.
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int row = 1; row <= kSeaSize; ++row) {
      const int left = device(origin + 41 * c + 1) + 1;
      const int top = device(origin + 41 * row + 1) + 1;
      const int right = device(origin + 41 * c + 39) - 1;
      const int bottom = device(origin + 41 * row + 39) - 1;
      int not_sea = 0;
      for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) not_sea += !is_sea(shown.pixel(x, y));
      }
      EXPECT_EQ(not_sea, 0) << "square " << c << "," << row;
    }
  }
  // Each grid line: a device column (row) inside its place that is line-coloured over the
  // whole sea.
  const auto is_line = [](QRgb p) { return p == qRgb(192, 192, 192) || p == qRgb(0, 0, 0); };
  for (int k = 1; k <= kSeaSize; ++k) {
    const double line = origin + 41 * k + 40;
    bool whole_column = false;
    bool whole_row = false;
    for (int at = device(line); at < qCeil((line + 1) * r); ++at) {
      bool column = true;
      bool row = true;
      for (int i = device(origin + 41); i < device(origin + 451) - 1; ++i) {
        column = column && is_line(shown.pixel(at, i));
        row = row && is_line(shown.pixel(i, at));
      }
      whole_column = whole_column || column;
      whole_row = whole_row || row;
    }
    EXPECT_TRUE(whole_column) << "vertical line " << k;
    EXPECT_TRUE(whole_row) << "horizontal line " << k;
  }
  // The sunken border closes the board on all four sides: its outer light edge is there.
  EXPECT_EQ(shown.pixel(shown.width() - 1, shown.height() / 2), qRgb(255, 255, 255));
  EXPECT_EQ(shown.pixel(shown.width() / 2, shown.height() - 1), qRgb(255, 255, 255));
}

// A game of level 3 in the single solution mode played from the hints, each trial's chain
// walked link by link: at every point the balloon lies in the client area clear of every
// mark, every clue and the hinted square.
TEST(ScaledBoard, TheHintsBalloonCoversNoMarkedSquareNorClue) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Timerdebut->stop();
  form.TimerdebutTimer();
  form.MenuSolutionUnique->trigger();
  form.MenuExpert->trigger();
  int shown = 0;
  const auto check = [&] {
    const QRect balloon = form.hint_balloon()->geometry();
    ASSERT_TRUE(form.hint_balloon()->isVisible());
    EXPECT_TRUE(form.client->rect().contains(balloon));
    const std::vector<QRect> marked = test::marked_rects(form);
    ASSERT_FALSE(marked.empty());
    for (const QRect& mark : marked) {
      EXPECT_FALSE(balloon.intersects(mark)) << form.hint_balloon()->text().toStdString();
    }
    for (const QRect& clues : test::clue_strips(form)) EXPECT_FALSE(balloon.intersects(clues));
    ++shown;
  };
  BoardState& state = form.board_state();
  for (std::optional<Hint> hint = next_hint(state); hint; hint = next_hint(state)) {
    form.MenuIndice->trigger();
    check();
    for (int link = 1; link <= chain_links(hint->step) + 1; ++link) {
      form.MenuIndice->trigger();
      check();
    }
    form.StringGridGameSquarePlayed(
        hint->step.value == kMarkShip ? MouseButton::right : MouseButton::left,
        hint->step.square.column, hint->step.square.row);
  }
  EXPECT_TRUE(board_won(state));
  EXPECT_GT(shown, 30);
}

}  // namespace
}  // namespace korvelix
