// Puzzle codes and the daily puzzle, per level: reading and checking a code (what the open
// dialog and --puzzle do: the characters, the check, the fleet, one answer and reasoning),
// writing one, and making a day's puzzle. The codes are those of 200 puzzles of the mode per
// level, made before the clock runs; the dailies are those of successive dates from 1 January
// 2026, one per repetition, to set beside bench_single_solution's New of the same level.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "daily_puzzle.h"
#include "null_painter.h"
#include "puzzle_code.h"
#include "random_source.h"
#include "single_solution_game.h"

namespace {

constexpr int kPuzzles = 200;

const std::vector<korvelix::Puzzle>& puzzles_of(int level) {
  static std::array<std::vector<korvelix::Puzzle>, 3> made;
  std::vector<korvelix::Puzzle>& puzzles = made[static_cast<std::size_t>(level - 1)];
  if (puzzles.empty()) {
    korvelix::ClockRandom random(static_cast<std::uint64_t>(900 + level));
    korvelix::NullPainter painter;
    for (int k = 0; k < kPuzzles; ++k) {
      korvelix::BoardState state;
      korvelix::new_single_solution_game(state, random, painter, level);
      puzzles.push_back(korvelix::puzzle_of(state, level));
    }
  }
  return puzzles;
}

void BM_ReadPuzzleCode(benchmark::State& bench) {
  const int level = static_cast<int>(bench.range(0));
  std::vector<std::string> codes;
  for (const korvelix::Puzzle& puzzle : puzzles_of(level)) {
    codes.push_back(korvelix::puzzle_code(puzzle).value());
  }
  std::size_t next = 0;
  for (auto _ : bench) {
    const korvelix::CodeReading read = korvelix::read_puzzle_code(codes[next]);
    benchmark::DoNotOptimize(read);
    next = (next + 1) % codes.size();
  }
}
BENCHMARK(BM_ReadPuzzleCode)->ArgName("level")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

void BM_WritePuzzleCode(benchmark::State& bench) {
  const int level = static_cast<int>(bench.range(0));
  const std::vector<korvelix::Puzzle>& puzzles = puzzles_of(level);
  std::size_t next = 0;
  for (auto _ : bench) {
    const auto code = korvelix::puzzle_code(puzzles[next]);
    benchmark::DoNotOptimize(code);
    next = (next + 1) % puzzles.size();
  }
}
BENCHMARK(BM_WritePuzzleCode)->ArgName("level")->DenseRange(1, 3)->Unit(benchmark::kMicrosecond);

// One daily per repetition, each of the next date, as a player opening it each day would.
void BM_DailyPuzzle(benchmark::State& bench) {
  const int level = static_cast<int>(bench.range(0));
  korvelix::CalendarDate date{2026, 1, 1};
  for (auto _ : bench) {
    const korvelix::Puzzle daily = korvelix::daily_puzzle(date, level);
    benchmark::DoNotOptimize(daily);
    date.day += 1;
    if (!korvelix::valid_date(date)) date = {date.year, date.month + 1, 1};
    if (!korvelix::valid_date(date)) date = {date.year + 1, 1, 1};
  }
}
BENCHMARK(BM_DailyPuzzle)
    ->ArgName("level")
    ->DenseRange(1, 3)
    ->Iterations(1)
    ->Repetitions(365)
    ->ReportAggregatesOnly(true)
    ->ComputeStatistics("p99",
                        [](const std::vector<double>& v) {
                          std::vector<double> sorted = v;
                          std::sort(sorted.begin(), sorted.end());
                          return sorted[std::min(sorted.size() - 1,
                                                 static_cast<std::size_t>(0.99 * sorted.size()))];
                        })
    ->Unit(benchmark::kMillisecond);

}  // namespace
