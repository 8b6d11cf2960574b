// The exact solver: hand-made positions whose counts are known, a brute force that judges
// every set of squares, and the puzzles New builds at each level.
#include "solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "core_fixtures.h"
#include "fleet_placement.h"
#include "new_game.h"
#include "starting_position.h"
#include "submarine_swap.h"

namespace korvelix {
namespace {

using testing::board_from_text;
using testing::NullPainter;
using testing::shown_from_text;

using Lines = std::vector<std::string>;

std::string as_text(const Grid& layout) {
  std::string text;
  for (int row = 1; row <= kSeaSize; ++row) {
    for (int column = 1; column <= kSeaSize; ++column) {
      const std::uint8_t code = layout(column, row);
      text += code == kWater ? '.' : static_cast<char>('0' + code);
    }
    text += '\n';
  }
  return text;
}

Grid grid_of(const Lines& truth) {
  return board_from_text(truth).solution_grid;
}

// Every layout up to limit, as text, checking on the way that each one is new and that
// the independent judge accepts it.
std::vector<std::string> all_layouts(const ShownPuzzle& puzzle, int limit = INT_MAX) {
  std::vector<std::string> found;
  std::set<std::string> distinct;
  const int count = count_layouts(puzzle, limit, [&](const Grid& layout) {
    EXPECT_TRUE(layout_agrees(puzzle, layout)) << as_text(layout);
    EXPECT_TRUE(distinct.insert(as_text(layout)).second) << "found twice:\n" << as_text(layout);
    found.push_back(as_text(layout));
  });
  EXPECT_EQ(count, static_cast<int>(found.size()));
  return found;
}

// Two hidden submarines, (5,5) and (8,8), whose corners (5,8) and (8,5) touch nothing.
const Lines kTruth = {
    "4444.22..3",  //
    ".........3",  //
    "333......3",  //
    "..........",  //
    "2...1.....",  //
    "2.........",  //
    "..........",  //
    "22.....1..",  //
    "..........",  //
    "1.1.......",  //
};
const Lines kAllButTwoSubmarines = {
    "4444.22..3",  //
    ".........3",  //
    "333......3",  //
    "..........",  //
    "2.........",  //
    "2.........",  //
    "..........",  //
    "22........",  //
    "..........",  //
    "1.1.......",  //
};
const Lines kSwapped = {
    "4444.22..3",  //
    ".........3",  //
    "333......3",  //
    "..........",  //
    "2......1..",  //
    "2.........",  //
    "..........",  //
    "22..1.....",  //
    "..........",  //
    "1.1.......",  //
};

TEST(Solver, EveryShipGivenHasExactlyTheOneLayout) {
  const ShownPuzzle puzzle = shown_from_text(kTruth, kTruth);
  ASSERT_EQ(puzzle.given_ships.size(), 10u);
  EXPECT_EQ(all_layouts(puzzle), std::vector<std::string>{as_text(grid_of(kTruth))});
}

TEST(Solver, TwoSubmarinesThatCanSwapGiveTwoLayoutsUntilAWaterMarkSettlesThem) {
  const std::string truth = as_text(grid_of(kTruth));
  const std::string swapped = as_text(grid_of(kSwapped));
  struct Case {
    std::vector<std::pair<int, int>> water;
    std::vector<std::string> layouts;
  };
  const Case cases[] = {
      {{}, {truth, swapped}},
      {{{5, 8}}, {truth}},                    // a corner of the swap, as the swap check reveals it
      {{{8, 5}}, {truth}},                    // the other corner
      {{{5, 5}}, {swapped}},                  // a true submarine's square
      {{{5, 5}, {5, 8}}, {}},                 // column 5 has no square left for its ship
      {{{1, 2}, {9, 10}}, {truth, swapped}},  // water far from both settles nothing
  };
  for (const Case& c : cases) {
    ShownPuzzle puzzle = shown_from_text(kTruth, kAllButTwoSubmarines);
    for (const auto& [column, row] : c.water) puzzle.water(column, row) = kMarkWater;
    std::vector<std::string> found = all_layouts(puzzle);
    std::sort(found.begin(), found.end());
    std::vector<std::string> expected = c.layouts;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(found, expected) << "water at " << c.water.size() << " squares";
    EXPECT_EQ(count_layouts(puzzle, 1), std::min<int>(1, static_cast<int>(expected.size())));
  }
}

TEST(Solver, ACornerTouchingALongerShipLeavesOneLayout) {
  // As kTruth, with the frigate at (1,8)-(2,8) moved to (4,7)-(4,8): now it touches the
  // corner (5,8), so the hidden submarines cannot trade places.
  const Lines truth = {
      "4444.22..3",  //
      ".........3",  //
      "333......3",  //
      "..........",  //
      "2...1.....",  //
      "2.........",  //
      "...2......",  //
      "...2...1..",  //
      "..........",  //
      "1.1.......",  //
  };
  Lines shown = truth;
  shown[4][4] = '.';
  shown[7][7] = '.';
  EXPECT_EQ(all_layouts(shown_from_text(truth, shown)),
            std::vector<std::string>{as_text(grid_of(truth))});
}

TEST(Solver, TheCluesAloneAdmitManyLayoutsAndTheLimitStopsTheCount) {
  const Lines nothing_shown(10, "..........");
  const ShownPuzzle puzzle = shown_from_text(kTruth, nothing_shown);
  const std::vector<std::string> found = all_layouts(puzzle);
  ASSERT_GT(found.size(), 50u);
  EXPECT_EQ(std::count(found.begin(), found.end(), as_text(grid_of(kTruth))), 1);
  for (int limit : {1, 2, 50}) EXPECT_EQ(count_layouts(puzzle, limit), limit);
  EXPECT_EQ(all_layouts(puzzle, 50).size(), 50u);
}

TEST(Solver, ContradictoryPositionsHaveNoLayout) {
  const std::function<void(ShownPuzzle&)> contradictions[] = {
      [](ShownPuzzle& p) { p.row_clues[9] -= 1; },          // 19 ship squares by the rows
      [](ShownPuzzle& p) { p.water(1, 10) = kMarkWater; },  // water on a given submarine
      [](ShownPuzzle& p) {                                  // a second carrier
        p.given_ships.push_back({ShipKind::carrier, 5, 6, kVertical});
      },
      [](ShownPuzzle& p) {  // a submarine touching the carrier at a corner
        p.given_ships.push_back({ShipKind::submarine, 5, 2, kVertical});
      },
      [](ShownPuzzle& p) {  // a destroyer running off the sea
        p.given_ships.push_back({ShipKind::destroyer, 9, 7, kHorizontal});
      },
      [](ShownPuzzle& p) {  // a given ship where its row has no ship square
        p.given_ships.push_back({ShipKind::submarine, 7, 7, kVertical});
      },
      [](ShownPuzzle& p) {  // column 8 needs its square, and every open one is water
        for (int row = 1; row <= kSeaSize; ++row) p.water(8, row) = kMarkWater;
      },
  };
  int k = 0;
  for (const auto& contradict : contradictions) {
    ShownPuzzle puzzle = shown_from_text(kTruth, kAllButTwoSubmarines);
    contradict(puzzle);
    EXPECT_EQ(count_layouts(puzzle, 2), 0) << "contradiction " << k;
    ++k;
  }
}

// What a layout's own clues show, and nothing else.
ShownPuzzle clues_of(const Grid& layout) {
  ShownPuzzle puzzle;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (layout(c, r) == kWater) continue;
      ++puzzle.column_clues[static_cast<std::size_t>(c - 1)];
      ++puzzle.row_clues[static_cast<std::size_t>(r - 1)];
    }
  }
  return puzzle;
}

TEST(Solver, TheJudgeRejectsLayoutsThatBreakARule) {
  const Grid truth = grid_of(kTruth);
  EXPECT_TRUE(layout_agrees(clues_of(truth), truth));
  EXPECT_TRUE(layout_agrees(shown_from_text(kTruth, kAllButTwoSubmarines), truth));

  // Each spoilt layout is judged against its own clues, so only a fleet rule can reject it.
  const std::pair<const char*, std::function<void(Grid&)>> spoilt[] = {
      {"two submarines side by side", [](Grid& g) { g(1, 5) = g(1, 6) = 1; }},
      {"two submarines touching at a corner",
       [](Grid& g) {
         g(8, 8) = kWater;
         g(6, 6) = 1;
       }},
      {"a destroyer with a kink",
       [](Grid& g) {
         g(3, 3) = kWater;
         g(3, 4) = 3;
       }},
      {"a destroyer square coded as a carrier's", [](Grid& g) { g(2, 3) = 4; }},
      {"two more submarines in place of a frigate",
       [](Grid& g) {
         g(6, 1) = 1;
         g(7, 1) = kWater;
         g(8, 1) = 1;
       }},
      {"a code that is no ship", [](Grid& g) { g(5, 5) = 9; }},
  };
  for (const auto& [what, spoil] : spoilt) {
    Grid layout = truth;
    spoil(layout);
    EXPECT_FALSE(layout_agrees(clues_of(layout), layout)) << what << "\n" << as_text(layout);
  }

  const ShownPuzzle shown = shown_from_text(kTruth, kAllButTwoSubmarines);
  ShownPuzzle wet = shown;
  wet.water(5, 5) = kMarkWater;
  EXPECT_FALSE(layout_agrees(wet, truth)) << "a ship square shown as water";
  ShownPuzzle given_elsewhere = shown;
  given_elsewhere.given_ships.push_back({ShipKind::submarine, 8, 5, kVertical});
  EXPECT_FALSE(layout_agrees(given_elsewhere, truth)) << "a given ship the layout lacks";
  ShownPuzzle given_turned = shown;
  given_turned.given_ships[0].orientation = kVertical;
  EXPECT_FALSE(layout_agrees(given_turned, truth)) << "the given carrier turned";
}

TEST(Solver, ShownPuzzleIsWhatTheBoardShowsAfterNew) {
  const std::size_t given_by_level[] = {0, 4, 3, 2};
  for (int level = 1; level <= 3; ++level) {
    BoardState state;
    ClockRandom random(7);
    NullPainter painter;
    new_game(state, random, painter, level);
    const ShownPuzzle puzzle = shown_puzzle(state);
    EXPECT_EQ(puzzle.given_ships.size(), given_by_level[level]);
    for (const ShipRecord& ship : puzzle.given_ships) {
      for_each_ship_square(ship, [&](int c, int r) {
        EXPECT_EQ(state.open_grid(c, r), kLocked);
        EXPECT_EQ(state.solution_grid(c, r), ship_length(ship.kind));
      });
    }
    for (int k = 1; k <= kSeaSize; ++k) {
      EXPECT_EQ(puzzle.column_clues[static_cast<std::size_t>(k - 1)], column_clue(state, k));
      EXPECT_EQ(puzzle.row_clues[static_cast<std::size_t>(k - 1)], row_clue(state, k));
      for (int r = 1; r <= kSeaSize; ++r) {
        EXPECT_EQ(puzzle.water(k, r) == kMarkWater, state.mark_grid(k, r) == kMarkWater);
      }
    }
  }
}

// Every ship of the fleet given but three of the submarines, and no water shown: the
// solver's count must equal that of a brute force that puts three submarines on every
// set of three squares and asks the judge.
TEST(Solver, CountsAgreeWithABruteForceOverTheHiddenSubmarines) {
  NullPainter painter;
  for (std::uint64_t seed = 1; seed <= 100; ++seed) {
    BoardState state;
    ClockRandom random(seed);
    new_game(state, random, painter, 3);
    ShownPuzzle puzzle = shown_puzzle(state);
    puzzle.water = Grid{};
    puzzle.given_ships.clear();
    const auto ships = ships_in_register_order(state.fleet_register);
    for (std::size_t k = 0; k < 7; ++k) puzzle.given_ships.push_back(ships[k]);

    // Slot 1's submarine stays given with the longer ships.
    Grid base;
    base(ships[6].column, ships[6].row) = kSubmarineCode;
    std::vector<std::pair<int, int>> squares;
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        const std::uint8_t code = state.solution_grid(c, r);
        if (code > kSubmarineCode) base(c, r) = code;
        // A ship square in a line whose clue is 0 could never agree.
        if (base(c, r) == kWater && column_clue(state, c) > 0 && row_clue(state, r) > 0) {
          squares.emplace_back(c, r);
        }
      }
    }
    int brute = 0;
    for (std::size_t i = 0; i < squares.size(); ++i) {
      for (std::size_t j = i + 1; j < squares.size(); ++j) {
        for (std::size_t k = j + 1; k < squares.size(); ++k) {
          Grid layout = base;
          for (std::size_t s : {i, j, k}) layout(squares[s].first, squares[s].second) = 1;
          if (layout_agrees(puzzle, layout)) ++brute;
        }
      }
    }
    EXPECT_GE(brute, 1) << "seed " << seed;
    EXPECT_EQ(count_layouts(puzzle, INT_MAX), brute) << "seed " << seed;
  }
}

// New's puzzles at every level: the true fleet is always found, once; every layout found
// agrees with what is shown and is new; the limit cuts the count exactly; and the swap
// check's revealed square can only remove layouts.
TEST(Solver, ThePuzzlesOfNewAlwaysIncludeTheTrueFleet) {
  NullPainter painter;
  for (int level = 1; level <= 3; ++level) {
    for (std::uint64_t seed = 1; seed <= 1500; ++seed) {
      BoardState state;
      ClockRandom random(seed);
      reset_board(state, painter);
      place_fleet(state, random);
      lay_starting_position(state, random, painter, level);
      const ShownPuzzle before_check = shown_puzzle(state);
      check_submarine_swap(state, painter);
      const ShownPuzzle puzzle = shown_puzzle(state);

      const std::vector<std::string> found = all_layouts(puzzle);
      const std::string truth = as_text(state.solution_grid);
      ASSERT_EQ(std::count(found.begin(), found.end(), truth), 1)
          << "level " << level << " seed " << seed;
      const int all = static_cast<int>(found.size());
      for (int limit : {1, 2, 3}) {
        EXPECT_EQ(count_layouts(puzzle, limit), std::min(limit, all));
      }
      EXPECT_GE(count_layouts(before_check, INT_MAX), all) << "level " << level << " seed " << seed;
    }
  }
}

}  // namespace
}  // namespace korvelix
