// Moves named by their square, as the keys and a screen reader make them: the same effect
// as the mouse release on that square, and the keyboard cursor's steps over the sea.
#include <gtest/gtest.h>

#include <random>

#include "board_cursor.h"
#include "core_fixtures.h"
#include "moves.h"
#include "new_game.h"

namespace korvelix {
namespace {

using testing::RecordingFeedback;
using testing::RecordingPainter;

// Two copies of the same game, one played by square and one by mouse releases in the
// middle of the same squares, agree after every move: marks, locks, flags, every painter
// call and every sound, through losses, wins and New.
TEST(SquareMoves, AMoveBySquareAndTheSameMouseReleaseAgreeInEveryDetail) {
  std::mt19937 rng(2024);
  ClockRandom random_a(5);
  ClockRandom random_b(5);
  BoardState by_square;
  BoardState by_mouse;
  by_square.game_started = by_mouse.game_started = true;
  RecordingPainter painter_square;
  RecordingPainter painter_mouse;
  RecordingFeedback feedback_square;
  RecordingFeedback feedback_mouse;
  int losses = 0;
  int wins = 0;
  for (int game = 0; game < 40; ++game) {
    new_game(by_square, random_a, painter_square, game % 3 + 1);
    new_game(by_mouse, random_b, painter_mouse, game % 3 + 1);
    ASSERT_EQ(by_square.solution_grid, by_mouse.solution_grid);
    // Half the games are played towards the win, the others blindly.
    const bool aim = game % 2 == 0;
    for (int move = 0; move < 300 && !by_square.game_over; ++move) {
      const int column = static_cast<int>(rng() % 10) + 1;
      const int row = static_cast<int>(rng() % 10) + 1;
      MouseButton button = static_cast<MouseButton>(rng() % 3);
      if (aim) {
        button = is_ship_code(by_square.solution_grid(column, row)) ? MouseButton::right
                                                                    : MouseButton::left;
        if (button == MouseButton::right && by_square.mark_grid(column, row) == kMarkShip) {
          button = MouseButton::middle;
        }
      }
      play_square(by_square, painter_square, feedback_square, button, column, row);
      board_mouse_up(by_mouse, painter_mouse, feedback_mouse, button, 41 * column + 20,
                     41 * row + 20);
      ASSERT_EQ(by_square.mark_grid, by_mouse.mark_grid) << "game " << game << " move " << move;
      ASSERT_EQ(by_square.open_grid, by_mouse.open_grid);
      ASSERT_EQ(by_square.game_over, by_mouse.game_over);
      ASSERT_EQ(painter_square.calls, painter_mouse.calls);
      ASSERT_EQ(feedback_square.calls, feedback_mouse.calls);
    }
    losses += by_square.game_over;
    wins += board_won(by_square);
  }
  // Both endings were gone through.
  EXPECT_GT(losses, 0);
  EXPECT_GT(wins, 0);
}

TEST(SquareMoves, SquaresOutsideTheSeaChangeNothing) {
  BoardState state = testing::board_from_text(testing::kSampleFleet);
  const BoardState before = state;
  RecordingPainter painter;
  RecordingFeedback feedback;
  for (auto [column, row] : {std::pair{0, 5}, {5, 0}, {0, 0}, {11, 5}, {5, 11}, {-1, 3}}) {
    for (MouseButton b : {MouseButton::left, MouseButton::right, MouseButton::middle}) {
      play_square(state, painter, feedback, b, column, row);
    }
  }
  EXPECT_EQ(state.mark_grid, before.mark_grid);
  EXPECT_TRUE(painter.calls.empty());
  EXPECT_TRUE(feedback.calls.empty());
}

TEST(BoardWon, OnlyWhenEverySquareCarriesItsRightMark) {
  BoardState state = testing::board_from_text(testing::kSampleFleet);
  EXPECT_FALSE(board_won(state));
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      state.mark_grid(c, r) = is_ship_code(state.solution_grid(c, r)) ? kMarkShip : kMarkWater;
    }
  }
  EXPECT_TRUE(board_won(state));
  state.mark_grid(9, 2) = kMarkWater;  // a ship square watered
  EXPECT_FALSE(board_won(state));
}

TEST(BoardCursor, StepsStopAtTheEdgesAndHomeEndPageKeysJumpAlongTheLine) {
  struct Case {
    BoardCursor from;
    CursorMove move;
    BoardCursor to;
  };
  const Case cases[] = {
      {{1, 1}, CursorMove::left, {1, 1}},         {{1, 1}, CursorMove::up, {1, 1}},
      {{1, 1}, CursorMove::right, {2, 1}},        {{1, 1}, CursorMove::down, {1, 2}},
      {{10, 10}, CursorMove::right, {10, 10}},    {{10, 10}, CursorMove::down, {10, 10}},
      {{10, 10}, CursorMove::left, {9, 10}},      {{10, 10}, CursorMove::up, {10, 9}},
      {{10, 1}, CursorMove::right, {10, 1}},      {{1, 10}, CursorMove::down, {1, 10}},
      {{5, 7}, CursorMove::row_start, {1, 7}},    {{5, 7}, CursorMove::row_end, {10, 7}},
      {{1, 7}, CursorMove::row_start, {1, 7}},    {{10, 7}, CursorMove::row_end, {10, 7}},
      {{5, 7}, CursorMove::column_start, {5, 1}}, {{5, 7}, CursorMove::column_end, {5, 10}},
  };
  for (const Case& c : cases) {
    const BoardCursor to = moved(c.from, c.move);
    EXPECT_EQ(to, c.to) << "from " << c.from.column << "," << c.from.row << " move "
                        << static_cast<int>(c.move) << " gave " << to.column << "," << to.row;
  }
  // Ten steps from one corner reach the other and no further.
  BoardCursor cursor;
  for (int i = 0; i < 12; ++i) cursor = moved(moved(cursor, CursorMove::right), CursorMove::down);
  EXPECT_EQ(cursor, (BoardCursor{10, 10}));
}

}  // namespace
}  // namespace korvelix
