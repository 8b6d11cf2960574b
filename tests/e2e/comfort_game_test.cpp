// Undo, redo and water in one stroke on the real program in the single solution mode: a
// column's ships marked and its water filled by a click on its clue, the fill taken back and
// played again with Ctrl+Z and Ctrl+Y, a mark more, the window closed and the program
// started again, the moves taken back further across the restart, and the game won; after
// the win Ctrl+Z changes nothing.
#include <gtest/gtest.h>

#include <QThread>
#include <filesystem>
#include <string>

#include "board_on_screen.h"
#include "puzzle_reading.h"
#include "running_game.h"
#include "solver.h"
#include "temp_folder.h"

namespace korvelix::e2e {
namespace {

namespace fs = std::filesystem;

void focus(RunningGame& game) {
  ASSERT_TRUE(
      run(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(game.window_id())}));
}

// The board once it shows `expected`, or as it is after `timeout_ms`.
QImage board_when(const RunningGame& game, const QImage& expected, int timeout_ms = 3000) {
  QImage board = game.board();
  for (int waited = 0; board != expected && waited < timeout_ms; waited += 50) {
    QThread::msleep(50);
    board = game.board();
  }
  return board;
}

TEST(ComfortGame, FillsUndoesAndRedoesAcrossARestartAndWins) {
  RunningGame game;
  ASSERT_TRUE(game.start(std::string("UNIQUE=1\r\n")));
  focus(game);
  QImage board = game.board();
  std::string why;
  const std::optional<ShownPuzzle> puzzle = read_puzzle(board, why);
  ASSERT_TRUE(puzzle) << why << "; saved to "
                      << save_for_inspection(board, "comfort_unreadable").toStdString();
  std::optional<Grid> found;
  ASSERT_EQ(count_layouts(*puzzle, 2, [&](const Grid& layout) { found = layout; }), 1);
  const Grid fleet = *found;
  auto ship = [&](int c, int r) { return fleet(c, r) != kWater; };

  // A column with a ship square and blank water squares left: its ships marked by hand.
  BoardLooks looks = looks_of(board);
  int column = 0;
  for (int c = 1; c <= 10 && column == 0; ++c) {
    bool has_ship = false;
    bool has_blank_water = false;
    for (int r = 1; r <= 10; ++r) {
      const bool blank = looks[c - 1][r - 1] == SquareLook::blank;
      has_ship |= blank && ship(c, r);
      has_blank_water |= blank && !ship(c, r);
    }
    if (has_ship && has_blank_water) column = c;
  }
  ASSERT_NE(column, 0) << "no column to fill";
  for (int r = 1; r <= 10; ++r) {
    if (looks[column - 1][r - 1] != SquareLook::blank || !ship(column, r)) continue;
    game.click_square(column, r, Button::right);
    board = game.board_after_change(board);
  }
  const QImage before_fill = board;

  // A click on the clue waters the rest of the column in one stroke.
  game.click_at(game.on_screen(kPitch * column + 20, 20), Button::left);
  const QImage filled = game.board_after_change(before_fill);
  looks = looks_of(filled);
  for (int r = 1; r <= 10; ++r) {
    EXPECT_NE(looks[column - 1][r - 1], SquareLook::blank) << "row " << r << " left blank";
  }
  press({"ctrl+z"});
  EXPECT_EQ(board_when(game, before_fill), before_fill) << "Ctrl+Z did not take the fill back";
  press({"ctrl+y"});
  EXPECT_EQ(board_when(game, filled), filled) << "Ctrl+Y did not play the fill again";

  // One water mark more, then close and start again.
  looks = looks_of(filled);
  int water_c = 0;
  int water_r = 0;
  for (int c = 1; c <= 10 && water_c == 0; ++c) {
    for (int r = 1; r <= 10 && water_c == 0; ++r) {
      if (looks[c - 1][r - 1] == SquareLook::blank && !ship(c, r)) {
        water_c = c;
        water_r = r;
      }
    }
  }
  ASSERT_NE(water_c, 0);
  game.click_square(water_c, water_r, Button::left);
  const QImage before_close = game.board_after_change(filled);
  ASSERT_EQ(game.close(), 0) << game.output().toStdString();
  EXPECT_NE(test::read_bytes(game.program_folder() / "korvelix.rec").find("\r\nMOVES="),
            std::string::npos);

  ASSERT_TRUE(game.restart());
  EXPECT_EQ(game.board(), before_close);
  focus(game);
  // Across the restart: the water mark, then the fill, then a ship mark.
  press({"ctrl+z"});
  EXPECT_EQ(board_when(game, filled), filled) << "the water mark was not taken back";
  press({"ctrl+z"});
  EXPECT_EQ(board_when(game, before_fill), before_fill) << "the fill was not taken back";
  press({"ctrl+shift+z"});
  board = board_when(game, filled);
  EXPECT_EQ(board, filled) << "Ctrl+Shift+Z did not play the fill again";

  // The game won square by square; after the win Ctrl+Z changes nothing.
  looks = looks_of(board);
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      if (looks[c - 1][r - 1] != SquareLook::blank) continue;
      game.click_square(c, r, ship(c, r) ? Button::right : Button::left);
      board = game.board_after_change(board);
    }
  }
  const int menu_bar = game.window().height() - 495;
  const QImage won = game.window_shot();
  save_shot(won, "comfort_game_won");
  EXPECT_GT(win_panel_share(won, menu_bar), 0.5)
      << "no congratulation; saved to " << save_for_inspection(won, "comfort_won").toStdString();
  press({"ctrl+z"});
  QThread::msleep(300);
  EXPECT_EQ(game.board(), board) << "Ctrl+Z changed a won game";
  EXPECT_EQ(game.close(), 0);
}

}  // namespace
}  // namespace korvelix::e2e
