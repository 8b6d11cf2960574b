// The step solver: its basic rules on small boards written as text, where each fires and
// where it must not; fleet rules on positions written as text, one of them a puzzle of New
// with its given ships; over New's puzzles, plain and in the single solution mode, that no
// step contradicts any layout the exact solver lists; the hint from mid-game positions with
// right and wrong marks; and that playing only the hinted steps wins every game.
#include "step_solver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "core_fixtures.h"
#include "hint.h"
#include "moves.h"
#include "new_game.h"
#include "single_solution_game.h"

namespace korvelix {
namespace {

using testing::kSampleFleet;
using testing::NullPainter;
using testing::RecordingFeedback;
using testing::shown_from_text;
using testing::step_position;

using Lines = std::vector<std::string>;

// Fewer puzzles per sweep in the sanitizer build.
constexpr int kSweepScale = testing::kSweepDivisor;

StepSolver sample_position(const Lines& known) {
  return step_position(kSampleFleet, known);
}

struct RuleCase {
  const char* name;
  Lines known;
  StepRung highest;
  // The first step expected, or no rule when none may fire.
  std::optional<StepRule> rule;
  SquareRef square;
  std::uint8_t value;
  LineRef line;
  int number;
  SquareRef source;
};

// Columns 5, 8 and 10 and rows 9 and 10 of the sample fleet hold no ship: known water, as
// New shows them.
const std::vector<RuleCase> kRuleCases = {
    {"row 2 has its two ships: the rest is water",
     {"....~..~.~", ".....#.~#~", "....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~",
      "....~..~.~", "....~..~.~", "~~~~~~~~~~", "~~~~~~~~~~"},
     StepRung::basic,
     StepRule::line_complete,
     {1, 2},
     kMarkWater,
     {false, 2},
     2,
     {}},
    {"row 2 lacks a ship: no line rule, the corner of F2 is water",
     {"....~..~.~", "....~#.~.~", "....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~",
      "....~..~.~", "....~..~.~", "~~~~~~~~~~", "~~~~~~~~~~"},
     StepRung::basic,
     StepRule::corner,
     {7, 1},
     kMarkWater,
     {},
     0,
     {6, 2}},
    {"row 8 has just three open squares for its three ships",
     {"....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~",
      "....~..~.~", "..~~~~.~~~", "~~~~~~~~~~", "~~~~~~~~~~"},
     StepRung::basic,
     StepRule::line_short,
     {1, 8},
     kMarkShip,
     {false, 8},
     3,
     {}},
    {"row 8 has four open squares for three ships: nothing basic",
     {"....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~",
      "....~..~.~", "..~.~~.~~~", "~~~~~~~~~~", "~~~~~~~~~~"},
     StepRung::basic,
     std::nullopt,
     {},
     0,
     {},
     0,
     {}},
    {"column 1 lacks nothing it can reach: its four open squares are its four ships",
     {"....~..~.~", "~...~..~.~", "....~..~.~", "....~..~.~", "~...~..~.~", "~...~..~.~",
      "~...~..~.~", "....~..~.~", "~~~~~~~~~~", "~~~~~~~~~~"},
     StepRung::basic,
     StepRule::line_short,
     {1, 1},
     kMarkShip,
     {true, 1},
     4,
     {}},
};

TEST(StepSolverRules, EachBasicRuleFiresWhereItMayAndOnlyThere) {
  for (const RuleCase& rule_case : kRuleCases) {
    SCOPED_TRACE(rule_case.name);
    const StepSolver solver = sample_position(rule_case.known);
    const std::optional<Step> step = solver.next_step(rule_case.highest);
    ASSERT_EQ(step.has_value(), rule_case.rule.has_value());
    if (!step) continue;
    EXPECT_EQ(step->rule, *rule_case.rule);
    EXPECT_EQ(step->square, rule_case.square);
    EXPECT_EQ(step->value, rule_case.value);
    EXPECT_EQ(step->line, rule_case.line);
    EXPECT_EQ(step->number, rule_case.number);
    EXPECT_EQ(step->source, rule_case.source);
  }
}

// The first step of the fleet rung: `rule` makes `square` a ship, for the ships of
// `ship_length` of which `count` are missing.
void expect_fleet_ship_step(const StepSolver& solver, StepRule rule, SquareRef square,
                            int ship_length, int count) {
  const std::optional<Step> step = solver.next_step(StepRung::fleet);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->rule, rule);
  EXPECT_EQ(step->square, square);
  EXPECT_EQ(step->value, kMarkShip);
  EXPECT_EQ(step->ship_length, ship_length);
  EXPECT_EQ(step->count, count);
}

TEST(StepSolverRules, OnlyOnePlaceLeftForTheMissingFrigateMakesItsSquareAShip) {
  // The sample fleet known but for A4, C4, A5 and C5. Rows 4 and 5 and columns A and C each
  // lack one ship among two open squares: no line rule fires. Missing: a frigate (A3 is an
  // open run) and a submarine. The frigate fits only at A3-A4: A4-A5 would touch A3, C4-C5
  // would put three ships in column C. So A4 is a ship.
  const Lines known = {"####~#~~~~", "~~~~~#~~#~", "#~~~~#~~~~", ".~.~~~~~#~", ".~.~~~~~~~",
                       "~~~~~~#~#~", "~~~#~~#~#~", "##~~~~#~~~", "~~~~~~~~~~", "~~~~~~~~~~"};
  const StepSolver solver = sample_position(known);
  EXPECT_FALSE(solver.next_step(StepRung::basic));
  expect_fleet_ship_step(solver, StepRule::only_places, {1, 4}, 2, 1);
}

TEST(StepSolverRules, APuzzleOfNewWithItsGivenShipsIsFinishedByTheFleetRung) {
  // A level-1 puzzle as New shows it: four given ships with the water around them, and the
  // empty lines as water. The basic rules stop with column B open from B7 down; the last
  // destroyer's two places there (B7-B9, B8-B10) both cover B8 and B9, so they are ships.
  const Lines truth = {
      "..1.......",  //
      "....1.333.",  //
      ".1........",  //
      "..........",  //
      "2.22......",  //
      "2.....4..2",  //
      "......4..2",  //
      ".3....4...",  //
      ".3....4...",  //
      ".3......1.",  //
  };
  const Lines shown = {
      "....~~~~~~",  //
      "~~~..~333~",  //
      "~1~..~~~~~",  //
      "~~~~~~~~~~",  //
      ".~22~~~~..",  //
      ".~~~~~4~..",  //
      ".....~4~..",  //
      ".....~4~..",  //
      ".....~4~..",  //
      ".....~~~..",  //
  };
  const ShownPuzzle puzzle = shown_from_text(truth, shown);
  ASSERT_EQ(count_layouts(puzzle, 2), 1);
  StepSolver solver(puzzle);
  EXPECT_FALSE(solver.solve(StepRung::basic));
  expect_fleet_ship_step(solver, StepRule::every_place, {2, 8}, 3, 1);
  ASSERT_TRUE(solver.solve(StepRung::fleet));
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      const char ch = truth[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      EXPECT_EQ(solver.at(c, r), ch == '.' ? kMarkWater : kMarkShip) << c << "," << r;
    }
  }
  EXPECT_EQ(rung_needed(puzzle), StepRung::fleet);
}

TEST(StepSolverRules, TwoSubmarinesThatCanSwapLeaveEveryRungWithoutAStep) {
  // The sample fleet with its submarine D7 moved to E10: the submarines C5 and E10 could as
  // well lie at C10 and E5. Everything else known, no rung may decide any of the four.
  const Lines truth = {"4444.3....", ".....3..1.", "2....3....", "2.......1.", "..1.......",
                       "......3.2.", "......3.2.", "22....3...", "..........", "....1....."};
  const Lines nothing(kSeaSize, std::string(kSeaSize, '.'));
  ShownPuzzle puzzle = shown_from_text(truth, nothing);
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      const bool open = (c == 3 || c == 5) && (r == 5 || r == 10);
      const char ch = truth[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      if (!open && ch == '.') puzzle.water(c, r) = kMarkWater;
    }
  }
  // Even with every other water square shown, both placements of the pair fit.
  ASSERT_GE(count_layouts(puzzle, 3), 2);
  StepSolver solver(puzzle);
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      const char ch = truth[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      const bool open = (c == 3 || c == 5) && (r == 5 || r == 10);
      if (!open && ch != '.') solver.learn(c, r, kMarkShip);
    }
  }
  EXPECT_FALSE(solver.next_step(StepRung::trial));
  EXPECT_FALSE(solver.solve());
  EXPECT_EQ(solver.at(3, 5), kMarkBlank);
  EXPECT_EQ(solver.at(5, 10), kMarkBlank);
}

TEST(StepSolverRules, TheFleetRungAndTheTrialsTakeOverWhereTheBasicRulesStop) {
  // The sample fleet's row 8 with four open squares: the basic rules stop (above); the
  // frigate at A8-B8 and the destroyer's end at G8 still follow from the fleet and trials.
  const Lines known = {"....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~",
                       "....~..~.~", "....~..~.~", "..~.~~.~~~", "~~~~~~~~~~", "~~~~~~~~~~"};
  StepSolver solver = sample_position(known);
  ASSERT_FALSE(solver.next_step(StepRung::basic));
  const std::optional<Step> step = solver.next_step(StepRung::trial);
  ASSERT_TRUE(step);
  EXPECT_NE(step->rung(), StepRung::basic);
  StepSolver basic_only = solver;
  basic_only.solve(StepRung::basic);
  int decided_by_basic = 0;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) decided_by_basic += basic_only.at(c, r) != kMarkBlank;
  }
  solver.solve();
  int decided = 0;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      const char truth =
          kSampleFleet[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      if (solver.at(c, r) == kMarkBlank) continue;
      ++decided;
      EXPECT_EQ(solver.at(c, r), truth == '.' ? kMarkWater : kMarkShip) << c << "," << r;
    }
  }
  EXPECT_GT(decided, decided_by_basic);
}

TEST(StepSolverRules, AStepCarriesEverySquareItsReasonDecidesAndTheSquaresItRestsOn) {
  // Row 2 has its two ships (F2, I2): its six open squares are water, in one step that
  // rests on the row.
  const Lines known = {"....~..~.~", ".....#.~#~", "....~..~.~", "....~..~.~", "....~..~.~",
                       "....~..~.~", "....~..~.~", "....~..~.~", "~~~~~~~~~~", "~~~~~~~~~~"};
  const std::optional<Step> step = sample_position(known).next_step();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->rule, StepRule::line_complete);
  EXPECT_EQ(step->squares,
            (std::vector<SquareRef>{{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {7, 2}}));
  EXPECT_EQ(step->uses, line_squares({false, 2}));
}

// A position of a level-3 puzzle where the rules stand still: truth and what is known.
const Lines kTrialTruth = {"22.....1..", "...1......", "..........", "......1...", "..22......",
                           "......4444", "..........", "..3.2.333.", "1.3.2.....", "..3......."};
const Lines kTrialKnown = {"##~~~~~#~~", "~~~..~~~~~", "~~~~~~~~~~", ".~...~....", ".~...~...~",
                           ".~...~....", "~~~~~~~~~~", ".~.~.~###.", ".~...~~~~~", ".~.~.~...~"};

// Where the destroyers' places ran out (the position of an older level-3 puzzle).
const Lines kDestroyersTruth = {".4...1....", ".4........", ".4........", ".4...333..",
                                ".........1", ".333...2..", ".......2..", ".22.......",
                                ".....22...", "..1.....1."};
const Lines kDestroyersKnown = {"~...~#~~~.", "~.~.~~~~~.", "~.~.~~~.~~", "~.~.~.....",
                                "~.~~~.~~~.", "~...~.~#~.", "~~~~~~~#~~", "~.#.~.~~~.",
                                "~~~~~.....", "~.#.~~.~.."};

StepSolver trial_position() {
  return step_position(kTrialTruth, kTrialKnown);
}

TEST(StepSolverTrials, TheShortestChainIsChosenNotTheFirstSquareInReadingOrder) {
  const StepSolver solver = trial_position();
  ASSERT_FALSE(solver.next_step(StepRung::fleet));
  // The first open square in reading order: water on D2 breaks only after a long chain.
  const std::optional<Step> first = solver.trial(4, 2, kMarkWater);
  ASSERT_TRUE(first);
  EXPECT_EQ(first->value, kMarkShip);
  EXPECT_EQ(first->chain.size(), 14u);
  // A ship on J4 breaks after three steps: J4 is water, and that is the hint.
  const std::optional<Step> step = solver.next_step();
  ASSERT_TRUE(step);
  EXPECT_EQ(step->rule, StepRule::trial);
  EXPECT_EQ(step->square, (SquareRef{10, 4}));
  EXPECT_EQ(step->value, kMarkWater);
  EXPECT_EQ(step->squares, std::vector<SquareRef>{step->square});
  EXPECT_EQ(step->broken, Breakage::no_place);
  ASSERT_EQ(step->chain.size(), 3u);
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      if (solver.at(c, r) != kMarkBlank) continue;
      for (const std::uint8_t supposed : {kMarkShip, kMarkWater}) {
        const std::optional<Step> other = solver.trial(c, r, supposed);
        if (other) {
          EXPECT_GE(other->chain.size(), step->chain.size()) << c << "," << r;
        }
      }
    }
  }
  // The chain is the rules' own cheapest steps under the supposition, one after another.
  StepSolver replay = solver;
  replay.learn(10, 4, kMarkShip);
  for (const Step& link : step->chain) {
    const std::optional<Step> expected = replay.next_step(StepRung::fleet);
    ASSERT_TRUE(expected);
    EXPECT_EQ(link.rule, expected->rule);
    EXPECT_EQ(link.squares, expected->squares);
    EXPECT_EQ(link.value, expected->value);
    EXPECT_NE(link.rung(), StepRung::trial);
    replay.apply(link);
  }
  // Then no place is left for a missing ship: the rules have nothing more to say there, and
  // the square is water indeed.
  EXPECT_NE(step->broken_length, 0);
  EXPECT_EQ(kTrialTruth[3][9], '.');
  // Past a bound on the chain no trial is chosen; at the chain's own length it still is.
  EXPECT_FALSE(solver.next_step(StepRung::trial, 2));
  const std::optional<Step> bounded = solver.next_step(StepRung::trial, 3);
  ASSERT_TRUE(bounded);
  EXPECT_EQ(bounded->square, step->square);
}

// Where each of the carrier and the two missing destroyers alone still has several places
// (no rule below reaches them, and a trial was needed before), together they fit in two
// ways only, which share the carrier's column and most of the destroyers' squares.
TEST(StepSolverRules, TheLongestMissingShipsPlacedTogetherDecideWhatEveryWayShares) {
  const Lines truth = {".4...1....", ".4........", ".4........", ".4...333..", ".........1",
                       ".333...2..", ".......2..", ".22.......", ".....22...", "..1.....1."};
  const Lines known = {"~...~#~~~.", "~.~.~~~~~.", "~.~.~~~.~~", "~.~.~.....", "~.~~~.~~~.",
                       "~...~.~#~.", "~~~~~~~#~~", "~.#.~.~~~.", "~~~~~.....", "~.#.~~.~.."};
  const StepSolver solver = step_position(truth, known);
  const std::optional<Step> step = solver.next_step(StepRung::fleet);
  ASSERT_TRUE(step);
  EXPECT_EQ(step->rule, StepRule::joint_places);
  EXPECT_EQ(step->rung(), StepRung::fleet);
  EXPECT_EQ(step->value, kMarkShip);
  EXPECT_EQ(step->count, 2);
  EXPECT_EQ(step->ship_length, 4);
  EXPECT_EQ(step->group, (std::array<int, 5>{0, 0, 0, 2, 1}));
  EXPECT_EQ(step->squares, (std::vector<SquareRef>{
                               {2, 1}, {2, 2}, {2, 3}, {2, 4}, {8, 4}, {2, 6}, {3, 6}, {4, 6}}));
  for (const SquareRef& sq : step->squares) {
    EXPECT_NE(truth[static_cast<std::size_t>(sq.row - 1)][static_cast<std::size_t>(sq.column - 1)],
              '.');
  }
  // What the ships may take between the two ways, beside what they decide.
  EXPECT_EQ(step->uses.size(), 12u);
}

struct NoRoomCase {
  const char* name;
  Lines truth;
  Lines known;
  SquareRef square;
  NoRoomWhy why;
  LineRef line;
};

const std::vector<NoRoomCase> kNoRoomCases = {
    {"the submarines are found and J6 lies between water",
     {"..........", "2..1.333.1", "2.........", "..1....3..", ".......3..", ".2.....3..",
      ".2........", ".........2", "......1..2", ".4444....."},
     {"~~~~~~~~~~", "#~~#~###~#", "#~~~~~~~~~", "~~#~~~~#~~", "~~~~~~~#~~", "~.~~~~~#~.",
      "~#~~~~~~~~", "~.~~~~~~~.", "~~~~~~#~~#", "~####~~~~~"},
     {10, 6},
     NoRoomWhy::gaps,
     {}},
    {"a ship on B2 would leave column A no open square for its ship",
     {"....1..22.", "1.........", "..........", "....4444..", ".2........", ".2..1..333",
      "..........", "..........", ".1..2..333", "....2....."},
     {"..~~#~....", "..~~~~....", "~~~~~~~~~~", "~~~~##....", "~#~~~~~~~~", "~#~~#~~###",
      "~~~~~~~~~~", "~~~~~~~~~~", "~.~~#~....", "~~~~#~~~~~"},
     {2, 2},
     NoRoomWhy::line_squares,
     {true, 1}},
    {"only submarines are missing and F2 touches the destroyer's end G2",
     {".........1", "3..1..22..", "3.........", "3.2...3...", "..2...3.1.", "....2.3...",
      "....2.....", ".1........", ".....4444.", ".........."},
     {"~~.~~~~~~.", "#~..~.##..", "#~~~~~~~~~", "#~..~~#~~~", "~~.~~~#~..", "~~~~#~#~~~",
      "~~~~#~~~~~", "~#~~~~~~~~", "~~~.~.###.", "~~~~~~~~~~"},
     {6, 2},
     NoRoomWhy::ship_beside,
     {}},
};

TEST(StepSolverRules, NoRoomSaysWhatLeavesNoRoom) {
  const Lines nothing(kSeaSize, std::string(kSeaSize, '.'));
  for (const NoRoomCase& room : kNoRoomCases) {
    SCOPED_TRACE(room.name);
    StepSolver solver(shown_from_text(room.truth, nothing));
    for (int r = 1; r <= kSeaSize; ++r) {
      for (int c = 1; c <= kSeaSize; ++c) {
        const char ch =
            room.known[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
        if (ch == '#') solver.learn(c, r, kMarkShip);
        if (ch == '~') solver.learn(c, r, kMarkWater);
      }
    }
    // Play the rules until the step on the square.
    std::optional<Step> step;
    while ((step = solver.next_step(StepRung::fleet)) &&
           std::find(step->squares.begin(), step->squares.end(), room.square) ==
               step->squares.end()) {
      solver.apply(*step);
    }
    ASSERT_TRUE(step);
    EXPECT_EQ(step->rule, StepRule::no_room);
    EXPECT_EQ(step->value, kMarkWater);
    EXPECT_EQ(step->why, room.why);
    EXPECT_EQ(step->line, room.line);
    EXPECT_FALSE(step->uses.empty());
    const char truth = room.truth[static_cast<std::size_t>(room.square.row - 1)]
                                 [static_cast<std::size_t>(room.square.column - 1)];
    EXPECT_EQ(truth, '.');
  }
}

// Where a step contradicts one of the layouts the exact solver lists; "" when nowhere.
std::string contradiction(const ShownPuzzle& puzzle, const Grid& decided) {
  std::string found;
  count_layouts(puzzle, 64, [&](const Grid& layout) {
    for (int c = 1; c <= kSeaSize && found.empty(); ++c) {
      for (int r = 1; r <= kSeaSize && found.empty(); ++r) {
        const std::uint8_t v = decided(c, r);
        if (v != kMarkBlank && (v == kMarkShip) != (layout(c, r) != kWater)) {
          found = std::to_string(c) + "," + std::to_string(r);
        }
      }
    }
  });
  return found;
}

// The longest missing ships placed together: on New's plain puzzles (most have many
// answers), every step of the rule, in ships and in water, agrees with every layout the
// exact solver lists, once the rules before it have stood still. Puzzles with more layouts
// than can be listed whole are passed over.
TEST(StepSolverRules, PlacingTheLongestShipsTogetherAgreesWithEveryLayout) {
  constexpr int kListed = 20000;
  NullPainter painter;
  BoardState state;
  std::array<int, 2> seen{};  // water, ship
  int checked_puzzles = 0;
  for (const int level : {2, 3}) {
    for (std::uint64_t seed = 1; seed <= 300 / kSweepScale; ++seed) {
      ClockRandom random(seed * 7 + static_cast<std::uint64_t>(level));
      new_game(state, random, painter, level);
      const ShownPuzzle puzzle = shown_puzzle(state);
      std::vector<Grid> layouts;
      const int listed =
          count_layouts(puzzle, kListed, [&](const Grid& layout) { layouts.push_back(layout); });
      if (listed >= kListed) continue;
      ++checked_puzzles;
      StepSolver solver(puzzle);
      while (const std::optional<Step> step = solver.next_step(StepRung::fleet)) {
        if (step->rule == StepRule::joint_places) {
          ++seen[step->value == kMarkShip ? 1 : 0];
          int ships = 0;
          for (const int n : step->group) ships += n;
          EXPECT_GE(ships, 2) << "seed " << seed;
          EXPECT_LE(ships, 3) << "seed " << seed;
          EXPECT_GE(step->count, 1);
          for (const SquareRef& sq : step->squares) {
            for (const Grid& layout : layouts) {
              ASSERT_EQ(layout(sq.column, sq.row) != kWater, step->value == kMarkShip)
                  << "level " << level << " seed " << seed << " square " << sq.column << ","
                  << sq.row;
            }
          }
        }
        solver.apply(*step);
      }
    }
  }
  EXPECT_GT(checked_puzzles, 0);
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
}

class StepSolverLevels : public ::testing::TestWithParam<int> {};

TEST_P(StepSolverLevels, NoStepContradictsALayoutOfPlainPuzzles) {
  const int level = GetParam();
  NullPainter painter;
  BoardState state;
  std::array<int, 4> finished_by{};
  for (std::uint64_t seed = 1; seed <= 1000 / kSweepScale; ++seed) {
    ClockRandom random(seed);
    new_game(state, random, painter, level);
    const ShownPuzzle puzzle = shown_puzzle(state);
    StepSolver solver(puzzle);
    const bool finished = solver.solve();
    ASSERT_EQ(contradiction(puzzle, solver.known()), "") << "seed " << seed;
    if (finished) {
      // A sound solver finishes only puzzles with one answer.
      ASSERT_EQ(count_layouts(puzzle, 2), 1) << "seed " << seed;
      ++finished_by[static_cast<std::size_t>(*rung_needed(puzzle))];
    }
  }
  // Every rung finishes some puzzles on its own.
  if (level == 1) {
    EXPECT_GT(finished_by[1], 0);
  }
  EXPECT_GT(finished_by[2], 0);
  EXPECT_GT(finished_by[3], 0);
}

TEST_P(StepSolverLevels, NoStepContradictsTheAnswerOfTheModesPuzzles) {
  const int level = GetParam();
  NullPainter painter;
  BoardState state;
  for (std::uint64_t seed = 1; seed <= 1000 / kSweepScale; ++seed) {
    ClockRandom random(seed * 5 + 3);
    new_single_solution_game(state, random, painter, level);
    const ShownPuzzle puzzle = shown_puzzle(state);
    StepSolver solver(puzzle);
    ASSERT_TRUE(solver.solve()) << "seed " << seed;
    ASSERT_EQ(contradiction(puzzle, solver.known()), "") << "seed " << seed;
  }
}

TEST_P(StepSolverLevels, StepByStepEveryRuleIsSoundAndTheStepsFinishWhatSolveFinishes) {
  const int level = GetParam();
  NullPainter painter;
  BoardState state;
  std::array<int, 10> rule_used{};
  std::array<int, 8> broken{};
  for (std::uint64_t seed = 1; seed <= 100 / kSweepScale; ++seed) {
    ClockRandom random(seed * 11 + 1);
    new_single_solution_game(state, random, painter, level);
    const ShownPuzzle puzzle = shown_puzzle(state);
    const std::vector<Step> steps = solve_in_steps(puzzle);
    StepSolver replay(puzzle);
    for (const Step& step : steps) {
      const bool ship = is_ship_code(state.solution_grid(step.square.column, step.square.row));
      ASSERT_EQ(step.value, ship ? kMarkShip : kMarkWater)
          << "seed " << seed << ", rule " << static_cast<int>(step.rule);
      ASSERT_EQ(replay.at(step.square.column, step.square.row), kMarkBlank);
      if (step.rule == StepRule::trial) {
        ASSERT_NE(step.broken, Breakage::none);
      }
      // The cheapest rung first: no lower rung had a step here.
      if (step.rung() != StepRung::basic) {
        ASSERT_FALSE(replay.next_step(StepRung::basic)) << "seed " << seed;
      }
      if (step.rung() == StepRung::trial) {
        ASSERT_FALSE(replay.next_step(StepRung::fleet)) << "seed " << seed;
      }
      ++rule_used[static_cast<std::size_t>(step.rule)];
      ++broken[static_cast<std::size_t>(step.broken)];
      replay.apply(step);
    }
    ASSERT_TRUE(replay.finished()) << "seed " << seed;
  }
  // Every rule and every way a trial breaks takes part at level 3 (the sanitizer build's
  // shorter sweep need not meet them all).
  EXPECT_GT(rule_used[static_cast<std::size_t>(StepRule::line_complete)], 0);
  EXPECT_GT(rule_used[static_cast<std::size_t>(StepRule::line_short)], 0);
  EXPECT_GT(rule_used[static_cast<std::size_t>(StepRule::corner)], 0);
  if (level == 3 && kSweepScale == 1) {
    for (std::size_t rule = 0; rule < rule_used.size(); ++rule) {
      EXPECT_GT(rule_used[rule], 0) << "rule " << rule;
    }
    for (std::size_t kind = 1; kind < broken.size(); ++kind) {
      EXPECT_GT(broken[kind], 0) << "breakage " << kind;
    }
  }
}

TEST_P(StepSolverLevels, TheHintFromMidGameNeverPointsAtARightMarkAndNamesAWrongOneFirst) {
  const int level = GetParam();
  NullPainter painter;
  for (std::uint64_t seed = 1; seed <= 150 / kSweepScale; ++seed) {
    ClockRandom random(seed * 13 + 7);
    BoardState state;
    new_single_solution_game(state, random, painter, level);
    // Right marks on some squares, and on every third puzzle a wrong ship mark or two.
    ClockRandom marks(seed);
    std::vector<SquareRef> wrong;
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        if (state.open_grid(c, r) != kOpen || state.mark_grid(c, r) != kMarkBlank) continue;
        const bool ship = is_ship_code(state.solution_grid(c, r));
        const int roll = marks.random(100);
        if (roll < 30) state.mark_grid(c, r) = ship ? kMarkShip : kMarkWater;
        if (!ship && seed % 3 == 0 && roll >= 97) {
          state.mark_grid(c, r) = kMarkShip;
          wrong.push_back({c, r});
        }
      }
    }
    if (board_won(state)) continue;
    const std::optional<Hint> hint = next_hint(state);
    ASSERT_TRUE(hint) << "seed " << seed;
    const SquareRef sq = hint->step.square;
    const bool ship = is_ship_code(state.solution_grid(sq.column, sq.row));
    EXPECT_EQ(hint->step.value, ship ? kMarkShip : kMarkWater) << "seed " << seed;
    if (!wrong.empty() && hint->wrong_mark) {
      EXPECT_NE(std::find(wrong.begin(), wrong.end(), sq), wrong.end()) << "seed " << seed;
      // The reason rests on the board without the wrong marks: a line said to have its
      // ships has them among the ships shown and the right ship marks.
      if (hint->step.rule == StepRule::line_complete) {
        int shown = 0;
        for (const SquareRef& on : line_squares(hint->step.line)) {
          const bool ship_square = is_ship_code(state.solution_grid(on.column, on.row));
          shown += ship_square && (state.open_grid(on.column, on.row) == kLocked ||
                                   state.mark_grid(on.column, on.row) == kMarkShip);
        }
        EXPECT_EQ(shown, hint->step.number) << "seed " << seed;
      }
    } else if (!wrong.empty()) {
      // No reason reaches a wrong mark from the board yet: it is named, and the hint goes
      // on with a square still blank.
      ASSERT_TRUE(hint->wrong_ahead) << "seed " << seed;
      EXPECT_NE(std::find(wrong.begin(), wrong.end(), *hint->wrong_ahead), wrong.end())
          << "seed " << seed;
      EXPECT_EQ(state.mark_grid(sq.column, sq.row), kMarkBlank) << "seed " << seed;
    } else {
      EXPECT_FALSE(hint->wrong_mark);
      EXPECT_EQ(state.mark_grid(sq.column, sq.row), kMarkBlank) << "seed " << seed;
    }
  }
}

TEST_P(StepSolverLevels, PlayingOnlyTheHintedStepsWinsEveryGame) {
  const int level = GetParam();
  NullPainter painter;
  RecordingFeedback feedback;
  const int games = 200;
  for (std::uint64_t seed = 1; seed <= static_cast<std::uint64_t>(games / kSweepScale); ++seed) {
    ClockRandom random(seed * 17 + 5);
    BoardState state;
    new_single_solution_game(state, random, painter, level);
    state.game_started = true;
    int hints = 0;
    while (const std::optional<Hint> hint = next_hint(state)) {
      ASSERT_FALSE(hint->wrong_mark) << "seed " << seed;
      ASSERT_LE(++hints, kSeaSize * kSeaSize) << "seed " << seed;
      play_square(state, painter, feedback,
                  hint->step.value == kMarkWater ? MouseButton::left : MouseButton::right,
                  hint->step.square.column, hint->step.square.row);
      ASSERT_FALSE(state.game_over) << "seed " << seed << ": a hint lost the game";
    }
    EXPECT_TRUE(board_won(state)) << "seed " << seed;
    EXPECT_FALSE(next_hint(state)) << "seed " << seed << ": a hint after the win";
  }
}

// A wrong ship mark is explained from what the board shows without it, never from ships the
// player has not found: on a board where nothing else is shown, each water square of the
// sample fleet marked a ship in turn.
TEST(StepSolverHint, AWrongMarkIsExplainedFromTheBoardAlone) {
  int by_rule = 0;
  int by_trial = 0;
  int ahead = 0;
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      BoardState state = testing::board_from_text(kSampleFleet);
      if (is_ship_code(state.solution_grid(c, r))) continue;
      state.mark_grid(c, r) = kMarkShip;
      const std::optional<Hint> hint = next_hint(state);
      ASSERT_TRUE(hint) << c << "," << r;
      if (hint->wrong_ahead) {
        // Named, and the hint goes on with a square still blank.
        EXPECT_EQ(*hint->wrong_ahead, (SquareRef{c, r}));
        EXPECT_FALSE(hint->wrong_mark);
        EXPECT_EQ(state.mark_grid(hint->step.square.column, hint->step.square.row), kMarkBlank);
        ++ahead;
        continue;
      }
      ASSERT_TRUE(hint->wrong_mark) << c << "," << r;
      EXPECT_EQ(hint->step.square, (SquareRef{c, r}));
      EXPECT_EQ(hint->step.value, kMarkWater);
      if (hint->step.rule == StepRule::trial) {
        ++by_trial;
        continue;
      }
      ++by_rule;
      // Nothing is shown: a line has its ships only when it has none.
      if (hint->step.rule == StepRule::line_complete) {
        EXPECT_EQ(hint->step.number, 0) << c << "," << r;
      }
    }
  }
  // The sample fleet has empty lines, and squares no rule reaches from an empty board.
  EXPECT_GT(by_rule, 0);
  EXPECT_GT(by_trial + ahead, 0);
}

// What a trial breaks where no line does is named on the board: the two squares of ships
// that would touch (at a corner), the run too long (in one line, longer than a ship still
// missing may be), or every run of the length there would be too many of; where no place is
// left for a ship, the places it could have taken (no water on them as the trial ends) and
// the ship squares and lines that stop them, or the run no place covers.
TEST(StepSolverTrials, WhatBreaksWithoutALineIsNamedByItsSquares) {
  constexpr std::array<int, 5> kFleetOf = {0, 4, 3, 2, 1};
  NullPainter painter;
  std::array<int, 4> seen{};
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    ClockRandom random(seed * 11 + 3);
    BoardState state;
    new_single_solution_game(state, random, painter, 3);
    StepSolver solver(shown_puzzle(state));
    while (const std::optional<Step> next = solver.next_step()) {
      Step step = *next;
      const StepSolver before = solver;
      before.explain(step);
      solver.apply(step);
      if (step.rule != StepRule::trial) continue;
      const std::vector<SquareRef>& at = step.broken_squares;
      switch (step.broken) {
        case Breakage::ships_touch:
          ++seen[0];
          ASSERT_EQ(at.size(), 2u) << "seed " << seed;
          EXPECT_EQ(std::abs(at[0].column - at[1].column), 1) << "seed " << seed;
          EXPECT_EQ(std::abs(at[0].row - at[1].row), 1) << "seed " << seed;
          break;
        case Breakage::run_too_long: {
          ++seen[1];
          ASSERT_GE(at.size(), 2u) << "seed " << seed;
          const int dc = at[1].column - at[0].column;
          const int dr = at[1].row - at[0].row;
          EXPECT_EQ(std::abs(dc) + std::abs(dr), 1) << "seed " << seed;
          for (std::size_t k = 1; k < at.size(); ++k) {
            EXPECT_EQ(at[k].column - at[k - 1].column, dc) << "seed " << seed;
            EXPECT_EQ(at[k].row - at[k - 1].row, dr) << "seed " << seed;
          }
          break;
        }
        case Breakage::too_many: {
          ++seen[2];
          const int length = step.broken_length;
          ASSERT_GE(length, 1);
          EXPECT_EQ(at.size() % static_cast<std::size_t>(length), 0u) << "seed " << seed;
          EXPECT_GT(static_cast<int>(at.size()) / length,
                    kFleetOf[static_cast<std::size_t>(length)])
              << "seed " << seed;
          break;
        }
        case Breakage::no_place: {
          ++seen[3];
          // The board as the trial ends: the supposition and its chain.
          StepSolver end = before;
          end.learn(step.square.column, step.square.row,
                    step.value == kMarkShip ? kMarkWater : kMarkShip);
          for (const Step& link : step.chain) {
            for (const SquareRef& sq : link.squares) end.learn(sq.column, sq.row, link.value);
          }
          for (const SquareRef& sq : at) {
            EXPECT_EQ(end.at(sq.column, sq.row), kMarkShip) << "seed " << seed;
          }
          if (step.broken_length == 0) {
            EXPECT_FALSE(at.empty()) << "seed " << seed;
            break;
          }
          EXPECT_FALSE(step.broken_places.empty()) << "seed " << seed;
          for (const SquareRef& sq : step.broken_places) {
            EXPECT_NE(end.at(sq.column, sq.row), kMarkWater) << "seed " << seed;
          }
          // A stretch shorter than the ship is named only where no place is long enough.
          EXPECT_LT(step.broken_number, step.broken_length) << "seed " << seed;
          if (step.broken_number > 0) {
            EXPECT_TRUE(at.empty() && step.broken_lines.empty()) << "seed " << seed;
          }
          break;
        }
        default:
          EXPECT_TRUE(at.empty()) << "seed " << seed;
          break;
      }
    }
  }
  // Each kind met at least once, so none of the checks above is idle.
  EXPECT_GT(seen[0], 0);
  EXPECT_GT(seen[1], 0);
  EXPECT_GT(seen[2], 0);
  EXPECT_GT(seen[3], 0);
}

// The squares a trial's conclusion names, on positions written as text, one for each thing
// that breaks off a line.
struct ConclusionCase {
  const char* name;
  Lines truth;
  Lines known;
  SquareRef square;
  std::uint8_t supposed;
  Breakage broken;
  int length;
  int number;
  std::vector<SquareRef> squares;
  std::vector<SquareRef> places;
  std::vector<LineRef> lines;
};

std::vector<SquareRef> in_reading_order(std::vector<SquareRef> squares) {
  std::sort(squares.begin(), squares.end(), [](SquareRef a, SquareRef b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return squares;
}

TEST(StepSolverTrials, AConclusionNamesTheSquaresThatShowWhyItBreaks) {
  const std::vector<ConclusionCase> cases = {
      {"a ship on F7 would touch the destroyer's end G8 at a corner",
       kSampleFleet,
       {"####~#~~~~", "~~~~~.~~#~", "#~~.~#~~~~", "#~~~~~~~#~", "~~#~~~~~~~", "~~~~~~#~#~",
        "~~~#~.#~.~", "##~~~~#~~~", "~~~~~~~~~~", "~~~~~~~~~~"},
       {6, 7},
       kMarkShip,
       Breakage::ships_touch,
       0,
       0,
       {{6, 7}, {7, 8}},
       {},
       {}},
      {"a ship on C4 leads to four closed frigates where the fleet has three",
       kSampleFleet,
       {"##.#~#~~.~", "~~~~~.~~#~", "#~~~~#~~~~", "#~.~.~~~.~", "~~#~~~~~~~", "~.~~~~#~#.",
        "~~~#~~#~#~", "##~~~~#~~~", "~~~~~~~~~~", "~~~~~~~~~~"},
       {3, 4},
       kMarkShip,
       Breakage::too_many,
       2,
       0,
       {{1, 1},
        {2, 1},
        {9, 1},
        {9, 2},
        {1, 3},
        {1, 4},
        {3, 4},
        {3, 5},
        {9, 6},
        {9, 7},
        {1, 8},
        {2, 8}},
       {},
       {}},
      {"a ship on D4 leaves the two destroyers fewer places than they need",
       kDestroyersTruth,
       kDestroyersKnown,
       {4, 4},
       kMarkShip,
       Breakage::no_place,
       3,
       0,
       // B3 and B4 are ships of the chain: B1-B3 and B4-B6 would touch them.
       {{2, 3}, {2, 4}},
       {{2, 1},  {2, 2},   {2, 3}, {2, 4}, {2, 5},  {2, 6},  {6, 4},  {7, 4},
        {8, 4},  {6, 5},   {6, 6}, {9, 4}, {10, 4}, {10, 5}, {10, 6}, {10, 8},
        {10, 9}, {10, 10}, {6, 9}, {7, 9}, {8, 9},  {9, 9}},
       {{false, 6}, {false, 4}, {true, 6}, {true, 10}, {false, 9}}},
      {"a ship on D3: the water leaves the carrier no stretch of four, I6-I8 of three at most "
       "(the destroyers A1-C1 and G6-G8 are found, not stretches left)",
       kSampleFleet,
       {"###.~.~...", "~~~.~#~~#.", "#~~.~.~~.~", "#~.~~.~~.~", "~~#~~~~.~.", ".~~~~.#~.~",
        "~~.#~~#~#.", ".#.~~~#...", "~~~~.~~~~~", "~.....~~.~"},
       {4, 3},
       kMarkShip,
       Breakage::no_place,
       4,
       3,
       {},
       {{9, 6}, {9, 7}, {9, 8}},
       {}},
      {"water on I6 leaves the ship square I4 in no place",
       kSampleFleet,
       {".##.~#~~..", "~~~~~#~~#~", ".~~~~#~~.~", "..~~~.~.#~", "~.#~~~.~.~", ".~~~.~#~.~",
        "~~.#~~#~#.", "##~~~~#~~~", "~~~.~.~~~~", ".~~~~~~~~~"},
       {9, 6},
       kMarkWater,
       Breakage::no_place,
       0,
       0,
       {{9, 4}},
       {},
       {}},
  };
  for (const ConclusionCase& c : cases) {
    SCOPED_TRACE(c.name);
    const StepSolver solver = step_position(c.truth, c.known);
    const std::optional<Step> trial = solver.trial(c.square.column, c.square.row, c.supposed);
    ASSERT_TRUE(trial);
    EXPECT_EQ(trial->broken, c.broken);
    EXPECT_EQ(trial->broken_length, c.length);
    EXPECT_EQ(trial->broken_number, c.number);
    EXPECT_EQ(trial->broken_line, LineRef{});
    EXPECT_EQ(in_reading_order(trial->broken_squares), in_reading_order(c.squares));
    EXPECT_EQ(in_reading_order(trial->broken_places), in_reading_order(c.places));
    EXPECT_EQ(trial->broken_lines, c.lines);
  }
}

TEST(StepSolverHint, StaysOnItsReasonWhileThePlayerPlaysItsSquaresInTurn) {
  // Row 2 of the sample fleet has its two ships marked and every other line's water shown
  // but for row 2: the hint is "row 2 is complete", over its six open squares.
  BoardState state = testing::board_from_text(kSampleFleet);
  state.game_started = true;
  const Lines marks = {"~~~~~~~~~~", ".....#.~#~", "~~~~~~~~~~", "~~~~~~~~~~", "~~~~~~~~~~",
                       "~~~~~~~~~~", "~~~~~~~~~~", "~~~~~~~~~~", "~~~~~~~~~~", "~~~~~~~~~~"};
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      const char ch = marks[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      const bool ship = is_ship_code(state.solution_grid(c, r));
      if (ch == '#' || (ch == '~' && ship)) state.mark_grid(c, r) = kMarkShip;
      if (ch == '~' && !ship) state.mark_grid(c, r) = kMarkWater;
    }
  }
  const std::optional<Hint> first = next_hint(state);
  ASSERT_TRUE(first);
  ASSERT_EQ(first->step.rule, StepRule::line_complete);
  ASSERT_EQ(first->step.line, (LineRef{false, 2}));
  ASSERT_EQ(first->step.squares.size(), 6u);
  std::optional<Hint> hint = first;
  for (std::size_t k = 0; k < first->step.squares.size(); ++k) {
    ASSERT_TRUE(hint);
    EXPECT_EQ(hint->step.square, first->step.squares[k]);
    state.mark_grid(hint->step.square.column, hint->step.square.row) = kMarkWater;
    hint = next_square_of(*hint, state);
  }
  EXPECT_FALSE(hint);
  // A square of the reason marked otherwise ends it.
  state.mark_grid(1, 2) = kMarkShip;
  EXPECT_FALSE(next_square_of(*first, state));
}

INSTANTIATE_TEST_SUITE_P(EachLevel, StepSolverLevels, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace korvelix
