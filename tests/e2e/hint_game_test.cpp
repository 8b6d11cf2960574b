// A game of the single solution mode won on the real window with the hint alone: H, then W
// or S on the square the cursor's frame has moved to, as the balloon's ground says (pale
// blue water, pale sand a ship), again and again until the congratulation shows.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "board_on_screen.h"
#include "running_game.h"

namespace korvelix::e2e {
namespace {

const QRgb kCursorColour = qRgb(255, 140, 0);
const QRgb kWaterGround = qRgb(215, 232, 255);
const QRgb kShipGround = qRgb(255, 236, 190);

// The square whose cursor frame shows on the board, as 10 * (column - 1) + row, or 0: its
// top line, the grid line above the square and the square's first row, is the cursor's.
int framed_square(const QImage& board) {
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      const int x = 41 * c + 20;
      const int y = 41 * r - 1;
      if (board.pixel(x, y) == kCursorColour && board.pixel(x, y + 1) == kCursorColour) {
        return 10 * (c - 1) + r;
      }
    }
  }
  return 0;
}

int count_of(const QImage& image, QRgb colour) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) count += image.pixel(x, y) == colour;
  }
  return count;
}

TEST(HintGame, IsWonWithHAndThenWOrSAlone) {
  RunningGame game;
  ASSERT_TRUE(game.start(std::string("UNIQUE=1\r\n")));
  const int menu_bar = game.window().height() - 495;
  ASSERT_TRUE(
      run(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(game.window_id())}));

  QImage board = game.board();
  int last = 0;
  int hints = 0;
  for (; hints < 100; ++hints) {
    if (win_panel_share(game.window_shot(), menu_bar) > 0.5) break;
    press({"h"});
    // The frame moves to the hinted square (another one each time: the last was played).
    QElapsedTimer clock;
    clock.start();
    int square = 0;
    QImage window;
    while (clock.elapsed() < 5000) {
      const QImage now = game.board();
      square = framed_square(now);
      window = game.window_shot();
      if (square != 0 && square != last &&
          count_of(window, kWaterGround) + count_of(window, kShipGround) > 500) {
        board = now;
        break;
      }
      square = 0;
      QThread::msleep(40);
    }
    ASSERT_NE(square, 0) << "hint " << hints << ": no frame on a new square; window saved to "
                         << save_for_inspection(game.window_shot(), "hint_no_frame").toStdString();
    if (hints == 0) save_shot(window, "hint_first");
    const bool ship = count_of(window, kShipGround) > count_of(window, kWaterGround);
    press({ship ? "s" : "w"});
    board = game.board_after_change(board);
    last = square;
  }
  const QImage won = game.window_shot();
  save_shot(won, "hint_won");
  ASSERT_GT(win_panel_share(won, menu_bar), 0.5)
      << "no congratulation after " << hints << " hints; window saved to "
      << save_for_inspection(won, "hint_not_won").toStdString();
  EXPECT_GT(hints, 10);
  ASSERT_EQ(game.close(), 0);
}

}  // namespace
}  // namespace korvelix::e2e
