// The starting position of each level, and complete New runs over many seeds.
#include "new_game.h"

#include <gtest/gtest.h>

#include "core_fixtures.h"
#include "fleet_placement.h"
#include "starting_position.h"

namespace korvelix {
namespace {

using testing::board_from_text;
using testing::check_new_game_invariants;
using testing::marks_as_text;
using testing::NullPainter;
using testing::RecordingPainter;
using testing::ScriptedRandom;

// Columns 5 and 8 and rows 5 and 9 hold no ship. Slots in scan order: destroyers (6,1) and (7,6),
// frigates (1,3), (1,8) and (6,10), submarines (3,6), (4,10), (9,3), (10,1).
const std::vector<std::string> kBoard = {
    "4444.3...1",  //
    ".....3....",  //
    "2....3..1.",  //
    "2.........",  //
    "..........",  //
    "..1...3...",  //
    "......3...",  //
    "22....3...",  //
    "..........",  //
    "...1.22...",  //
};

TEST(StartingPosition, Level1GivesCarrierDestroyerFrigateSubmarineAndWatersAroundThem) {
  BoardState state = board_from_text(kBoard);
  RecordingPainter painter;
  ScriptedRandom random({1, 0, 3});  // destroyer 2, frigate 1, submarine 4
  lay_starting_position(state, random, painter, 1);

  EXPECT_EQ(random.log(),
            (std::vector<std::string>{"random(2)=1", "random(3)=0", "random(4)=3"}));
  EXPECT_EQ(painter.only("ship"),
            (std::vector<std::string>{"ship carrier 1 1 1", "ship destroyer 7 6 0",
                                      "ship frigate 1 3 0", "ship submarine 10 1 0"}));
  EXPECT_EQ(marks_as_text(state), (std::vector<std::string>{
                                      "####~..~~#",  //
                                      "~~~~~..~~~",  //
                                      "#~..~..~..",  //
                                      "#~..~..~..",  //
                                      "~~~~~~~~~~",  //
                                      "....~~#~..",  //
                                      "....~~#~..",  //
                                      "....~~#~..",  //
                                      "~~~~~~~~~~",  //
                                      "....~..~..",  //
                                  }));
  int locked = 0;
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) locked += state.open_grid(c, r) == kLocked;
  }
  EXPECT_EQ(locked, 10);
  EXPECT_EQ(state.open_grid(8, 5), kOpen) << "watered squares stay open";
}

TEST(StartingPosition, PaintsHeaderThenEmptyColumnsThenEmptyRowsThenShipsThenTheirWater) {
  BoardState state = board_from_text(kBoard);
  RecordingPainter painter;
  ScriptedRandom random({0, 0});  // level 3: frigate 1, submarine 1
  lay_starting_position(state, random, painter, 3);

  EXPECT_EQ(random.log(), (std::vector<std::string>{"random(3)=0", "random(4)=0"}));
  std::vector<std::string> expected;
  for (int r = 0; r <= 10; ++r) expected.push_back("header 0 " + std::to_string(r));
  for (int c = 0; c <= 10; ++c) expected.push_back("header " + std::to_string(c) + " 0");
  const int column_clues[] = {4, 2, 2, 2, 0, 4, 4, 0, 1, 1};
  const int row_clues[] = {6, 1, 3, 1, 0, 2, 1, 3, 0, 3};
  for (int c = 1; c <= 10; ++c) {
    expected.push_back("clue " + std::to_string(41 * c + 17) + " 13 " +
                       std::to_string(column_clues[c - 1]));
  }
  for (int r = 1; r <= 10; ++r) {
    expected.push_back("clue 17 " + std::to_string(41 * r + 13) + " " +
                       std::to_string(row_clues[r - 1]));
  }
  for (int column : {5, 8}) {
    for (int r = 1; r <= 10; ++r) {
      expected.push_back("water " + std::to_string(column) + " " + std::to_string(r));
    }
  }
  for (int row : {5, 9}) {
    for (int c = 1; c <= 10; ++c) {
      expected.push_back("water " + std::to_string(c) + " " + std::to_string(row));
    }
  }
  expected.push_back("ship frigate 1 3 0");
  expected.push_back("ship submarine 3 6 0");
  // Neighbours in the order right, left, up, down, up-left, up-right, down-left, down-right,
  // of (1,3), then (1,4), then the submarine (3,6); outside squares and the ship's own skipped.
  for (const char* w : {"water 2 3", "water 1 2", "water 2 2", "water 2 4",              //
                        "water 2 4", "water 1 5", "water 2 3", "water 2 5",              //
                        "water 4 6", "water 2 6", "water 3 5", "water 3 7", "water 2 5",  //
                        "water 4 5", "water 2 7", "water 4 7"}) {
    expected.push_back(w);
  }
  EXPECT_EQ(painter.calls, expected);
}

TEST(StartingPosition, EmptyLinesAreWateredButStayOpen) {
  BoardState state = board_from_text(kBoard);
  NullPainter painter;
  ScriptedRandom random({0, 0});
  lay_starting_position(state, random, painter, 3);
  for (int i = 1; i <= 10; ++i) {
    EXPECT_EQ(state.mark_grid(5, i), kMarkWater);
    EXPECT_EQ(state.mark_grid(8, i), kMarkWater);
    EXPECT_EQ(state.mark_grid(i, 5), kMarkWater);
    EXPECT_EQ(state.mark_grid(i, 9), kMarkWater);
    EXPECT_EQ(state.open_grid(8, i), kOpen);
  }
}

TEST(StartingPosition, TurnsFreeSquaresIntoWater) {
  BoardState state = board_from_text(kBoard);
  state.solution_grid(5, 5) = kFree;
  state.solution_grid(8, 1) = kFree;
  NullPainter painter;
  ScriptedRandom random({0, 0});
  lay_starting_position(state, random, painter, 3);
  EXPECT_EQ(state.solution_grid(5, 5), kWater);
  EXPECT_EQ(state.solution_grid(8, 1), kWater);
}

// The facts of the starting position that the kept game and the puzzle codes use, against
// what the starting position does.
TEST(StartingPosition, LeavesTheStartingMarksAndTheShipsItsLevelGives) {
  BoardState state;
  NullPainter painter;
  for (int level = 1; level <= 3; ++level) {
    for (int seed = 0; seed < 2000; ++seed) {
      ClockRandom random(static_cast<std::uint64_t>(seed) * 3 + static_cast<std::uint64_t>(level));
      reset_board(state, painter);
      place_fleet(state, random);
      lay_starting_position(state, random, painter, level);
      std::vector<ShipRecord> given;
      std::array<int, 4> given_kinds{};
      for (const ShipRecord& ship : ships_in_register_order(state.fleet_register)) {
        if (state.open_grid(ship.column, ship.row) != kLocked) continue;
        given.push_back(ship);
        ++given_kinds[static_cast<std::size_t>(ship.kind)];
      }
      ASSERT_EQ(given_kinds, ships_given_at_level(level)) << "level " << level << ", seed " << seed;
      ASSERT_EQ(state.mark_grid, starting_marks(state.solution_grid, given))
          << "level " << level << ", seed " << seed;
    }
  }
}

struct LevelCase {
  int level;
  int locked_squares;
};

class NewGameLevels : public ::testing::TestWithParam<LevelCase> {};

TEST_P(NewGameLevels, GivesTheLevelsShipsAndKeepsEveryInvariantOverManySeeds) {
  const LevelCase& c = GetParam();
  BoardState state;
  NullPainter painter;
  constexpr int kGames = 100000;
  for (int seed = 0; seed < kGames; ++seed) {
    ClockRandom random(static_cast<std::uint64_t>(seed) * 3 + static_cast<std::uint64_t>(c.level));
    new_game(state, random, painter, c.level);
    const std::string error = check_new_game_invariants(state, c.level);
    ASSERT_EQ(error, "") << "level " << c.level << ", seed " << seed;
    int locked = 0;
    for (int col = 1; col <= 10; ++col) {
      for (int row = 1; row <= 10; ++row) locked += state.open_grid(col, row) == kLocked;
    }
    ASSERT_EQ(locked, c.locked_squares);
  }
}

INSTANTIATE_TEST_SUITE_P(EachLevel, NewGameLevels,
                         ::testing::Values(LevelCase{1, 10}, LevelCase{2, 6},
                                           LevelCase{3, 3}),
                         [](const auto& info) { return "Level" + std::to_string(info.param.level); });

// New's last step on fleets laid by scripted draws. The long ships are the same in both:
// carrier (1,1) across, destroyers (1,3) and (1,5) across, frigates (1,7), (1,9) and (6,1)
// across, each drawn on its first square and first direction. At level 3 the draws then
// give frigate slot 1 and submarine slot 4, at (10,10), so submarine slots 1, 2 and 3 stay
// hidden, in that order.
std::vector<int> fleet_draws(const std::vector<int>& submarine_squares) {
  std::vector<int> draws = {0, 1, 20, 1, 40, 1, 60, 1, 80, 1, 5, 1};
  draws.insert(draws.end(), submarine_squares.begin(), submarine_squares.end());
  draws.insert(draws.end(), {0, 3});
  return draws;
}

struct SwapNew {
  BoardState state;
  RecordingPainter painter;
  // The same draws up to the starting position, without the swap check.
  BoardState start;
  RecordingPainter start_painter;
};

SwapNew new_game_with_draws(const std::vector<int>& draws) {
  SwapNew run;
  ScriptedRandom random(draws);
  new_game(run.state, random, run.painter, 3);
  EXPECT_TRUE(random.exhausted());
  ScriptedRandom again(draws);
  reset_board(run.start, run.start_painter);
  place_fleet(run.start, again);
  lay_starting_position(run.start, again, run.start_painter, 3);
  return run;
}

// The fleets the draws below lay.
const std::vector<std::string> kSwappable = {
    "4444.22...",  //
    "..........",  //
    "333.......",  //
    ".....1....",  //
    "333.......",  //
    "..........",  //
    "22......1.",  //
    "..........",  //
    "22....1...",  //
    ".........1",  //
};
const std::vector<std::string> kNoSwap = {
    "4444.22...",  //
    "........1.",  //
    "333.......",  //
    ".....1....",  //
    "333.......",  //
    "..........",  //
    "22........",  //
    ".....1....",  //
    "22........",  //
    ".........1",  //
};

TEST(NewGameSwapCheck, RevealsTheFirstPairsFirstCornerWhenTwoHiddenSubmarinesCanTradePlaces) {
  // Hidden submarines (6,4), (9,7), (7,9): three columns, three rows, every corner water
  // and away from the longer ships, so every pair could trade places and no corner is
  // shared. The rule then reveals the first pair's first corner: column 6 of (6,4), row 7
  // of (9,7).
  const SwapNew run = new_game_with_draws(fleet_draws({35, 68, 86, 99}));
  ASSERT_EQ(run.state.solution_grid, board_from_text(kSwappable).solution_grid);
  ASSERT_EQ(run.start.mark_grid(6, 7), kMarkBlank);

  BoardState expected = run.start;
  expected.mark_grid(6, 7) = kMarkWater;
  EXPECT_EQ(marks_as_text(run.state), marks_as_text(expected));
  EXPECT_EQ(run.state.open_grid(6, 7), kOpen);
  EXPECT_EQ(run.state.open_grid, run.start.open_grid);
  std::vector<std::string> calls = run.start_painter.calls;
  calls.push_back("water 6 7");
  EXPECT_EQ(run.painter.calls, calls);
}

TEST(NewGameSwapCheck, RevealsNothingWhenNoHiddenPairCanTradePlaces) {
  // Hidden submarines (6,4), (6,8), (9,2): the first two share a column, and each pair with
  // (9,2) has the corner (6,2), next to the frigate at (6,1). No swap keeps the clues, so
  // New ends with the starting position as it is.
  const SwapNew run = new_game_with_draws(fleet_draws({35, 75, 18, 99}));
  ASSERT_EQ(run.state.solution_grid, board_from_text(kNoSwap).solution_grid);
  EXPECT_EQ(marks_as_text(run.state), marks_as_text(run.start));
  EXPECT_EQ(run.state.open_grid, run.start.open_grid);
  EXPECT_EQ(run.painter.calls, run.start_painter.calls);
}

TEST(NewGame, StartsAgainFromTheResetAfterALossOrAWin) {
  BoardState state;
  NullPainter painter;
  ClockRandom random(11);
  new_game(state, random, painter, 2);
  state.game_over = true;
  state.game_started = true;
  state.open_grid.fill(kLocked);  // as after a win
  const std::string trace = new_game(state, random, painter, 2);
  EXPECT_EQ(check_new_game_invariants(state, 2), "");
  EXPECT_TRUE(state.game_started);
  EXPECT_EQ(trace.rfind("tirage PA : ", 0), 0u);
}

}  // namespace
}  // namespace korvelix
