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
// rules at once finish the puzzle. `detail` says whether the trials' chains are named or
// only counted.
template <typename BeforeTrial, typename OnStep>
bool walk_hint_path(StepSolver& solver, bool rules_at_once, BeforeTrial before_trial,
                    OnStep on_step, int longest_chain = kAnyChain,
                    ChainDetail detail = ChainDetail::named) {
  for (;;) {
    if (rules_at_once) {
      if (solver.solve(StepRung::fleet)) return true;
      if (!before_trial()) return false;
    }
    const std::optional<Step> step = solver.next_step(StepRung::trial, longest_chain, detail);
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

HintPath follow_hint_path(StepSolver& solver, int most_trials, int longest_chain) {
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
          path.chains.push_back(step.count);
        }
        return true;
      },
      longest_chain, ChainDetail::counted);
  return path;
}

std::optional<Hint> next_hint(const BoardState& state) {
  if (state.game_over || board_won(state)) return std::nullopt;
  const ShownPuzzle puzzle = shown_puzzle(state);
  StepSolver solver(puzzle);
  // A ship mark on hidden water is the player's error, to be pointed at first; a ship mark
  // the solver proves is known from then on. The whole position is solved only when a
  // mark on a ship may need it: a solver never proves a ship where there is water.
  std::vector<SquareRef> wrong;
  std::optional<StepSolver> full;
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      if (state.mark_grid(c, r) != kMarkShip) continue;
      if (!is_ship_code(state.solution_grid(c, r))) {
        wrong.push_back({c, r});
        continue;
      }
      if (!full) {
        full.emplace(puzzle);
        full->solve();
      }
      if (full->at(c, r) == kMarkShip) solver.learn(c, r, kMarkShip);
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
  const auto wrongly_marked = [](std::uint8_t mark, std::uint8_t value) {
    return value == kMarkWater && mark == kMarkShip;
  };
  // A wrong mark is explained from what the board shows without it: a rule step that
  // decides it now, else the shortest trial supposing it a ship; where neither reaches one
  // yet, the hint says the mark is wrong and goes on along the path that leads there.
  std::optional<SquareRef> ahead;
  if (!wrong.empty()) {
    if (const std::optional<Step> step = solver.rule_step_deciding(wrong)) {
      if (const std::optional<Step> at = pointing(*step, wrongly_marked))
        return Hint{*at, true, std::nullopt};
    }
    std::optional<Step> shortest;
    for (const SquareRef& sq : wrong) {
      std::optional<Step> trial = solver.trial(sq.column, sq.row, kMarkShip);
      if (trial && (!shortest || trial->chain.size() < shortest->chain.size())) {
        shortest = std::move(trial);
      }
    }
    if (shortest) return Hint{*shortest, true, std::nullopt};
    ahead = wrong.front();
  }
  std::optional<Hint> next;
  walk_hint_path(
      solver, false, [] { return true; },
      [&](const Step& step) {
        if (const std::optional<Step> at = pointing(
                step, [](std::uint8_t mark, std::uint8_t value) { return mark != value; })) {
          const std::uint8_t mark = state.mark_grid(at->square.column, at->square.row);
          const bool on_wrong = wrongly_marked(mark, at->value);
          next = Hint{*at, on_wrong, on_wrong ? std::nullopt : ahead};
          // Shown to the player: what the trial's conclusion marks.
          solver.explain(next->step);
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
