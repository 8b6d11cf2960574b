// The puzzle analyser: builds puzzles with the game's own New from repeatable seeds and
// asks the exact solver whether what the player is shown has exactly one solution, with
// the submarine swap check and without it, and how long each verdict takes.
//
//   korvelix_analyse [--level L] [--count N] [--seed S]
//
// Puzzle i of a level uses ClockRandom(S + i). "Without the check" is the same board taken
// just before the check's step of New (the check draws no random number, so the board is
// the same except for the one square it may reveal). Each board is also compared with a
// plain new_game() of the same seed, so the analysis cannot drift from what the game builds.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "board_state.h"
#include "fleet_placement.h"
#include "new_game.h"
#include "null_painter.h"
#include "random_source.h"
#include "solver.h"
#include "starting_position.h"
#include "submarine_swap.h"

namespace {

using korvelix::BoardState;

struct Options {
  std::vector<int> levels = {1, 2, 3};
  long count = 1000;
  std::uint64_t seed = 1;
};

[[noreturn]] void usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--level 1|2|3] [--count N] [--seed S]\n", program);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i + 1 >= argc) usage(argv[0]);
    const std::string value = argv[++i];
    try {
      if (arg == "--level") {
        const int level = std::stoi(value);
        if (level < 1 || level > 3) usage(argv[0]);
        options.levels = {level};
      } else if (arg == "--count") {
        options.count = std::stol(value);
        if (options.count < 1) usage(argv[0]);
      } else if (arg == "--seed") {
        options.seed = std::stoull(value);
      } else {
        usage(argv[0]);
      }
    } catch (const std::exception&) {
      usage(argv[0]);
    }
  }
  return options;
}

// Verdicts and solve times of one variant of the puzzles.
struct Tally {
  long unique = 0;
  long ambiguous = 0;
  long unsolvable = 0;
  std::vector<double> micros;

  void add(const korvelix::ShownPuzzle& puzzle) {
    const auto start = std::chrono::steady_clock::now();
    const int count = korvelix::count_layouts(puzzle, 2);
    const auto stop = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(stop - start).count());
    if (count == 1) ++unique;
    if (count == 2) ++ambiguous;
    if (count == 0) ++unsolvable;
  }

  void print(const char* name, long total) {
    std::sort(micros.begin(), micros.end());
    const double median = micros.size() % 2 == 1
                              ? micros[micros.size() / 2]
                              : (micros[micros.size() / 2 - 1] + micros[micros.size() / 2]) / 2;
    std::printf(
        "  %-24s one solution %6.2f %% (%ld), ambiguous %ld, none %ld;"
        " solve median %.1f us, max %.1f us\n",
        name, 100.0 * static_cast<double>(unique) / static_cast<double>(total), unique, ambiguous,
        unsolvable, median, micros.back());
  }
};

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  korvelix::NullPainter painter;
  bool drift = false;
  for (const int level : options.levels) {
    Tally with_check;
    Tally without_check;
    long revealed = 0;
    for (long i = 0; i < options.count; ++i) {
      const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
      BoardState state;
      korvelix::ClockRandom random(seed);
      korvelix::reset_board(state, painter);
      korvelix::place_fleet(state, random);
      korvelix::lay_starting_position(state, random, painter, level);
      without_check.add(korvelix::shown_puzzle(state));
      if (korvelix::check_submarine_swap(state, painter).column != 0) ++revealed;
      with_check.add(korvelix::shown_puzzle(state));

      BoardState played;
      korvelix::ClockRandom same_seed(seed);
      korvelix::new_game(played, same_seed, painter, level);
      if (played.mark_grid != state.mark_grid || played.solution_grid != state.solution_grid ||
          played.open_grid != state.open_grid) {
        std::fprintf(stderr, "seed %llu: the analysed board differs from New's\n",
                     static_cast<unsigned long long>(seed));
        drift = true;
      }
    }
    std::printf("level %d: %ld puzzles, seeds %llu..%llu, the check revealed a square in %ld\n",
                level, options.count, static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(options.seed +
                                                static_cast<std::uint64_t>(options.count) - 1),
                revealed);
    with_check.print("with the swap check:", options.count);
    without_check.print("without the swap check:", options.count);
  }
  return drift ? 1 : 0;
}
