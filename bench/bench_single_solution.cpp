// New in the single solution mode without painting, per level: one New per repetition, so
// the figures are those of single New's, median, p99 and max over the repetitions. Each
// level has its own seeded source that runs on from one repetition to the next, so every
// repetition builds another puzzle. Real time includes the moments the system gives the
// processor to other programs; CPU time does not.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <vector>

#include "board_state.h"
#include "null_painter.h"
#include "random_source.h"
#include "single_solution_game.h"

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
  for (auto _ : bench) {
    benchmark::DoNotOptimize(
        korvelix::new_single_solution_game(state, random, painter, level).attempts);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NewGameSingleSolution)
    ->ArgName("level")
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->Repetitions(5000)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99", p99)
    ->ComputeStatistics("max", max)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
