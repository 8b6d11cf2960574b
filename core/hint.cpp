// Hint: the one path Hint takes through a puzzle (the cheapest step each time), walked for
// the player's next hint from the board and for grading a puzzle by its trials.
#include "hint.h"

#include <limits>

#include "moves.h"

namespace korvelix {

namespace {

// Hint's path from where `solver` stands, written once for play and for grading: the
// cheapest step each time (the rules first, the trial with the shortest chain where they
// stand still), applied to `solver` before the next is looked for. `on_step` sees each step
// before it is applied and returns false to stop there. With `rules_at_once` the rule steps
// between two trials are applied all at once, as they decide the same squares in any
// order, and only the trials are seen; `before_trial` is asked at each standstill, before
// the trial is looked for, and returns false to stop there. Returns true only where the
// rules at once finish the puzzle.
template <typename BeforeTrial, typename OnStep>
bool walk_hint_path(StepSolver& solver, bool rules_at_once, BeforeTrial before_trial,
                    OnStep on_step) {
  for (;;) {
    if (rules_at_once) {
      if (solver.solve(StepRung::fleet)) return true;
      if (!before_trial()) return false;
    }
    const std::optional<Step> step = solver.next_step();
    if (!step || !on_step(*step)) return false;
    solver.apply(*step);
  }
}

}  // namespace

HintPath hint_path(const ShownPuzzle& puzzle) {
  return hint_path(StepSolver(puzzle), std::numeric_limits<int>::max());
}

HintPath hint_path(StepSolver solver, int most_trials) {
  return follow_hint_path(solver, most_trials);
}

HintPath follow_hint_path(StepSolver& solver, int most_trials) {
  HintPath path;
  path.finished = walk_hint_path(
      solver, true,
      [&] {
        // Where the rules stand still the next step is a trial: no need to find the shortest
        // one past the limit.
        path.over = path.trials == most_trials && !solver.next_step(StepRung::fleet);
        return !path.over;
      },
      [&](const Step& step) {
        if (step.rule == StepRule::trial) {
          ++path.trials;
          path.chains.push_back(static_cast<int>(step.chain.size()));
        }
        return true;
      });
  return path;
}

std::optional<Hint> next_hint(const BoardState& state) {
  if (state.game_over || board_won(state)) return std::nullopt;
  const ShownPuzzle puzzle = shown_puzzle(state);
  StepSolver full(puzzle);
  full.solve();
  StepSolver solver(puzzle);
  bool any_wrong = false;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (state.mark_grid(c, r) != kMarkShip) continue;
      // A ship mark the solver proves is known from then on; one on hidden water is the
      // player's error, to be pointed at first with the step that proves it.
      if (full.at(c, r) == kMarkShip) solver.learn(c, r, kMarkShip);
      if (!is_ship_code(state.solution_grid(c, r))) any_wrong = true;
    }
  }
  // The step with `square` on the first of its squares where the mark is not `wanted`.
  const auto pointing = [&](Step step, auto wanted) -> std::optional<Step> {
    for (const SquareRef& sq : step.squares) {
      if (wanted(state.mark_grid(sq.column, sq.row), step.value)) {
        step.square = sq;
        return step;
      }
    }
    return std::nullopt;
  };
  if (any_wrong) {
    StepSolver chain = solver;
    std::optional<Hint> wrong;
    walk_hint_path(
        chain, false, [] { return true; },
        [&](const Step& step) {
          if (const std::optional<Step> at =
                  pointing(step, [](std::uint8_t mark, std::uint8_t value) {
                    return value == kMarkWater && mark == kMarkShip;
                  })) {
            wrong = Hint{*at, true};
          }
          return !wrong;
        });
    if (wrong) return wrong;
  }
  std::optional<Hint> next;
  walk_hint_path(
      solver, false, [] { return true; },
      [&](const Step& step) {
        if (const std::optional<Step> at = pointing(
                step, [](std::uint8_t mark, std::uint8_t value) { return mark != value; })) {
          next = Hint{*at, false};
        }
        return !next;
      });
  return next;
}

std::optional<Hint> next_square_of(const Hint& shown, const BoardState& state) {
  if (shown.wrong_mark || shown.step.rule == StepRule::trial) return std::nullopt;
  if (state.game_over || board_won(state)) return std::nullopt;
  std::optional<SquareRef> next;
  for (const SquareRef& sq : shown.step.squares) {
    const std::uint8_t mark = state.mark_grid(sq.column, sq.row);
    if (mark == shown.step.value) continue;
    if (mark != kMarkBlank) return std::nullopt;
    if (!next) next = sq;
  }
  if (!next) return std::nullopt;
  Hint hint = shown;
  hint.step.square = *next;
  return hint;
}

}  // namespace korvelix
