// The single solution mode played from the screen: started from a settings file that
// turns it on, three puzzles in a row, each read off the screen, each with exactly one
// answer, each won with real clicks at the first try, and the mode still in the settings
// file written at the close.
#include <gtest/gtest.h>

#include <string>

#include "board_on_screen.h"
#include "puzzle_reading.h"
#include "running_game.h"
#include "solver.h"

namespace korvelix::e2e {
namespace {

using test::read_bytes;

// The middle of OK, at (120, 16) in the congratulation panel and 33 x 25.
const QPoint kOkMiddle(184 + 120 + 16, 200 + 16 + 12);

TEST(SingleSolutionGame, ThreePuzzlesInARowEachWithOneAnswerAreWonWithoutAGuess) {
  RunningGame game;
  ASSERT_TRUE(game.start(std::string("UNIQUE=1\r\n")));
  const int menu_bar = game.window().height() - 495;

  QImage board = game.board();
  for (int puzzle = 1; puzzle <= 3; ++puzzle) {
    SCOPED_TRACE("puzzle " + std::to_string(puzzle));
    if (puzzle > 1) {
      game.click_new();
      board = game.board_after_change(board);
    }
    std::string why;
    const std::optional<ShownPuzzle> shown = read_puzzle(board, why);
    ASSERT_TRUE(shown) << why << "; board saved to "
                       << save_for_inspection(board, "unreadable_single_solution").toStdString();
    std::optional<Grid> fleet;
    ASSERT_EQ(count_layouts(*shown, 2, [&](const Grid& layout) { fleet = layout; }), 1)
        << "the puzzle on the screen does not have exactly one answer; board saved to "
        << save_for_inspection(board, "not_one_answer").toStdString();

    // Every blank square gets its mark; the last one wins.
    const BoardLooks looks = looks_of(board);
    for (int c = 1; c <= 10; ++c) {
      for (int r = 1; r <= 10; ++r) {
        if (looks[c - 1][r - 1] != SquareLook::blank) continue;
        game.click_square(c, r, (*fleet)(c, r) != kWater ? Button::right : Button::left);
        const QImage after = game.board_after_change(board);
        ASSERT_NE(after, board) << "the click on (" << c << ", " << r << ") changed nothing";
        board = after;
      }
    }
    const QImage won = game.window_shot();
    save_shot(won, "single_solution_won_" + QString::number(puzzle));
    ASSERT_TRUE(win_panel_share(won, menu_bar) > 0.5)
        << "no congratulation panel; window saved to "
        << save_for_inspection(won, "single_solution_won").toStdString();

    game.click_at(game.window().topLeft() + kOkMiddle + QPoint(0, menu_bar), Button::left);
    board = game.board_after_change(board);
    const BoardLooks after_ok = looks_of(board);
    EXPECT_EQ(count_looks(after_ok, SquareLook::ship_picture), 20);
    EXPECT_EQ(count_looks(after_ok, SquareLook::water), 80);
  }

  ASSERT_EQ(game.close(), 0);
  EXPECT_EQ(read_bytes(game.program_folder() / "korvelix.ini"),
            "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=1\r\nUNIQUE=1\r\n");
}

}  // namespace
}  // namespace korvelix::e2e
