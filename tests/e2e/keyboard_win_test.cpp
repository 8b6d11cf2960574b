// A game won with the keyboard alone, through real X key presses: F2 until the puzzle on
// the screen has one answer, the arrows to walk the cursor, E for water and N for a ship
// mark on every blank square, then Enter to close the congratulation.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QThread>

#include "board_on_screen.h"
#include "puzzle_reading.h"
#include "running_game.h"
#include "solver.h"

namespace korvelix::e2e {
namespace {

bool wait_for(const std::function<bool()>& done, int timeout_ms) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeout_ms) {
    if (done()) return true;
    QThread::msleep(40);
  }
  return done();
}

TEST(KeyboardGame, IsWonWithKeyPressesAlone) {
  RunningGame game;
  ASSERT_TRUE(game.start());
  const int menu_bar = game.window().height() - 495;
  ASSERT_TRUE(
      run(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(game.window_id())}));

  // As the mouse win does: another puzzle (F2) until the one on the screen has one answer.
  constexpr int kAttempts = 60;
  QImage board = game.board();
  std::optional<Grid> fleet;
  for (int attempt = 0; attempt < kAttempts && !fleet; ++attempt) {
    if (attempt > 0) {
      press({"F2"});
      board = game.board_after_change(board);
    }
    std::string why;
    const std::optional<ShownPuzzle> puzzle = read_puzzle(board, why);
    ASSERT_TRUE(puzzle) << why << "; board saved to "
                        << save_for_inspection(board, "keys_unreadable_puzzle").toStdString();
    std::optional<Grid> found;
    const int layouts = count_layouts(*puzzle, 2, [&](const Grid& layout) { found = layout; });
    ASSERT_GE(layouts, 1) << "the puzzle read from the screen has no solution";
    if (layouts == 1) fleet = found;
  }
  ASSERT_TRUE(fleet) << kAttempts << " puzzles in a row had more than one solution";

  // The first keys show the cursor on the top-left square, wherever it was.
  press({"Prior", "Home"});
  int at_column = 1;
  int at_row = 1;
  const BoardLooks looks = looks_of(board);
  int moves = 0;
  for (int r = 1; r <= 10; ++r) {
    for (int c = 1; c <= 10; ++c) {
      if (looks[c - 1][r - 1] != SquareLook::blank) continue;
      const bool ship = (*fleet)(c, r) != kWater;
      press(path(at_column, at_row, c, r) << (ship ? "n" : "e"));
      at_column = c;
      at_row = r;
      const QImage after = game.board_after_change(board);
      ASSERT_NE(after, board) << "the keys for (" << c << ", " << r << ") changed nothing";
      board = after;
      ++moves;
    }
  }
  ASSERT_GT(moves, 0);

  ASSERT_TRUE(wait_for([&] { return win_panel_share(game.window_shot(), menu_bar) > 0.5; }, 3000))
      << "no congratulation panel; window saved to "
      << save_for_inspection(game.window_shot(), "keys_won_game").toStdString();
  save_shot(game.window_shot(), "keys_won_game");
  press({"Return"});
  EXPECT_TRUE(wait_for([&] { return win_panel_share(game.window_shot(), menu_bar) < 0.05; }, 3000))
      << "Enter left the panel up";

  // The whole fleet is drawn; the cursor's frame covers the edge of its own square only.
  const BoardLooks end = looks_of(game.board_after_change(board, 500));
  int pictures = 0;
  int water = 0;
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      if (c == at_column && r == at_row) continue;
      pictures += end[c - 1][r - 1] == SquareLook::ship_picture;
      water += end[c - 1][r - 1] == SquareLook::water;
    }
  }
  const bool last_is_ship = (*fleet)(at_column, at_row) != kWater;
  EXPECT_EQ(pictures, last_is_ship ? 19 : 20);
  EXPECT_EQ(water, last_is_ship ? 80 : 79);
}

}  // namespace
}  // namespace korvelix::e2e
