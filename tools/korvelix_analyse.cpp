// The puzzle analyser: builds puzzles with the game's own New from repeatable seeds and
// asks the exact solver whether what the player is shown has exactly one solution, with
// the submarine swap check and without it, and how long each verdict takes.
//
//   korvelix_analyse [--level L] [--count N] [--seed S] [--single-solution]
//
// Puzzle i of a level uses ClockRandom(S + i). "Without the check" is the same board taken
// just before the check's step of New (the check draws no random number, so the board is
// the same except for the one square it may reveal). Each board is also compared with a
// plain new_game() of the same seed, so the analysis cannot drift from what the game builds.
//
// With --single-solution it compares, level by level, the puzzles of the plain New and of
// the single solution mode's New (both from the same seeds): the share with one answer,
// the puzzles built per puzzle kept (mean, median, p99, max), the squares shown as water
// at the start (mean), the puzzles that needed the reveal, the share the step solver finishes
// with its basic rules alone, with fleet accounting too, and with one-square trials too,
// and in the mode the mean number of hints (the step solver's steps) a whole game takes;
// and in the mode, along the path Hint takes from the start, the trials per puzzle and the
// rule steps of each trial's chain.
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "board_state.h"
#include "fleet_placement.h"
#include "hint.h"
#include "new_game.h"
#include "null_painter.h"
#include "random_source.h"
#include "single_solution_game.h"
#include "solver.h"
#include "starting_position.h"
#include "step_solver.h"
#include "submarine_swap.h"

namespace {

using korvelix::BoardState;

struct Options {
  std::vector<int> levels = {1, 2, 3};
  long count = 1000;
  std::uint64_t seed = 1;
  bool single_solution = false;
};

[[noreturn]] void usage(const char* program) {
  std::fprintf(stderr, "usage: %s [--level 1|2|3] [--count N] [--seed S] [--single-solution]\n",
               program);
  std::exit(2);
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--single-solution") {
      options.single_solution = true;
      continue;
    }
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

// The value at fraction q (0..1) of sorted values, the nearest rank.
template <typename T>
T quantile(const std::vector<T>& sorted, double q) {
  const auto rank = static_cast<std::size_t>(q * static_cast<double>(sorted.size()) + 0.999999);
  return sorted[std::min(sorted.size(), std::max<std::size_t>(rank, 1)) - 1];
}

// One mode's puzzles at one level.
struct ModeTally {
  long unique = 0;
  long ambiguous = 0;
  long unsolvable = 0;
  long revealed = 0;
  long water_squares = 0;
  std::vector<int> attempts;
  // Finished from the start by the step solver up to each rung (index: 1 basic, 2 fleet,
  // 3 trials), counted at the lowest rung that finishes.
  std::array<long, 4> by_rung{};
  long hints = 0;
  long hinted_games = 0;
  // Along Hint's path: the trials of each puzzle, the chain of each trial.
  std::vector<int> trials;
  std::vector<int> chains;

  void add(const BoardState& state, int attempts_made, bool needed_reveal, bool count_hints) {
    const korvelix::ShownPuzzle puzzle = korvelix::shown_puzzle(state);
    const int count = korvelix::count_layouts(puzzle, 2);
    if (count == 1) ++unique;
    if (count == 2) ++ambiguous;
    if (count == 0) ++unsolvable;
    if (needed_reveal) ++revealed;
    if (const auto rung = korvelix::rung_needed(puzzle)) {
      ++by_rung[static_cast<std::size_t>(*rung)];
    }
    if (count_hints) {
      hints += static_cast<long>(korvelix::solve_in_steps(puzzle).size());
      ++hinted_games;
      const korvelix::HintPath path = korvelix::hint_path(puzzle);
      trials.push_back(path.trials);
      chains.insert(chains.end(), path.chains.begin(), path.chains.end());
    }
    for (int c = 1; c <= korvelix::kSeaSize; ++c) {
      for (int r = 1; r <= korvelix::kSeaSize; ++r) {
        water_squares += state.mark_grid(c, r) == korvelix::kMarkWater;
      }
    }
    attempts.push_back(attempts_made);
  }

  void print(const char* name, long total) {
    std::sort(attempts.begin(), attempts.end());
    const auto share = [total](long n) {
      return 100.0 * static_cast<double>(n) / static_cast<double>(total);
    };
    std::printf(
        "  %-17s one answer %6.2f %% (ambiguous %ld, none %ld); puzzles built per puzzle:"
        " mean %.1f, median %d, p99 %d, max %d\n"
        "  %-17s water at the start %.1f squares (mean); reveals needed %ld\n",
        name, share(unique), ambiguous, unsolvable,
        static_cast<double>(std::accumulate(attempts.begin(), attempts.end(), 0L)) /
            static_cast<double>(attempts.size()),
        quantile(attempts, 0.5), quantile(attempts, 0.99), attempts.back(), "",
        static_cast<double>(water_squares) / static_cast<double>(total), revealed);
    std::printf(
        "  %-17s the step solver finishes: basic rules %6.2f %%, + fleet accounting %6.2f %%,"
        " + one-square trials %6.2f %%\n",
        "", share(by_rung[1]), share(by_rung[1] + by_rung[2]),
        share(by_rung[1] + by_rung[2] + by_rung[3]));
    if (hinted_games > 0) {
      std::printf("  %-17s hints a whole game takes: %.1f (mean)\n", "",
                  static_cast<double>(hints) / static_cast<double>(hinted_games));
      std::sort(trials.begin(), trials.end());
      const long none = std::count(trials.begin(), trials.end(), 0);
      std::printf("  %-17s trials per puzzle: none %.2f %%, min %d, median %d, p90 %d, max %d\n",
                  "", share(none), trials.front(), quantile(trials, 0.5), quantile(trials, 0.9),
                  trials.back());
      std::sort(chains.begin(), chains.end());
      if (chains.empty()) {
        std::printf("  %-17s trial chain (rule steps): no trial\n", "");
      } else {
        std::printf("  %-17s trial chain (rule steps): median %d, p90 %d, max %d\n", "",
                    quantile(chains, 0.5), quantile(chains, 0.9), chains.back());
      }
    }
  }
};

// False when a puzzle of the mode has other than one answer or the step solver does not
// finish it.
bool analyse_single_solution(const Options& options) {
  korvelix::NullPainter painter;
  bool all_unique = true;
  for (const int level : options.levels) {
    ModeTally plain;
    ModeTally single;
    for (long i = 0; i < options.count; ++i) {
      const std::uint64_t seed = options.seed + static_cast<std::uint64_t>(i);
      BoardState state;
      korvelix::ClockRandom random(seed);
      korvelix::new_game(state, random, painter, level);
      plain.add(state, 1, false, false);

      BoardState kept;
      korvelix::ClockRandom same_seed(seed);
      const korvelix::SingleSolutionGame game =
          korvelix::new_single_solution_game(kept, same_seed, painter, level);
      single.add(kept, game.attempts, !game.revealed.empty(), true);
    }
    std::printf("level %d: %ld puzzles, seeds %llu..%llu\n", level, options.count,
                static_cast<unsigned long long>(options.seed),
                static_cast<unsigned long long>(options.seed +
                                                static_cast<std::uint64_t>(options.count) - 1));
    plain.print("plain New:", options.count);
    single.print("single solution:", options.count);
    all_unique = all_unique && single.unique == options.count &&
                 single.by_rung[1] + single.by_rung[2] + single.by_rung[3] == options.count;
  }
  return all_unique;
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  if (options.single_solution) return analyse_single_solution(options) ? 0 : 1;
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
