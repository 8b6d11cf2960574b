// The starting position of each level, and complete New runs over many seeds.
#include "new_game.h"

#include <gtest/gtest.h>

#include "core_fixtures.h"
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
