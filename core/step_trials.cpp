// The step solver's trials: one square supposed a ship or water, the rules below the trials
// applied until a rule of the puzzle breaks (the square is then the other value) or nothing
// changes; and, among every supposition on the open squares, the one whose chain of rule
// steps to the breakage is shortest.
#include <utility>

#include "step_engine.h"

namespace korvelix::detail {

Step try_square(const StepBoard& board, int c, int r, std::uint8_t value, const PlaceLists* prior) {
  StepBoard trial = board;
  set_square(trial, c, r, value);
  Engine engine(trial, true);
  engine.start_from(prior);
  engine.propagate(StepRung::fleet);
  return engine.breakage();
}

namespace {

enum class Advance { stepped, broke, stuck };

// The rules below the trials in find mode, in their order, until one names a step or the
// board breaks; the places fleet() lists go to `lists`. False where the lines break first.
bool find_step(Engine& engine, PlaceLists& lists) {
  if (!engine.check_lines()) return false;
  engine.basic();
  if (!engine.stopped()) engine.fleet();
  engine.take_lists(lists);
  if (!engine.stopped()) engine.line_ways();
  if (!engine.stopped()) engine.joint();
  return true;
}

// The cheapest step of the two rungs below the trials on `board`, applied; or what breaks.
// `start` is what the trial started from; `lists`, when ready, are places listed on a board
// `board` only adds to, and become those of `board` when fleet() lists them anew. A quiet
// advance names the step's squares only.
Advance advance(StepBoard& board, Step& out, const TrialStart& start, PlaceLists& lists,
                bool quiet = false) {
  Engine engine(board, false);
  if (quiet) engine.quiet();
  engine.start_from(lists.ready ? &lists : &start.lists);
  if (start.still.ready) engine.since(&start.still);
  if (find_step(engine, lists)) {
    if (engine.found()) {
      out = engine.take_found();
      for (const SquareRef& sq : out.squares) set_square(board, sq.column, sq.row, out.value);
      return Advance::stepped;
    }
  }
  if (engine.breakage().broken == Breakage::none) return Advance::stuck;
  out = engine.breakage();
  return Advance::broke;
}

// The boards the trials have stepped to, each told by its ship and open squares. Two trials
// that step to one board go on alike from there (their quick trials, the rules applied all
// at once, reach that board too and end alike), so the one that met it later (or in the
// same round, later in order) can no longer be chosen.
class BoardsMet {
 public:
  // Whether `board` was met before; remembers it when not.
  bool met(const StepBoard& board) {
    Key key;
    for (std::size_t k = 0; k < kSeaSize; ++k) {
      key[k] = board.ship_mask[0][k + 1];
      key[kSeaSize + k] = board.open_mask[0][k + 1];
    }
    if (2 * (keys_.size() + 1) > slots_.size()) grow();
    std::size_t slot = hash(key) & (slots_.size() - 1);
    while (slots_[slot] >= 0) {
      if (keys_[static_cast<std::size_t>(slots_[slot])] == key) return true;
      slot = (slot + 1) & (slots_.size() - 1);
    }
    slots_[slot] = static_cast<int>(keys_.size());
    keys_.push_back(key);
    return false;
  }

 private:
  using Key = std::array<std::uint16_t, 2 * kSeaSize>;

  static std::size_t hash(const Key& key) {
    std::uint64_t h = 1469598103934665603ull;
    for (const std::uint16_t part : key) h = (h ^ part) * 1099511628211ull;
    return static_cast<std::size_t>(h ^ (h >> 29));
  }
  void grow() {
    slots_.assign(slots_.empty() ? 256 : 2 * slots_.size(), -1);
    for (std::size_t i = 0; i < keys_.size(); ++i) {
      std::size_t slot = hash(keys_[i]) & (slots_.size() - 1);
      while (slots_[slot] >= 0) slot = (slot + 1) & (slots_.size() - 1);
      slots_[slot] = static_cast<int>(i);
    }
  }

  std::vector<Key> keys_;
  std::vector<int> slots_;
};

// The trial's step once supposing `supposed` on `square` broke as `broke` shows.
Step trial_step(SquareRef square, std::uint8_t supposed, const Step& broke,
                std::vector<Step> chain) {
  Step trial;
  trial.square = square;
  trial.value = opposite(supposed);
  trial.rule = StepRule::trial;
  trial.squares = {square};
  trial.broken = broke.broken;
  trial.broken_line = broke.broken_line;
  trial.broken_number = broke.broken_number;
  trial.broken_length = broke.broken_length;
  trial.broken_squares = broke.broken_squares;
  if (trial.broken_line.index != 0) trial.uses = line_squares(trial.broken_line);
  trial.count = static_cast<int>(chain.size());
  trial.chain = std::move(chain);
  return trial;
}

// The trial of supposing `supposed` on `square` from `start_board`, whose start is `start`.
std::optional<Step> walk_from(const StepBoard& start_board, const TrialStart& start,
                              SquareRef square, std::uint8_t supposed) {
  StepBoard board = start_board;
  PlaceLists lists;
  set_square(board, square.column, square.row, supposed);
  std::vector<Step> chain;
  for (;;) {
    Step step;
    switch (advance(board, step, start, lists)) {
      case Advance::stepped:
        chain.push_back(std::move(step));
        break;
      case Advance::stuck:
        return std::nullopt;
      case Advance::broke:
        return trial_step(square, supposed, step, std::move(chain));
    }
  }
}

}  // namespace

TrialStart trial_start(Engine& engine) {
  TrialStart start;
  if (engine.check_lines()) {
    engine.take_lists(start.lists);
    engine.take_standstill(start.still);
  }
  return start;
}

std::optional<Step> walk_trial(const StepBoard& board, SquareRef square, std::uint8_t supposed) {
  return walk_from(board, TrialStart{}, square, supposed);
}

// Of every trial on an open square (ship first, then water, in reading order), the one
// whose chain breaks after the fewest steps, the first among equals. All trials step in
// turn, so none runs longer than the shortest chain; they step quietly, counting their
// steps, and the one chosen is walked again to name them, unless its steps are only
// counted. A trial counts only when the quick trial (the rules applied all at once) breaks
// too; that is asked only of a chain that breaks, since the quick trial runs to the end
// where the steps stop at the shortest chain. With the puzzle's one answer known (`answer`,
// New's grading), the supposition of the answer's own value is left out of the candidates:
// it never breaks, so the trial chosen is the same, found in about half the work. Every
// candidate starts from the places listed at the standstill and keeps its own; one that
// steps to a board another met as soon stops there.
std::optional<Step> shortest_trial(const StepBoard& board, const TrialStart& start,
                                   int longest_chain, const Grid* answer, ChainDetail detail) {
  struct Candidate {
    Candidate(const StepBoard& from, SquareRef sq, std::uint8_t value)
        : board(from), square(sq), supposed(value) {}
    StepBoard board;
    SquareRef square;
    std::uint8_t supposed;
    PlaceLists lists;
    int steps = 0;
    bool open = true;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(static_cast<std::size_t>(2 * board.open));
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      if (board.cell[static_cast<std::size_t>(at_index(c, r))] != kMarkBlank) continue;
      for (const std::uint8_t value : {kMarkShip, kMarkWater}) {
        // Every rule holds in every fleet that fits the board, the answer among them, so
        // supposing the answer's own value never breaks.
        if (answer && (value == kMarkShip) == is_ship_code((*answer)(c, r))) continue;
        Candidate& candidate = candidates.emplace_back(board, SquareRef{c, r}, value);
        set_square(candidate.board, c, r, value);
      }
    }
  }
  BoardsMet met;
  for (bool any = true; any;) {
    any = false;
    for (Candidate& candidate : candidates) {
      if (!candidate.open) continue;
      Step step;
      switch (advance(candidate.board, step, start, candidate.lists, true)) {
        case Advance::stepped:
          // Past the longest chain wanted this trial can no longer be chosen.
          if (candidate.steps >= longest_chain) {
            candidate.open = false;
            break;
          }
          ++candidate.steps;
          // A board another trial stepped to as soon: this one cannot come first.
          if (met.met(candidate.board)) {
            candidate.open = false;
            break;
          }
          any = true;
          break;
        case Advance::stuck:
          candidate.open = false;
          break;
        case Advance::broke: {
          candidate.open = false;
          const SquareRef sq = candidate.square;
          if (try_square(board, sq.column, sq.row, candidate.supposed, &start.lists).broken ==
              Breakage::none) {
            break;
          }
          if (detail == ChainDetail::counted) {
            Step trial = trial_step(sq, candidate.supposed, step, {});
            trial.count = candidate.steps;
            return trial;
          }
          // The same steps again, each named with what it rests on.
          return walk_from(board, start, sq, candidate.supposed);
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace korvelix::detail
