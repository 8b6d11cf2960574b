// Mouse releases on the board: the square under the pointer, each button on each kind of
// square, the loss and the win.
#include "moves.h"

#include <gtest/gtest.h>

#include <random>

#include "core_fixtures.h"
#include "new_game.h"

namespace korvelix {
namespace {

using testing::board_from_text;
using testing::RecordingFeedback;
using testing::RecordingPainter;

// The tests count on these squares, given as column and row: 5 5 and 7 1 are water, and 3 5, 4 7,
// 9 2 and 9 4 are submarines.
const std::vector<std::string>& kBoard = testing::kSampleFleet;

// Pixel in the middle of a square.
int mid(int index) { return 41 * index + 20; }

TEST(SquareAt, FollowsTheTruncatedQuotientAndIgnoresTheFirstPixelAndBeyondTheBoard) {
  struct Case {
    int pixel;
    bool inside;
    int index;
  };
  // The index is the pixel divided by 41 and cut down: 82 / 41 gives 2, 122 / 41 still 2, 123 / 41
  // gives 3. Pixel 41 would give 1 but lies outside, so square 1 starts at 42 and is one pixel
  // narrower than the others; square 10 ends at 450, as 451 / 41 gives 11.
  const Case cases[] = {{-5, false, 0},  {0, false, 0},  {40, false, 0}, {41, false, 0},
                        {42, true, 1},   {81, true, 1},  {82, true, 2},  {122, true, 2},
                        {123, true, 3},  {449, true, 10}, {450, true, 10}, {451, false, 11},
                        {460, false, 11}};
  for (const Case& c : cases) {
    int column = 0;
    int row = 0;
    // The other coordinate stays in the middle of square 5, at pixel 225, so the pixel under test
    // alone decides the answer.
    EXPECT_EQ(square_at(c.pixel, mid(5), column, row), c.inside) << "x " << c.pixel;
    // Outside the board the index is not compared; the values in those rows only show the
    // quotient.
    if (c.inside) {
      EXPECT_EQ(column, c.index) << "x " << c.pixel;
    }
    EXPECT_EQ(square_at(mid(5), c.pixel, column, row), c.inside) << "y " << c.pixel;
    if (c.inside) {
      EXPECT_EQ(row, c.index) << "y " << c.pixel;
    }
  }
}

struct Play {
  BoardState state = board_from_text(kBoard);
  RecordingPainter painter;
  RecordingFeedback feedback;
  // Goes through pixels, as a real release does, so square_at's rule applies here as well.
  void release(MouseButton button, int column, int row) {
    board_mouse_up(state, painter, feedback, button, mid(column), mid(row));
  }
  // Marks every square correctly except the listed ones.
  void solve_all_but(std::initializer_list<std::pair<int, int>> left_blank) {
    for (int c = 1; c <= 10; ++c) {
      for (int r = 1; r <= 10; ++r) {
        // Written straight into the grid: nothing is painted and no win check runs, so a fully
        // right board can stand here with the win not yet shown.
        state.mark_grid(c, r) = is_ship_code(state.solution_grid(c, r)) ? kMarkShip : kMarkWater;
      }
    }
    for (auto [c, r] : left_blank) state.mark_grid(c, r) = kMarkBlank;
  }
};

TEST(Moves, EachButtonOnEachKindOfSquare) {
  struct Case {
    const char* what;
    MouseButton button;
    int column, row;
    std::uint8_t mark_before;
    std::uint8_t mark_after;
    // Compared only when the game goes on; a loss is checked by the kind of painting instead.
    std::vector<std::string> painted;
    bool lost;
  };
  // Left puts water over blank or a ship mark alike, and repaints water that is already there.
  // Right switches between blank and ship mark but leaves water alone. A ship mark does not
  // protect a ship square from the left button: the game is lost just the same.
  const Case cases[] = {
      {"left on blank water", MouseButton::left, 5, 5, kMarkBlank, kMarkWater, {"water 5 5"}, false},
      {"left on ship-marked water", MouseButton::left, 5, 5, kMarkShip, kMarkWater, {"water 5 5"}, false},
      {"left on water-marked water", MouseButton::left, 5, 5, kMarkWater, kMarkWater, {"water 5 5"}, false},
      {"left on a blank ship square", MouseButton::left, 9, 2, kMarkBlank, kMarkWater, {}, true},
      {"left on a ship-marked ship square", MouseButton::left, 9, 2, kMarkShip, kMarkWater, {}, true},
      {"right on blank", MouseButton::right, 5, 5, kMarkBlank, kMarkShip, {"shipmark 5 5"}, false},
      {"right on a ship mark", MouseButton::right, 9, 2, kMarkShip, kMarkBlank, {"blank 9 2"}, false},
      {"right on a water mark", MouseButton::right, 5, 5, kMarkWater, kMarkWater, {}, false},
      {"middle on blank", MouseButton::middle, 5, 5, kMarkBlank, kMarkBlank, {}, false},
  };
  for (const Case& c : cases) {
    Play play;
    play.state.mark_grid(c.column, c.row) = c.mark_before;
    play.release(c.button, c.column, c.row);
    EXPECT_EQ(play.state.mark_grid(c.column, c.row), c.mark_after) << c.what;
    EXPECT_EQ(play.state.game_over, c.lost) << c.what;
    // A loss paints the whole overlay, so only the sunk square and the absence of a plain water
    // square are checked. The square 9 2 is written out here, so a losing case on another square
    // needs this changed too.
    if (c.lost) {
      EXPECT_EQ(play.feedback.calls, (std::vector<std::string>{"sound WAT.WAV"})) << c.what;
      EXPECT_EQ(play.painter.only("sunk"), (std::vector<std::string>{"sunk 9 2"})) << c.what;
      EXPECT_EQ(play.painter.only("water"), (std::vector<std::string>{})) << c.what;
    } else {
      EXPECT_EQ(play.painter.calls, c.painted) << c.what;
      EXPECT_TRUE(play.feedback.calls.empty()) << c.what;
    }
  }
}

TEST(Moves, TwoRightClicksLeaveABlankSquare) {
  Play play;
  play.release(MouseButton::right, 5, 5);
  play.release(MouseButton::right, 5, 5);
  EXPECT_EQ(play.state.mark_grid(5, 5), kMarkBlank);
  EXPECT_EQ(play.painter.calls, (std::vector<std::string>{"shipmark 5 5", "blank 5 5"}));
}

TEST(Moves, ReleasesOnLockedSquaresTheHeaderOrBeyondTheBoardChangeNothing) {
  Play play;
  play.state.open_grid(5, 5) = kLocked;
  // Taken after the lock is set, so the comparison covers the releases alone.
  const BoardState before = play.state;
  play.release(MouseButton::left, 5, 5);
  // Pixel 41 is the ignored first one, 20 lies in the header, 460 is past the last square and -3
  // is off the board; each coordinate is tried with the other one inside, then both outside
  // together.
  for (auto [x, y] : {std::pair{41, mid(3)}, {mid(3), 41}, {20, 20}, {460, mid(3)},
                      {mid(3), 460}, {-3, -3}}) {
    board_mouse_up(play.state, play.painter, play.feedback, MouseButton::left, x, y);
  }
  EXPECT_EQ(play.state.mark_grid, before.mark_grid);
  EXPECT_TRUE(play.painter.calls.empty());
  EXPECT_TRUE(play.feedback.calls.empty());
}

TEST(Moves, BeforeTheFirstGameEverySquareIsLocked) {
  // Zero in the open grid means locked, so no button gets through, not even the middle one, which
  // on an open square would run the win check.
  BoardState state;  // all zero
  RecordingPainter painter;
  RecordingFeedback feedback;
  for (MouseButton b : {MouseButton::left, MouseButton::right, MouseButton::middle}) {
    board_mouse_up(state, painter, feedback, b, mid(4), mid(4));
  }
  EXPECT_TRUE(painter.calls.empty());
  EXPECT_TRUE(feedback.calls.empty());
}

TEST(Moves, LossShowsTheOverlayAndThenNothingChangesWhateverTheButton) {
  Play play;
  play.state.mark_grid(5, 5) = kMarkShip;  // wrong mark on water
  play.release(MouseButton::left, 3, 5);   // a submarine
  EXPECT_TRUE(play.state.game_over);
  EXPECT_EQ(play.painter.only("wrong"), (std::vector<std::string>{"wrong 5 5"}));
  EXPECT_EQ(play.painter.only("sunk"), (std::vector<std::string>{"sunk 3 5"}));
  // The fleet has 20 ship squares (4, two of 3, three of 2 and four of 1); the sunk one is painted
  // apart, which leaves 19.
  EXPECT_EQ(play.painter.only("solution").size(), 19u);

  const BoardState after_loss = play.state;
  play.painter.calls.clear();
  for (MouseButton b : {MouseButton::left, MouseButton::right, MouseButton::middle}) {
    // One open water square and one ship square, so that neither a harmless release nor a losing
    // one gets through once the game is over.
    play.release(b, 7, 1);
    play.release(b, 9, 2);
  }
  EXPECT_EQ(play.state.mark_grid, after_loss.mark_grid);
  EXPECT_TRUE(play.painter.calls.empty());
}

TEST(Moves, TheLastWaterSquareWinsAndDrawsEveryShipNotGiven) {
  Play play;
  // The carrier was given.
  for (int c = 1; c <= 4; ++c) play.state.open_grid(c, 1) = kLocked;
  play.solve_all_but({{7, 1}});
  play.release(MouseButton::right, 9, 4);  // ship mark off: no win
  play.release(MouseButton::right, 9, 4);  // and on again: still a blank water square
  EXPECT_TRUE(play.feedback.calls.empty()) << "one blank square left: no win";

  play.release(MouseButton::left, 7, 1);
  EXPECT_EQ(play.feedback.calls, (std::vector<std::string>{"sound APP.WAV", "panel"}));
  // Longest ships first, and within a length by column and then row. The last number is 0 for a
  // ship running down, as the destroyer from 6 1 must since 7 1 is water, and 1 for one running
  // across.
  EXPECT_EQ(play.painter.only("ship"),
            (std::vector<std::string>{"ship destroyer 6 1 0", "ship destroyer 7 6 0",
                                      "ship frigate 1 3 0", "ship frigate 1 8 1",
                                      "ship frigate 9 6 0", "ship submarine 3 5 0",
                                      "ship submarine 4 7 0", "ship submarine 9 2 0",
                                      "ship submarine 9 4 0"}));
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      // Drawing a ship locks its squares, which is what keeps a repeated win display from drawing
      // it twice. Water stays open.
      EXPECT_EQ(play.state.open_grid(c, r), is_ship_code(play.state.solution_grid(c, r)) ? kLocked : kOpen)
          << c << "," << r;
    }
  }
  // A win does not set game_over, so open water still takes releases afterwards.
  EXPECT_FALSE(play.state.game_over);

  // After the win: left and middle on open water repeat the display without drawing a
  // ship twice; right on water does nothing.
  play.painter.calls.clear();
  play.feedback.calls.clear();
  play.release(MouseButton::left, 7, 1);
  play.release(MouseButton::middle, 7, 1);
  play.release(MouseButton::right, 7, 1);
  play.release(MouseButton::left, 9, 2);  // a locked ship square
  // Two displays from four releases: left and middle each run the win check, right on water stops
  // before it, and the locked square ignores the last one.
  EXPECT_EQ(play.feedback.calls, (std::vector<std::string>{"sound APP.WAV", "panel",
                                                           "sound APP.WAV", "panel"}));
  EXPECT_TRUE(play.painter.only("ship").empty());
  EXPECT_EQ(play.painter.calls, (std::vector<std::string>{"water 7 1"}));
}

TEST(Moves, ARightClickOnWaterDoesNotRunTheWinCheck) {
  Play play;
  // Every square is right, so the next win check that runs must succeed.
  play.solve_all_but({});
  play.release(MouseButton::right, 7, 1);  // water mark: nothing at all
  EXPECT_TRUE(play.feedback.calls.empty());
  play.release(MouseButton::middle, 7, 1);  // the middle button runs the check
  EXPECT_EQ(play.feedback.calls, (std::vector<std::string>{"sound APP.WAV", "panel"}));
}

// Random releases with New at random moments: the solution and the register never change
// during play, a locked square never changes, and a lost game accepts nothing until New.
TEST(Moves, RandomReleasesKeepTheBoardInvariants) {
  std::mt19937 rng(12345);
  // Wider than the board, whose squares span pixels 42 to 450, so some releases miss it on every
  // side.
  std::uniform_int_distribution<int> pixel(-20, 470);
  std::uniform_int_distribution<int> button(0, 2);
  testing::NullPainter painter;
  RecordingFeedback feedback;
  ClockRandom random(99);
  BoardState state;
  state.game_started = true;
  new_game(state, random, painter, 1);
  for (int event = 0; event < 100000; ++event) {
    // About one event in 200 starts a new game, some 500 in the whole run, at level 1, 2 or 3. It
    // skips the checks, since New is allowed to change all they compare.
    if (rng() % 200 == 0) {
      new_game(state, random, painter, static_cast<int>(rng() % 3) + 1);
      continue;
    }
    const BoardState before = state;
    // The order in which these three draws are made is up to the compiler, so the events may
    // differ between builds; the checks hold for any sequence.
    board_mouse_up(state, painter, feedback, static_cast<MouseButton>(button(rng)), pixel(rng),
                   pixel(rng));
    ASSERT_EQ(state.solution_grid, before.solution_grid);
    ASSERT_EQ(state.fleet_register, before.fleet_register);
    // Asks the state from before the release: the losing release itself still changes a mark, and
    // only later ones must not.
    if (before.game_over) {
      ASSERT_EQ(state.mark_grid, before.mark_grid);
    }
    for (int c = 1; c <= 10; ++c) {
      for (int r = 1; r <= 10; ++r) {
        // The lock is also read from before the release, because a win locks ship squares during
        // it; what was locked already must keep both its lock and its mark.
        if (before.open_grid(c, r) == kLocked) {
          ASSERT_EQ(state.open_grid(c, r), kLocked);
          ASSERT_EQ(state.mark_grid(c, r), before.mark_grid(c, r));
        }
        ASSERT_LE(state.mark_grid(c, r), kMarkShip);
      }
    }
  }
}

}  // namespace
}  // namespace korvelix
