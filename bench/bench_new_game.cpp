// A whole New at each level without painting: reset, fleet, starting position and the
// submarine swap check, from a seeded source.
#include <benchmark/benchmark.h>

#include "board_state.h"
#include "new_game.h"
#include "null_painter.h"
#include "random_source.h"

namespace {

void BM_NewGame(benchmark::State& bench) {
  const int level = static_cast<int>(bench.range(0));
  korvelix::ClockRandom random(12345);
  korvelix::NullPainter painter;
  korvelix::BoardState state;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(korvelix::new_game(state, random, painter, level));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_NewGame)->ArgName("level")->DenseRange(1, 3);

}  // namespace
