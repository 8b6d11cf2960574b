// New in the single solution mode: every puzzle it keeps has one answer, and a game won
// with Hint alone meets as many trials as its level asks; the mode off is today's New draw
// for draw, a source that always lays the same ambiguous fleet ends in the reveal, and the
// program's clock source never lays the same fleet twice in a row.
#include "single_solution_game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <climits>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "board_painting.h"
#include "core_fixtures.h"
#include "hint.h"
#include "moves.h"
#include "new_game.h"
#include "solver.h"
#include "step_solver.h"

namespace korvelix {
namespace {

using testing::board_from_text;
using testing::check_new_game_invariants;
using testing::kSampleFleet;
using testing::NullPainter;
using testing::RecordingFeedback;
using testing::RecordingPainter;
using testing::ScriptedRandom;

// Passes the draws of another source through and writes each one down.
class LoggingRandom : public RandomSource {
 public:
  explicit LoggingRandom(RandomSource& source) : source_(source) {}
  int random(int n) override {
    const int v = source_.random(n);
    log.push_back("random(" + std::to_string(n) + ")=" + std::to_string(v));
    return v;
  }
  void reseed() override {
    source_.reseed();
    log.push_back("reseed");
  }
  std::vector<std::string> log;

 private:
  RandomSource& source_;
};

// The same numbers over and over, one New's worth at a time.
class CyclingRandom : public RandomSource {
 public:
  explicit CyclingRandom(std::vector<int> numbers) : numbers_(std::move(numbers)) {}
  int random(int) override { return numbers_[draws_++ % numbers_.size()]; }
  void reseed() override {}
  std::size_t draws() const { return draws_; }

 private:
  std::vector<int> numbers_;
  std::size_t draws_ = 0;
};

// The draws that lay kSampleFleet, each ship on its first square and first direction:
// carrier (1,1) right; destroyers (6,1) and (7,6) down; frigates (1,3) and (9,6) down,
// (1,8) right; submarines (9,2), (9,4), (3,5), (4,7). Then the level-3 given frigate and
// submarine: slot 1 of each, the frigate at (1,3) and the submarine at (9,2).
const std::vector<int> kSampleFleetNew = {0, 1,  5, 2,  56, 2,  20, 2, 58,
                                          2, 70, 1, 18, 38, 42, 63, 0, 0};

std::string grid_key(const Grid& grid) {
  std::string key;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) key += static_cast<char>('0' + grid(c, r));
  }
  return key;
}

TEST(SingleSolutionOff, IsTodaysNewDrawForDrawAndStrokeForStroke) {
  for (int level = 1; level <= 3; ++level) {
    for (std::uint64_t seed = 1; seed <= 40; ++seed) {
      ClockRandom today_source(seed);
      LoggingRandom today_random(today_source);
      RecordingPainter today_painter;
      BoardState today;
      const std::string today_trace = new_game(today, today_random, today_painter, level);

      ClockRandom off_source(seed);
      LoggingRandom off_random(off_source);
      RecordingPainter off_painter;
      BoardState off;
      const std::string off_trace = new_game(off, off_random, off_painter, level, false);

      SCOPED_TRACE("level " + std::to_string(level) + ", seed " + std::to_string(seed));
      EXPECT_EQ(off_random.log, today_random.log);
      EXPECT_EQ(off_painter.calls, today_painter.calls);
      EXPECT_EQ(off_trace, today_trace);
      EXPECT_EQ(off.mark_grid, today.mark_grid);
      EXPECT_EQ(off.solution_grid, today.solution_grid);
      EXPECT_EQ(off.open_grid, today.open_grid);
      EXPECT_EQ(off.fleet_register, today.fleet_register);
    }
  }
}

class SingleSolutionLevels : public ::testing::TestWithParam<int> {};

// The puzzle New keeps in the mode at `level` from a source seeded with `seed`.
BoardState kept_game(int level, std::uint64_t seed) {
  ClockRandom random(seed);
  NullPainter painter;
  BoardState state;
  new_single_solution_game(state, random, painter, level);
  return state;
}

// Plays a game with Hint alone, as a player would: each hinted square played with the
// button its value asks. Returns the trials among the hints, or -1 when the hints stop
// before the win or lose it.
int trials_playing_hints_only(BoardState state) {
  NullPainter painter;
  RecordingFeedback feedback;
  state.game_started = true;
  int trials = 0;
  int hints = 0;
  while (const std::optional<Hint> hint = next_hint(state)) {
    if (hint->wrong_mark || ++hints > kSeaSize * kSeaSize) return -1;
    trials += hint->step.rule == StepRule::trial;
    play_square(state, painter, feedback,
                hint->step.value == kMarkWater ? MouseButton::left : MouseButton::right,
                hint->step.square.column, hint->step.square.row);
    if (state.game_over) return -1;
  }
  return board_won(state) ? trials : -1;
}

TEST_P(SingleSolutionLevels, EveryPuzzleKeptHasOneAnswerAndHintsTrialsInItsLevelsBand) {
  const int level = GetParam();
  // Level 1 needs no trial, level 2 one to five, level 3 six or more.
  const int least = level == 1 ? 0 : level == 2 ? 1 : 6;
  const int most = level == 1 ? 0 : level == 2 ? 5 : INT_MAX;
  NullPainter painter;
  BoardState state;
  // A game at levels 2 and 3 needs trials, each the shortest of all those open: fewer
  // seeds there for the test's time, fewer still in the sanitizer build; the analyser runs
  // 10,000 a level.
  constexpr std::array<int, 4> kSeeds = {0, 2000, 1000, 300};
  const auto seeds =
      static_cast<std::uint64_t>(kSeeds[static_cast<std::size_t>(level)] / testing::kSweepDivisor);
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    ClockRandom random(seed * 7 + static_cast<std::uint64_t>(level));
    const SingleSolutionGame game = new_single_solution_game(state, random, painter, level);
    ASSERT_EQ(count_layouts(shown_puzzle(state), 2), 1) << "seed " << seed;
    ASSERT_EQ(check_new_game_invariants(state, level), "") << "seed " << seed;
    ASSERT_TRUE(game.revealed.empty()) << "seed " << seed << " needed the reveal";
    ASSERT_EQ(game.trace.rfind("tirage PA : ", 0), 0u);
    const int trials = trials_playing_hints_only(state);
    ASSERT_GE(trials, least) << "seed " << seed;
    ASSERT_LE(trials, most) << "seed " << seed;
  }
}

// The edges of the bands, on fixed puzzles with exactly 0, 1, 5 and 6 trials along Hint's
// path: each fits its own level and no other. Each puzzle is the answer (left) and what
// the board shows (right: given ships, '~' water).
TEST(SingleSolutionBands, APuzzleFitsTheOneLevelWhoseBandHoldsItsTrials) {
  struct Case {
    int trials;
    std::array<bool, 3> fits;  // levels 1, 2, 3
    std::vector<std::pair<std::string, std::string>> rows;
  };
  const std::vector<Case> cases = {
      {0,
       {true, false, false},
       {
           {"..1.......", "....~~~~~~"},
           {"....1.333.", "~~~..~333~"},
           {".1........", "~1~..~~~~~"},
           {"..........", "~~~~~~~~~~"},
           {"2.22......", ".~22~~~~.."},
           {"2.....4..2", ".~~~~~4~.."},
           {"......4..2", ".....~4~.."},
           {".3....4...", ".....~4~.."},
           {".3....4...", ".....~4~.."},
           {".3......1.", ".....~~~.."},
       }},
      {1,
       {false, true, false},
       {
           {".22.......", "...~~~~..."},
           {".....1....", "...~~1~..."},
           {".1........", "...~~~~..."},
           {"........22", "...~......"},
           {"......1...", "~~.~....~~"},
           {"3........2", "3~.~....~2"},
           {"3...333..2", "3~.~....~2"},
           {"3.1.......", "3~.~....~~"},
           {"..........", "~~~~~~~~~~"},
           {"......4444", "...~.~4444"},
       }},
      {5,
       {false, true, false},
       {
           {"...333....", "..~333~~.."},
           {"3.......1.", "..~~~~~~.."},
           {"3.1.......", ".....~~~.."},
           {"3....1..4.", "......~~.."},
           {"........4.", "......~~.."},
           {"........4.", "......~~.."},
           {"22...2..4.", "......~~.."},
           {".....2....", "......~~.."},
           {"..........", "~~~~~~~~~~"},
           {"1.......22", "1~....~~22"},
       }},
      {6,
       {false, false, true},
       {
           {"1.1.......", ".~........"},
           {"..........", "~~~~~~~~~~"},
           {"..........", "~~~~~~~~~~"},
           {"..4.333...", ".~........"},
           {"..4.....22", ".~........"},
           {"3.4.......", ".~..~~~..."},
           {"3.4..2.2..", ".~..~2~..."},
           {"3....2.2..", ".~..~2~..."},
           {"..........", "~~~~~~~~~~"},
           {"1..1......", ".~~1~....."},
       }},
  };
  for (const Case& c : cases) {
    std::vector<std::string> truth;
    std::vector<std::string> shown;
    for (const auto& [answer, board] : c.rows) {
      truth.push_back(answer);
      shown.push_back(board);
    }
    const ShownPuzzle puzzle = testing::shown_from_text(truth, shown);
    ASSERT_EQ(count_layouts(puzzle, 2), 1) << c.trials << " trials";
    const HintPath path = hint_path(puzzle);
    ASSERT_TRUE(path.finished) << c.trials << " trials";
    ASSERT_EQ(path.trials, c.trials);
    for (int level = 1; level <= 3; ++level) {
      EXPECT_EQ(fits_level(puzzle, level), c.fits[static_cast<std::size_t>(level - 1)])
          << c.trials << " trials, level " << level;
    }
  }
}

TEST_P(SingleSolutionLevels, KeepsTheFirstPuzzleThatFitsTheLevelOfTheSameDraws) {
  const int level = GetParam();
  NullPainter painter;
  const std::uint64_t seeds = level == 3 ? 50 : 200;
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    ClockRandom random(seed);
    BoardState kept;
    const SingleSolutionGame game = new_single_solution_game(kept, random, painter, level);

    // Today's New from the same draws: refused until the puzzle kept.
    ClockRandom replay(seed);
    BoardState built;
    std::string trace;
    for (int attempt = 1; attempt <= game.attempts; ++attempt) {
      trace = new_game(built, replay, painter, level);
      const ShownPuzzle puzzle = shown_puzzle(built);
      const bool keep = fits_level(puzzle, level);
      ASSERT_EQ(keep, attempt == game.attempts) << "seed " << seed << ", " << attempt;
    }
    EXPECT_EQ(built.mark_grid, kept.mark_grid) << "seed " << seed;
    EXPECT_EQ(built.solution_grid, kept.solution_grid) << "seed " << seed;
    EXPECT_EQ(built.open_grid, kept.open_grid) << "seed " << seed;
    EXPECT_EQ(trace, game.trace) << "seed " << seed;
  }
}

// Grading tells the step solver the puzzle's one answer so the trials skip the suppositions
// that agree with it; Hint's path must not change by it, step for step, trials and their
// chains included.
TEST_P(SingleSolutionLevels, KnowingTheAnswerChangesNoStepOfHintsPath) {
  const int level = GetParam();
  const std::uint64_t seeds = static_cast<std::uint64_t>(12 / testing::kSweepDivisor) + 1;
  int trials = 0;
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    const BoardState state = kept_game(level, seed * 31 + 5);
    const ShownPuzzle puzzle = shown_puzzle(state);
    StepSolver plain(puzzle);
    StepSolver told(puzzle);
    told.know_answer(state.solution_grid);
    for (int n = 0;; ++n) {
      const std::optional<Step> expected = plain.next_step();
      const std::optional<Step> step = told.next_step();
      ASSERT_EQ(step.has_value(), expected.has_value()) << "seed " << seed << ", step " << n;
      if (!expected) break;
      ASSERT_EQ(step->rule, expected->rule) << "seed " << seed << ", step " << n;
      ASSERT_EQ(step->square, expected->square) << "seed " << seed << ", step " << n;
      ASSERT_EQ(step->value, expected->value) << "seed " << seed << ", step " << n;
      ASSERT_EQ(step->squares, expected->squares) << "seed " << seed << ", step " << n;
      ASSERT_EQ(step->broken, expected->broken) << "seed " << seed << ", step " << n;
      ASSERT_EQ(step->chain.size(), expected->chain.size()) << "seed " << seed << ", step " << n;
      for (std::size_t k = 0; k < expected->chain.size(); ++k) {
        EXPECT_EQ(step->chain[k].squares, expected->chain[k].squares)
            << "seed " << seed << ", step " << n << ", link " << k;
      }
      trials += expected->rule == StepRule::trial;
      plain.apply(*expected);
      told.apply(*step);
    }
    EXPECT_TRUE(plain.finished()) << "seed " << seed;
  }
  // Levels 2 and 3 are graded by their trials: the comparison must have met some.
  if (level > 1) {
    EXPECT_GT(trials, 0);
  }
}

// Grading only counts each trial's steps: a counted trial is the one Hint names, with its
// chain's length, and the path's chains are those of the trials Hint names on the way.
TEST_P(SingleSolutionLevels, CountedTrialsAreTheTrialsHintNames) {
  const int level = GetParam();
  const std::uint64_t seeds = static_cast<std::uint64_t>(12 / testing::kSweepDivisor) + 1;
  for (std::uint64_t seed = 1; seed <= seeds; ++seed) {
    const ShownPuzzle puzzle = shown_puzzle(kept_game(level, seed * 17 + 3));
    StepSolver solver(puzzle);
    std::vector<int> named_chains;
    for (int n = 0;; ++n) {
      const std::optional<Step> step = solver.next_step();
      if (!step) break;
      if (step->rule == StepRule::trial) {
        named_chains.push_back(static_cast<int>(step->chain.size()));
        EXPECT_EQ(step->count, static_cast<int>(step->chain.size()))
            << "seed " << seed << ", step " << n;
        const std::optional<Step> counted =
            solver.next_step(StepRung::trial, kAnyChain, ChainDetail::counted);
        ASSERT_TRUE(counted.has_value()) << "seed " << seed << ", step " << n;
        EXPECT_EQ(counted->rule, StepRule::trial) << "seed " << seed << ", step " << n;
        EXPECT_EQ(counted->square, step->square) << "seed " << seed << ", step " << n;
        EXPECT_EQ(counted->value, step->value) << "seed " << seed << ", step " << n;
        EXPECT_EQ(counted->count, step->count) << "seed " << seed << ", step " << n;
        EXPECT_TRUE(counted->chain.empty()) << "seed " << seed << ", step " << n;
      }
      solver.apply(*step);
    }
    ASSERT_TRUE(solver.finished()) << "seed " << seed;
    const HintPath path = hint_path(puzzle);
    EXPECT_TRUE(path.finished) << "seed " << seed;
    EXPECT_EQ(path.chains, named_chains) << "seed " << seed;
    EXPECT_EQ(path.trials, static_cast<int>(named_chains.size())) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(EachLevel, SingleSolutionLevels, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(SingleSolution, BlanksTheSeaThenRepaintsThePuzzleKept) {
  for (const std::uint64_t seed : {3u, 8u, 21u}) {
    ClockRandom random(seed);
    RecordingPainter painter;
    BoardState state;
    new_single_solution_game(state, random, painter, 3);

    // Every sea square blanked first, then the full repaint of the board state alone, also
    // before the first game has started, as New paints then too.
    std::vector<std::string> expected;
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        expected.push_back("blank " + std::to_string(c) + " " + std::to_string(r));
      }
    }
    RecordingPainter repaint;
    state.game_started = true;
    redraw_board(state, repaint);
    expected.insert(expected.end(), repaint.calls.begin(), repaint.calls.end());
    EXPECT_EQ(painter.calls, expected) << "seed " << seed;
  }
}

TEST(SingleSolutionFallback, ASourceThatAlwaysLaysTheSameAmbiguousFleetEndsInTheReveal) {
  // Today's New from these draws: the sample fleet, ambiguous at level 3.
  BoardState plain;
  {
    ScriptedRandom random(kSampleFleetNew);
    NullPainter painter;
    new_game(plain, random, painter, 3);
    ASSERT_TRUE(random.exhausted());
  }
  ASSERT_EQ(plain.solution_grid, board_from_text(kSampleFleet).solution_grid);
  const ShownPuzzle plain_puzzle = shown_puzzle(plain);
  const int plain_layouts = count_layouts(plain_puzzle, INT_MAX);
  ASSERT_GE(plain_layouts, 2);

  constexpr int kAttempts = 3;
  ScriptedRandom random;
  for (int k = 0; k < kAttempts; ++k) {
    for (const int n : kSampleFleetNew) random.add({n});
  }
  RecordingPainter painter;
  BoardState state;
  const SingleSolutionGame game = new_single_solution_game(state, random, painter, 3, kAttempts);
  EXPECT_TRUE(random.exhausted());
  EXPECT_EQ(game.attempts, kAttempts);
  EXPECT_EQ(game.trace, "tirage PA : 1 / 1 / 1");
  ASSERT_FALSE(game.revealed.empty());
  EXPECT_EQ(count_layouts(shown_puzzle(state), 2), 1);

  // Only hidden water is revealed: water mark, water picture, the square still open.
  std::set<std::pair<int, int>> revealed;
  for (const SquareRef& square : game.revealed) {
    SCOPED_TRACE("revealed " + std::to_string(square.column) + "," + std::to_string(square.row));
    EXPECT_EQ(state.solution_grid(square.column, square.row), kWater);
    EXPECT_EQ(state.open_grid(square.column, square.row), kOpen);
    EXPECT_EQ(state.mark_grid(square.column, square.row), kMarkWater);
    EXPECT_EQ(plain.mark_grid(square.column, square.row), kMarkBlank);
    const std::string water =
        "water " + std::to_string(square.column) + " " + std::to_string(square.row);
    EXPECT_NE(std::find(painter.calls.begin(), painter.calls.end(), water), painter.calls.end());
    EXPECT_TRUE(revealed.insert({square.column, square.row}).second) << "revealed twice";
  }
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (revealed.count({c, r}) != 0) continue;
      EXPECT_EQ(state.mark_grid(c, r), plain.mark_grid(c, r)) << c << "," << r;
    }
  }
  EXPECT_EQ(state.solution_grid, plain.solution_grid);
  EXPECT_EQ(state.open_grid, plain.open_grid);

  // The first square rules out the most layouts of all the hidden water squares, and every
  // reveal rules out at least one.
  std::array<std::array<int, kSeaSize + 1>, kSeaSize + 1> ship_in{};
  count_layouts(plain_puzzle, INT_MAX, [&](const Grid& layout) {
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) ship_in[c][r] += layout(c, r) != kWater;
    }
  });
  int most = 0;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (plain.solution_grid(c, r) == kWater && plain.mark_grid(c, r) == kMarkBlank) {
        most = std::max(most, ship_in[c][r]);
      }
    }
  }
  EXPECT_EQ(ship_in[game.revealed[0].column][game.revealed[0].row], most);
  // Then, with one answer left, each further reveal is a square the step solver had not
  // settled, until it finishes the puzzle.
  ShownPuzzle step = plain_puzzle;
  int layouts = plain_layouts;
  for (const SquareRef& square : game.revealed) {
    if (layouts > 1) {
      step.water(square.column, square.row) = kMarkWater;
      const int fewer = count_layouts(step, INT_MAX);
      EXPECT_LT(fewer, layouts) << "a reveal that ruled nothing out";
      layouts = fewer;
      continue;
    }
    StepSolver before(step);
    EXPECT_FALSE(before.solve());
    EXPECT_EQ(before.at(square.column, square.row), kMarkBlank);
    step.water(square.column, square.row) = kMarkWater;
  }
  EXPECT_EQ(layouts, 1);
  EXPECT_TRUE(reasoning_finishes(step));
  EXPECT_TRUE(reasoning_finishes(shown_puzzle(state)));
}

TEST(SingleSolutionFallback, ComesAfterTenThousandAttemptsAtMost) {
  CyclingRandom random(kSampleFleetNew);
  NullPainter painter;
  BoardState state;
  const SingleSolutionGame game = new_single_solution_game(state, random, painter, 3);
  // Ten thousand puzzles built, each from one New's worth of draws, then the reveal.
  EXPECT_EQ(game.attempts, 10000);
  EXPECT_EQ(random.draws(), kSampleFleetNew.size() * 10000);
  EXPECT_FALSE(game.revealed.empty());
  EXPECT_EQ(count_layouts(shown_puzzle(state), 2), 1);
  EXPECT_TRUE(reasoning_finishes(shown_puzzle(state)));
}

TEST(SingleSolutionFallback, APuzzleWithOneAnswerAlreadyRevealsNothing) {
  BoardState state = board_from_text(kSampleFleet);
  // Every ship given: nothing left to tell apart.
  state.open_grid.fill(kLocked);
  const Grid marks = state.mark_grid;
  EXPECT_TRUE(reveal_until_single_solution(state).empty());
  EXPECT_EQ(state.mark_grid, marks);
}

// Attempt after attempt is New after New from the program's source, with nothing between.
std::set<std::string> fleets_of_new_after_new(RandomSource& random, int count) {
  std::set<std::string> fleets;
  NullPainter painter;
  BoardState state;
  for (int k = 0; k < count; ++k) {
    new_game(state, random, painter, 3);
    fleets.insert(grid_key(state.solution_grid));
  }
  return fleets;
}

TEST(SingleSolutionAttempts, TheClockSourceLaysAnotherFleetEachTime) {
  ClockRandom random;
  EXPECT_EQ(fleets_of_new_after_new(random, 500).size(), 500u);
}

TEST(SingleSolutionAttempts, EvenAClockThatStandsStillLaysAnotherFleetEachTime) {
  ClockRandom random = ClockRandom::with_clock([]() -> std::uint64_t { return 1234567; });
  EXPECT_EQ(fleets_of_new_after_new(random, 500).size(), 500u);
}

}  // namespace
}  // namespace korvelix
