// Hiding a fleet: the reset that starts New and the ten placements, from a seeded source
// (each iteration places a different fleet, with the reseeds of play).
#include <benchmark/benchmark.h>

#include "board_state.h"
#include "fleet_placement.h"
#include "null_painter.h"
#include "random_source.h"

namespace {

void BM_ResetAndPlaceFleet(benchmark::State& bench) {
  korvelix::ClockRandom random(12345);
  korvelix::NullPainter painter;
  korvelix::BoardState state;
  for (auto _ : bench) {
    korvelix::reset_board(state, painter);
    benchmark::DoNotOptimize(korvelix::place_fleet(state, random));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ResetAndPlaceFleet);

}  // namespace
