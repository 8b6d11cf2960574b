// What the header, the full repaint and the solution overlay paint, and in which order.
#include "board_painting.h"

#include <gtest/gtest.h>

#include "core_fixtures.h"

namespace korvelix {
namespace {

using testing::board_from_text;
using testing::RecordingPainter;

// Columns 5, 8 and 10 and rows 9 and 10 hold no ship.
const std::vector<std::string>& kBoard = testing::kSampleFleet;

TEST(DrawHeader, FillsTheStripColumnFirstAndWritesEveryClueButTheCorner) {
  BoardState state = board_from_text(kBoard);
  RecordingPainter painter;
  draw_header(state, painter);
  ASSERT_EQ(painter.calls.size(), 22u + 20u);
  EXPECT_EQ(painter.calls[0], "header 0 0");
  EXPECT_EQ(painter.calls[10], "header 0 10");
  EXPECT_EQ(painter.calls[11], "header 0 0") << "the corner is filled twice";
  EXPECT_EQ(painter.calls[21], "header 10 0");
  EXPECT_EQ(painter.calls[22], "clue 58 13 4");
  EXPECT_EQ(painter.calls[31], "clue 427 13 0") << "an empty column shows 0";
  EXPECT_EQ(painter.calls[32], "clue 17 54 5");
  EXPECT_EQ(painter.calls[41], "clue 17 423 0");
}

TEST(RedrawBoard, PaintsNothingBeforeTheFirstGame) {
  BoardState state = board_from_text(kBoard);
  state.game_started = false;
  state.mark_grid(3, 3) = kMarkWater;
  RecordingPainter painter;
  redraw_board(state, painter);
  EXPECT_TRUE(painter.calls.empty());
}

TEST(RedrawBoard, RebuildsEverythingFromTheStateInOrder) {
  BoardState state = board_from_text(kBoard);
  state.mark_grid(5, 5) = kMarkWater;
  state.mark_grid(3, 5) = kMarkShip;  // the player's ship mark on an open square
  // The carrier given and locked: its ship marks are not painted, its picture is.
  for (int c = 1; c <= 4; ++c) {
    state.mark_grid(c, 1) = kMarkShip;
    state.open_grid(c, 1) = kLocked;
  }
  RecordingPainter painter;
  redraw_board(state, painter);

  std::vector<std::string> expected;
  for (int column : {5, 8, 10}) {
    for (int r = 1; r <= 10; ++r) {
      expected.push_back("water " + std::to_string(column) + " " + std::to_string(r));
    }
  }
  for (int row : {9, 10}) {
    for (int c = 1; c <= 10; ++c) {
      expected.push_back("water " + std::to_string(c) + " " + std::to_string(row));
    }
  }
  expected.push_back("water 5 5");
  EXPECT_EQ(painter.only("water"), expected);
  EXPECT_EQ(painter.only("shipmark"), (std::vector<std::string>{"shipmark 3 5"}));
  EXPECT_EQ(painter.only("ship"), (std::vector<std::string>{"ship carrier 1 1 1"}));
  EXPECT_EQ(painter.calls.front(), "header 0 0");
  EXPECT_EQ(painter.calls.back(), "ship carrier 1 1 1");
}

TEST(RedrawBoard, DrawsEveryLockedShipInRegisterOrderAndEndsWithTheOverlayAfterALoss) {
  BoardState state = board_from_text(kBoard);
  state.open_grid.fill(kLocked);  // as after a win
  RecordingPainter painter;
  redraw_board(state, painter);
  EXPECT_EQ(painter.only("ship"),
            (std::vector<std::string>{"ship carrier 1 1 1", "ship destroyer 6 1 0",
                                      "ship destroyer 7 6 0", "ship frigate 1 3 0",
                                      "ship frigate 1 8 1", "ship frigate 9 6 0",
                                      "ship submarine 3 5 0", "ship submarine 4 7 0",
                                      "ship submarine 9 2 0", "ship submarine 9 4 0"}));

  BoardState lost = board_from_text(kBoard);
  lost.game_over = true;
  lost.mark_grid(3, 5) = kMarkWater;
  RecordingPainter after_loss;
  redraw_board(lost, after_loss);
  EXPECT_EQ(after_loss.calls.back(), "solution 9 7") << "the overlay comes last";
  EXPECT_EQ(after_loss.only("sunk"), (std::vector<std::string>{"sunk 3 5"}));
}

TEST(ShowSolution, MarksWhatThePlayerGotWrongOrMissedOnOpenSquaresOnly) {
  BoardState state = board_from_text(kBoard);
  struct Case {
    int column, row;
    std::uint8_t mark;
  };
  const Case cases[] = {
      {5, 5, kMarkShip},   // water with a ship mark: wrong mark
      {7, 1, kMarkBlank},  // water left blank: nothing
      {8, 1, kMarkWater},  // water marked water: nothing
      {3, 5, kMarkWater},  // ship marked water: sunk mark
      {4, 7, kMarkShip},   // ship marked ship: nothing
      {9, 2, kMarkBlank},  // ship not found: solution mark
  };
  // Everything else correct, so only the table's squares can paint.
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      state.mark_grid(c, r) = is_ship_code(state.solution_grid(c, r)) ? kMarkShip : kMarkWater;
    }
  }
  for (const Case& c : cases) {
    state.mark_grid(c.column, c.row) = c.mark;
  }
  // A locked square is left alone whatever it holds.
  state.mark_grid(1, 1) = kMarkBlank;
  state.open_grid(1, 1) = kLocked;
  RecordingPainter painter;
  show_solution(state, painter);
  EXPECT_EQ(painter.calls,
            (std::vector<std::string>{"sunk 3 5", "wrong 5 5", "solution 9 2"}))
      << "columns outer, rows inner";
}

}  // namespace
}  // namespace korvelix
