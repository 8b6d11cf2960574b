// Painting on the board control's real drawing surface with the Qt painter, offscreen:
// the full repaint of a finished board (won, and lost with the solution overlay), and a
// whole New with its painting at each level, also in the single solution mode.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <array>

#include "board_grid.h"
#include "board_painting.h"
#include "board_state.h"
#include "new_game.h"
#include "random_source.h"
#include "single_solution_game.h"

namespace {

using namespace korvelix;

// A game as New leaves it, painted on `board`.
BoardState new_board(BoardGrid& board, std::uint64_t seed) {
  ClockRandom random(seed);
  BoardState state;
  state.game_started = true;
  new_game(state, random, board, 1);
  return state;
}

// Every square marked right and every ship locked and drawn whole, as after a win.
BoardState won_board(BoardGrid& board) {
  BoardState state = new_board(board, 2024);
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      const bool ship = is_ship_code(state.solution_grid(c, r));
      state.mark_grid(c, r) = ship ? kMarkShip : kMarkWater;
      if (ship) state.open_grid(c, r) = kLocked;
    }
  }
  return state;
}

// Half the open squares marked, some wrongly, and the game lost: every repaint paints the
// overlay as well.
BoardState lost_board(BoardGrid& board) {
  BoardState state = new_board(board, 2025);
  int k = 0;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (state.open_grid(c, r) != kOpen || state.mark_grid(c, r) != kMarkBlank) continue;
      state.mark_grid(c, r) = (++k % 3 == 0) ? kMarkShip : (k % 3 == 1 ? kMarkWater : kMarkBlank);
    }
  }
  state.game_over = true;
  return state;
}

void BM_RedrawWonBoard(benchmark::State& bench) {
  BoardGrid board;
  const BoardState state = won_board(board);
  for (auto _ : bench) {
    redraw_board(state, board);
    benchmark::DoNotOptimize(board.surface().constBits());
  }
}
BENCHMARK(BM_RedrawWonBoard)->Unit(benchmark::kMicrosecond);

void BM_RedrawLostBoard(benchmark::State& bench) {
  BoardGrid board;
  const BoardState state = lost_board(board);
  for (auto _ : bench) {
    redraw_board(state, board);
    benchmark::DoNotOptimize(board.surface().constBits());
  }
}
BENCHMARK(BM_RedrawLostBoard)->Unit(benchmark::kMicrosecond);

void BM_NewGamePainted(benchmark::State& bench) {
  const int level = static_cast<int>(bench.range(0));
  BoardGrid board;
  ClockRandom random(12345);
  BoardState state;
  state.game_started = true;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(new_game(state, random, board, level));
    benchmark::DoNotOptimize(board.surface().constBits());
  }
}
BENCHMARK(BM_NewGamePainted)->ArgName("level")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// One New per repetition, so the median is that of single New's: the source and the board
// run on from one repetition to the next.
void BM_NewGameSingleSolutionPainted(benchmark::State& bench) {
  const int level = static_cast<int>(bench.range(0));
  static BoardGrid board;
  static std::array<ClockRandom, 3> sources = {ClockRandom(201), ClockRandom(202),
                                               ClockRandom(203)};
  ClockRandom& random = sources[static_cast<std::size_t>(level - 1)];
  BoardState state;
  state.game_started = true;
  for (auto _ : bench) {
    benchmark::DoNotOptimize(new_single_solution_game(state, random, board, level).attempts);
    benchmark::DoNotOptimize(board.surface().constBits());
  }
}
BENCHMARK(BM_NewGameSingleSolutionPainted)
    ->ArgName("level")
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->Repetitions(2000)
    ->ReportAggregatesOnly(true)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
