// Hint: the path it takes through a puzzle (the rule steps to a standstill, then the trial
// whose chain is shortest, and again), which also grades the mode's puzzles by their trials,
// and the hint for the player's position on the board.
#pragma once

#include <optional>
#include <vector>

#include "board_state.h"
#include "step_solver.h"

namespace korvelix {

// Hint's path through a puzzle from its start: the rule steps to a standstill, then the
// trial whose chain is shortest, and again.
struct HintPath {
  bool finished = false;
  // Stopped because one more trial than hint_path's `most_trials` was needed.
  bool over = false;
  int trials = 0;
  // The chain length (rule steps) of each trial on the path, in order.
  std::vector<int> chains;
};
HintPath hint_path(const ShownPuzzle& puzzle);
// The same from where `solver` stands, stopping (unfinished, `over`) where a trial beyond
// `most_trials` would be needed.
HintPath hint_path(StepSolver solver, int most_trials);
// The same, leaving `solver` where the path stops: finished, stuck, or (`over`) at the
// standstill where the trial beyond `most_trials` would be needed.
// With `longest_chain`, a standstill where no trial's chain is that short stops it too
// (unfinished, as where the solver is stuck).
HintPath follow_hint_path(StepSolver& solver, int most_trials, int longest_chain = kAnyChain);

struct Hint {
  Step step;
  // The player marked the step's square as a ship and the step proves it water.
  bool wrong_mark = false;
  // A ship mark on water that no rule step and no trial reaches from what the board shows
  // yet: the hint says it is wrong, and `step` is the next on the way that proves it.
  std::optional<SquareRef> wrong_ahead{};
};

// The hint for the player's position in `state`: a ship mark of the player on water comes
// first, with the rule step that proves it from what the board shows without it, else the
// shortest trial supposing it a ship, else (`wrong_ahead`) named with the next step of the
// path; otherwise the cheapest step with a square the player has not marked rightly, its
// `square` the first such of its squares. None when the game is over or won, or when the
// solver is stuck.
std::optional<Hint> next_hint(const BoardState& state);

// The hint that stays on the reason of `shown` once the player has played some of its
// squares: the same step on the next of its squares the player has not marked, while every
// square it decides is either marked as it says or still blank; none otherwise (a trial,
// a wrong mark, or a square marked otherwise), so the caller asks next_hint.
std::optional<Hint> next_square_of(const Hint& shown, const BoardState& state);

}  // namespace korvelix
