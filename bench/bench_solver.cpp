// The solver's verdict (limit 2: one solution or more) over a fixed set of New's puzzles,
// per level and all levels mixed; each iteration solves the next puzzle of the set.
#include <benchmark/benchmark.h>

#include <vector>

#include "board_state.h"
#include "new_game.h"
#include "null_painter.h"
#include "random_source.h"
#include "solver.h"

namespace {

constexpr int kPuzzlesPerLevel = 500;

// level 0 mixes the three levels.
std::vector<korvelix::ShownPuzzle> puzzles(int level) {
  std::vector<korvelix::ShownPuzzle> set;
  korvelix::NullPainter painter;
  for (int k = 0; k < kPuzzlesPerLevel; ++k) {
    korvelix::BoardState state;
    korvelix::ClockRandom random(static_cast<std::uint64_t>(1 + k));
    korvelix::new_game(state, random, painter, level == 0 ? 1 + k % 3 : level);
    set.push_back(korvelix::shown_puzzle(state));
  }
  return set;
}

void BM_SolverVerdict(benchmark::State& bench) {
  const std::vector<korvelix::ShownPuzzle> set = puzzles(static_cast<int>(bench.range(0)));
  std::size_t next = 0;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(korvelix::count_layouts(set[next], 2));
    next = next + 1 == set.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_SolverVerdict)->ArgName("level")->DenseRange(0, 3);

}  // namespace
