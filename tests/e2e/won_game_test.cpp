// A game won from the screen: the clues read off the header strip, the given ships and
// the water off the board, the fleet found by the solver, and every square marked with
// real clicks. Then the congratulation panel, the whole fleet as pictures, and OK.
#include <gtest/gtest.h>

#include "board_on_screen.h"
#include "puzzle_reading.h"
#include "running_game.h"
#include "solver.h"

namespace korvelix::e2e {
namespace {

TEST(WonGame, FromTheScreenShowsTheFleetAndTheCongratulationUntilOk) {
  RunningGame game;
  ASSERT_TRUE(game.start());
  const int menu_bar = game.window().height() - 495;

  // New's puzzles are not all unique; a player would guess, a test takes another puzzle.
  // About 28 % of level-1 puzzles have one solution, so 60 tries all fail fewer than once
  // in 200 million runs.
  constexpr int kAttempts = 60;
  QImage board = game.board();
  std::optional<Grid> fleet;
  for (int attempt = 0; attempt < kAttempts && !fleet; ++attempt) {
    if (attempt > 0) {
      game.click_new();
      board = game.board_after_change(board);
    }
    std::string why;
    const std::optional<ShownPuzzle> puzzle = read_puzzle(board, why);
    ASSERT_TRUE(puzzle) << why << "; board saved to "
                        << save_for_inspection(board, "unreadable_puzzle").toStdString();
    std::optional<Grid> found;
    const int layouts = count_layouts(*puzzle, 2, [&](const Grid& layout) { found = layout; });
    ASSERT_GE(layouts, 1) << "the puzzle read from the screen has no solution";
    if (layouts == 1) fleet = found;
  }
  ASSERT_TRUE(fleet) << kAttempts << " puzzles in a row had more than one solution";

  // Every blank square gets its mark; the last one wins.
  BoardLooks looks = looks_of(board);
  int moves = 0;
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      if (looks[c - 1][r - 1] != SquareLook::blank) continue;
      const bool ship = (*fleet)(c, r) != kWater;
      game.click_square(c, r, ship ? Button::right : Button::left);
      const QImage after = game.board_after_change(board);
      ASSERT_NE(after, board) << "the click on (" << c << ", " << r << ") changed nothing";
      board = after;
      ++moves;
    }
  }
  ASSERT_GT(moves, 0);

  const QImage won = game.window_shot();
  save_shot(won, "won_game");
  EXPECT_GT(win_panel_share(won, menu_bar), 0.5)
      << "no congratulation panel; window saved to "
      << save_for_inspection(won, "won_game").toStdString();
  // The ships the player found are drawn whole now, like the given ones. The panel hides
  // part of the board, so look at the board once it is gone.
  game.click_at(game.window().topLeft() +
                    QPoint(kWinPanel.left() + 120 + 16, kWinPanel.top() + menu_bar + 16 + 12),
                Button::left);
  const QImage after_ok = game.board_after_change(board);
  const QImage window_after_ok = game.window_shot();
  EXPECT_LT(win_panel_share(window_after_ok, menu_bar), 0.05) << "OK left the panel up";
  looks = looks_of(after_ok);
  EXPECT_EQ(count_looks(looks, SquareLook::ship_picture), 20);
  EXPECT_EQ(count_looks(looks, SquareLook::water), 80);
}

}  // namespace
}  // namespace korvelix::e2e
