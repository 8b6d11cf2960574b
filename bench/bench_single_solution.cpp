// New in the single solution mode without painting, per level: one New per repetition, so
// the figures are those of single New's, median, p99 and max over the repetitions. Each
// level has its own seeded source that runs on from one repetition to the next, so every
// repetition builds another puzzle. Real time includes the moments the system gives the
// processor to other programs; CPU time does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "board_state.h"
#include "hint.h"
#include "null_painter.h"
#include "random_source.h"
#include "single_solution_game.h"
#include "solver.h"
#include "step_solver.h"

namespace {

korvelix::ClockRandom& source_for(int level) {
  static std::array<korvelix::ClockRandom, 3> sources = {
      korvelix::ClockRandom(101), korvelix::ClockRandom(102), korvelix::ClockRandom(103)};
  return sources[static_cast<std::size_t>(level - 1)];
}

double p99(const std::vector<double>& values) {
  std::vector<double> sorted = values;
  std::sort(sorted.begin(), sorted.end());
  const auto rank = static_cast<std::size_t>(0.99 * static_cast<double>(sorted.size()) + 0.999999);
  return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

double max(const std::vector<double>& values) {
  return *std::max_element(values.begin(), values.end());
}

void BM_NewGameSingleSolution(benchmark::State& bench) {
  const int level = static_cast<int>(bench.range(0));
  korvelix::ClockRandom& random = source_for(level);
  korvelix::NullPainter painter;
  korvelix::BoardState state;
  long built = 0;
  for (auto _ : bench) {
    const int attempts = korvelix::new_single_solution_game(state, random, painter, level).attempts;
    benchmark::DoNotOptimize(attempts);
    benchmark::ClobberMemory();
    built += attempts;
  }
  // Puzzles built per puzzle kept; the mean over the repetitions is the figure.
  bench.counters["built_per_kept"] = static_cast<double>(built);
}
// 1000 repetitions a level: a level-3 New of the mode follows Hint's path through every
// puzzle that has one answer.
BENCHMARK(BM_NewGameSingleSolution)
    ->ArgName("level")
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->Repetitions(1000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", p99)
    ->ComputeStatistics("max", max)
    ->Unit(benchmark::kMicrosecond);

// The step solver's next step from the start of a level-3 puzzle of the mode, the hint a
// player asks for first: one puzzle per repetition, built before the clock runs.
void BM_NextStepFromLevel3Start(benchmark::State& bench) {
  static const std::vector<korvelix::ShownPuzzle> puzzles = [] {
    korvelix::ClockRandom random(301);
    korvelix::NullPainter painter;
    korvelix::BoardState state;
    std::vector<korvelix::ShownPuzzle> built;
    for (int k = 0; k < 2000; ++k) {
      korvelix::new_single_solution_game(state, random, painter, 3);
      built.push_back(korvelix::shown_puzzle(state));
    }
    return built;
  }();
  static std::size_t next = 0;
  const korvelix::ShownPuzzle& puzzle = puzzles[next++ % puzzles.size()];
  for (auto _ : bench) {
    const korvelix::StepSolver solver(puzzle);
    benchmark::DoNotOptimize(solver.next_step());
  }
}
BENCHMARK(BM_NextStepFromLevel3Start)
    ->Iterations(1)
    ->Repetitions(2000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", p99)
    ->ComputeStatistics("max", max)
    ->Unit(benchmark::kMicrosecond);

// The window's Hint from the start of a level-3 game of the mode: the whole position solved
// once, then the next step; with one wrong ship mark (on the last hidden water square, in
// column then row order) the steps run on until they reach it.
void BM_HintFromLevel3Start(benchmark::State& bench) {
  const bool wrong_mark = bench.range(0) == 1;
  static std::vector<korvelix::BoardState> games = [] {
    korvelix::ClockRandom random(303);
    korvelix::NullPainter painter;
    std::vector<korvelix::BoardState> built(1000);
    for (korvelix::BoardState& state : built) {
      korvelix::new_single_solution_game(state, random, painter, 3);
    }
    return built;
  }();
  static std::size_t next = 0;
  korvelix::BoardState state = games[next++ % games.size()];
  if (wrong_mark) {
    for (int c = korvelix::kSeaSize, done = 0; c >= 1 && !done; --c) {
      for (int r = korvelix::kSeaSize; r >= 1 && !done; --r) {
        if (state.mark_grid(c, r) == korvelix::kMarkBlank &&
            state.solution_grid(c, r) == korvelix::kWater) {
          state.mark_grid(c, r) = korvelix::kMarkShip;
          done = 1;
        }
      }
    }
  }
  for (auto _ : bench) benchmark::DoNotOptimize(korvelix::next_hint(state));
}
BENCHMARK(BM_HintFromLevel3Start)
    ->ArgName("wrong_mark")
    ->DenseRange(0, 1)
    ->Iterations(1)
    ->Repetitions(1000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", p99)
    ->ComputeStatistics("max", max)
    ->Unit(benchmark::kMicrosecond);

// Hint at every position of level-3 games of the mode played with Hint alone: one hint per
// repetition, the positions built before the clock runs, so the figures are those of the
// hints a player meets, the trials with their shortest chains among them.
void BM_HintAlongLevel3Games(benchmark::State& bench) {
  static const std::vector<korvelix::BoardState> positions = [] {
    korvelix::ClockRandom random(304);
    korvelix::NullPainter painter;
    std::vector<korvelix::BoardState> built;
    for (int game = 0; game < 60; ++game) {
      korvelix::BoardState state;
      korvelix::new_single_solution_game(state, random, painter, 3);
      state.game_started = true;
      while (const std::optional<korvelix::Hint> hint = korvelix::next_hint(state)) {
        built.push_back(state);
        const korvelix::SquareRef sq = hint->step.square;
        state.mark_grid(sq.column, sq.row) = hint->step.value;
      }
    }
    return built;
  }();
  static std::size_t next = 0;
  const korvelix::BoardState& state = positions[next++ % positions.size()];
  for (auto _ : bench) benchmark::DoNotOptimize(korvelix::next_hint(state));
}
BENCHMARK(BM_HintAlongLevel3Games)
    ->Iterations(1)
    ->Repetitions(3000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", p99)
    ->ComputeStatistics("max", max)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
