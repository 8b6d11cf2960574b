// The step solver's interface: what it knows, the next step (the rules first, a trial where
// they stand still), solving at once, and the rung a puzzle needs. The rules and the trials
// are in the rule engine (step_engine.h).
#include "step_solver.h"

#include "step_engine.h"

namespace korvelix {

// The squares come in order from 1 to kSeaSize, top to bottom for a column and left to right for a
// row; the index stays fixed on the other axis.
std::vector<SquareRef> line_squares(LineRef line) {
  std::vector<SquareRef> squares;
  for (int i = 1; i <= kSeaSize; ++i) {
    squares.push_back(line.column ? SquareRef{line.index, i} : SquareRef{i, line.index});
  }
  return squares;
}

// The default takes in line_ways along with the other rules that propagate() leaves out when its
// highest rung is basic. A new rule lands on the fleet rung unless it gets a case here.
StepRung Step::rung() const {
  switch (rule) {
    case StepRule::line_complete:
    case StepRule::line_short:
    case StepRule::corner:
      return StepRung::basic;
    case StepRule::trial:
      return StepRung::trial;
    default:
      return StepRung::fleet;
  }
}

StepSolver::StepSolver(const ShownPuzzle& puzzle) {
  // Everything starts as water and only squares 1 to kSeaSize turn blank, so the cells round the
  // sea keep reading as water.
  board_.cell.fill(kMarkWater);
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r)
      board_.cell[static_cast<std::size_t>(detail::at_index(c, r))] = kMarkBlank;
  }
  // These counts and masks have to be in place before the first learn(), because set_square()
  // subtracts from them. The puzzle's clues are indexed from 0, the board's lines from 1.
  board_.open = kSeaSize * kSeaSize;
  for (int k = 1; k <= kSeaSize; ++k) {
    const auto i = static_cast<std::size_t>(k);
    board_.column_clue[i] = static_cast<std::int8_t>(puzzle.column_clues[i - 1]);
    board_.row_clue[i] = static_cast<std::int8_t>(puzzle.row_clues[i - 1]);
    board_.column_open[i] = kSeaSize;
    board_.row_open[i] = kSeaSize;
    board_.open_mask[0][i] = detail::kLine;
    board_.open_mask[1][i] = detail::kLine;
  }
  // All given ships go in before any water. The 3 by 3 block round each ship square also covers
  // the ship's own squares, and learn() skips those only because they are already decided; with
  // water first, a ship's second square would be lost.
  for (const ShipRecord& ship : puzzle.given_ships) {
    for_each_ship_square(ship, [&](int c, int r) { learn(c, r, kMarkShip); });
  }
  for (const ShipRecord& ship : puzzle.given_ships) {
    for_each_ship_square(ship, [&](int c, int r) {
      for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) learn(c + dc, r + dr, kMarkWater);
      }
    });
  }
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (puzzle.water(c, r) == kMarkWater) learn(c, r, kMarkWater);
    }
  }
}

std::uint8_t StepSolver::at(int column, int row) const {
  return board_.cell[static_cast<std::size_t>(detail::at_index(column, row))];
}

Grid StepSolver::known() const {
  Grid grid;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) grid(c, r) = at(c, r);
  }
  return grid;
}

bool StepSolver::finished() const {
  return board_.open == 0;
}

// Squares outside the sea or already decided are ignored. The second check matters because
// set_square() lowers the open counts each time it is called, so setting a square twice would
// spoil them.
void StepSolver::learn(int column, int row, std::uint8_t value) {
  if (inside_sea(column, row) && at(column, row) == kMarkBlank) {
    detail::set_square(board_, column, row, value);
  }
}

// A rule's step also holds its first square in the list, where the second learn() of it does
// nothing.
void StepSolver::apply(const Step& step) {
  learn(step.square.column, step.square.row, step.value);
  for (const SquareRef& sq : step.squares) learn(sq.column, sq.row, step.value);
}

// The engine here only looks for a step, on a copy of the board, and the solver changes only when
// the step is passed to apply(). Rules run from the simplest up, and the first one to give a step
// ends the search. An empty result can mean a finished board, a standstill or a broken line.
std::optional<Step> StepSolver::next_step(StepRung highest, int longest_chain,
                                          ChainDetail detail) const {
  if (finished()) return std::nullopt;
  detail::StepBoard board = board_;
  detail::Engine engine(board, false);
  engine.start_from(lists_.get());
  engine.basic();
  if (engine.found() || highest == StepRung::basic) return engine.found();
  engine.fleet();
  if (engine.found()) return engine.found();
  engine.line_ways();
  if (!engine.stopped()) engine.joint();
  if (engine.found() || highest == StepRung::fleet) return engine.found();
  // The trials start from what these rules found here.
  const detail::TrialStart start = detail::trial_start(engine);
  return detail::shortest_trial(board_, start, longest_chain, answer_ ? &*answer_ : nullptr,
                                detail);
}

// Engine::end() passes over a step that decides none of the wanted squares, so the search goes on
// to later steps and rules. No trial is attempted, and with no targets no step is accepted.
std::optional<Step> StepSolver::rule_step_deciding(const std::vector<SquareRef>& targets) const {
  std::array<bool, detail::kStride * detail::kStride> wanted{};
  for (const SquareRef& sq : targets) {
    wanted[static_cast<std::size_t>(detail::at_index(sq.column, sq.row))] = true;
  }
  detail::StepBoard board = board_;
  detail::Engine engine(board, false);
  engine.only_deciding(&wanted);
  engine.basic();
  if (!engine.stopped()) engine.fleet();
  if (!engine.stopped()) engine.line_ways();
  if (!engine.stopped()) engine.joint();
  return engine.found();
}

// Unlike next_step(), this fills in the solver's own board. When the rules meet a contradiction it
// returns false and leaves the squares decided so far in place.
bool StepSolver::solve(StepRung highest) {
  const StepRung below = highest == StepRung::basic ? StepRung::basic : StepRung::fleet;
  // The rules applied until nothing changes; the places they listed last are the next
  // start.
  const auto propagate = [&] {
    detail::Engine engine(board_, true);
    engine.start_from(lists_.get());
    engine.propagate(below);
    if (engine.stopped()) return false;
    auto lists = std::make_shared<detail::PlaceLists>();
    // The lists are replaced only when the engine can hand over new ones; otherwise the earlier
    // ones stay as the next start.
    if (engine.take_lists(*lists)) lists_ = std::move(lists);
    return true;
  };
  if (!propagate()) return false;
  if (highest != StepRung::trial) return finished();
  bool progress = true;
  // Passes over the sea repeat until one decides nothing, since a square settled late in a pass
  // can make an earlier square's trial break.
  while (progress && !finished()) {
    progress = false;
    for (int r = 1; r <= kSeaSize; ++r) {
      for (int c = 1; c <= kSeaSize; ++c) {
        for (const std::uint8_t value : {kMarkShip, kMarkWater}) {
          // The check is repeated for each value: if supposing a ship broke, the square has just
          // become water and needs no second trial.
          if (at(c, r) != kMarkBlank) break;
          // The answer's own value never breaks.
          if (answer_ && (value == kMarkShip) == is_ship_code((*answer_)(c, r))) continue;
          if (detail::try_square(board_, c, r, value, lists_.get()).broken == Breakage::none) {
            continue;
          }
          // The supposed value broke, so the opposite one must hold, and the rules run again at
          // once so that later trials start from the fuller board.
          detail::set_square(board_, c, r, detail::opposite(value));
          if (!propagate()) return false;
          progress = true;
        }
      }
    }
  }
  return finished();
}

std::vector<Step> solve_in_steps(const ShownPuzzle& puzzle, StepRung highest) {
  StepSolver solver(puzzle);
  std::vector<Step> steps;
  // Each step is applied before the next is sought, so the list must be replayed in this order. It
  // also ends where the solver is stuck, so its end alone doesn't show that the puzzle was solved.
  while (const std::optional<Step> step = solver.next_step(highest)) {
    steps.push_back(*step);
    solver.apply(*step);
  }
  return steps;
}

std::optional<Step> StepSolver::trial(int column, int row, std::uint8_t supposed) const {
  if (at(column, row) != kMarkBlank) return std::nullopt;
  std::optional<Step> step = detail::walk_trial(board_, {column, row}, supposed);
  if (step) explain(*step);
  return step;
}

// Call this while the solver still has the board the trial started from. After apply() the trial's
// square would already be decided, and set_square() below would count it twice.
void StepSolver::explain(Step& trial) const {
  if (trial.rule != StepRule::trial || trial.broken != Breakage::no_place ||
      trial.broken_length == 0 || !trial.broken_places.empty()) {
    return;
  }
  // The board where the chain ends: the supposition and every square of its links.
  detail::StepBoard end = board_;
  // A trial's value is its conclusion, so the supposition was the opposite: a trial that proves
  // water began by supposing a ship.
  detail::set_square(end, trial.square.column, trial.square.row, detail::opposite(trial.value));
  for (const Step& link : trial.chain) {
    for (const SquareRef& sq : link.squares) {
      detail::set_square(end, sq.column, sq.row, link.value);
    }
  }
  detail::Engine engine(end, false);
  engine.explain_trial(trial);
}

// One solver goes through all the rungs, so each rung carries on from the squares the lower ones
// decided. The first rung that fills the board is the answer.
std::optional<StepRung> rung_needed(const ShownPuzzle& puzzle) {
  StepSolver solver(puzzle);
  for (const StepRung rung : {StepRung::basic, StepRung::fleet, StepRung::trial}) {
    if (solver.solve(rung)) return rung;
  }
  return std::nullopt;
}

}  // namespace korvelix
