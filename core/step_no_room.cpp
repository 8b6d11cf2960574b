// Why no missing ship fits over a square, and why too few places are left for a missing
// ship: the facts a player needs to follow the no_room rule, found only when a step is
// named (never while the rules propagate), and a trial that leaves no place, found only for
// a trial shown (StepSolver::explain).
#include <algorithm>

#include "step_engine.h"

namespace korvelix::detail {

void Engine::explain_no_room(Step& step, int c, int r) const {
  // The shortest ship missing, and the longest stretch without water through the square.
  for (int length = 1; length <= kLongest && step.ship_length == 0; ++length) {
    if (missing_[static_cast<std::size_t>(length)] > 0) step.ship_length = length;
  }
  std::vector<SquareRef> stretch;
  for (const bool across : {true, false}) {
    const int dc = across ? 1 : 0;
    const int dr = across ? 0 : 1;
    int first = 0;
    while (!water(c - dc * (first + 1), r - dr * (first + 1))) ++first;
    int last = 0;
    while (!water(c + dc * (last + 1), r + dr * (last + 1))) ++last;
    if (first + last + 1 > step.count) {
      step.count = first + last + 1;
      stretch.clear();
      for (int k = -first; k <= last; ++k) stretch.push_back({c + dc * k, r + dr * k});
    }
  }
  // Every place over the square of every missing length, and what stops each; the stop met
  // most often names the reason, the gaps only when nothing else stops a place.
  struct Tally {
    Fault what;
    LineRef line;
    int times;
  };
  std::vector<Tally> tallies;
  for (int length = 1; length <= kLongest; ++length) {
    if (missing_[static_cast<std::size_t>(length)] <= 0) continue;
    for (const bool across : {true, false}) {
      if (length == 1 && !across) continue;
      for (int k = 0; k < length; ++k) {
        LineRef line;
        const Fault what = fault(c - (across ? k : 0), r - (across ? 0 : k), length, across, &line);
        if (what == Fault::gap || what == Fault::none) continue;
        if (what == Fault::ship_beside) line = {};
        auto it = std::find_if(tallies.begin(), tallies.end(),
                               [&](const Tally& t) { return t.what == what && t.line == line; });
        if (it == tallies.end()) {
          tallies.push_back({what, line, 1});
        } else {
          ++it->times;
        }
      }
    }
  }
  const auto most =
      std::max_element(tallies.begin(), tallies.end(),
                       [](const Tally& a, const Tally& b) { return a.times < b.times; });
  if (most == tallies.end()) {
    step.why = NoRoomWhy::gaps;
    step.uses = stretch;
    return;
  }
  step.line = most->line;
  switch (most->what) {
    case Fault::line_number:
      step.why = NoRoomWhy::line_number;
      step.number = clue(step.line.column, step.line.index);
      step.uses = line_squares(step.line);
      break;
    case Fault::line_squares:
      step.why = NoRoomWhy::line_squares;
      step.number = clue(step.line.column, step.line.index);
      step.uses = line_squares(step.line);
      break;
    default:
      step.why = NoRoomWhy::ship_beside;
      step.uses = stretch;
      break;
  }
}

void Engine::explain_trial(Step& trial) {
  if (trial.broken != Breakage::no_place || trial.broken_length == 0) return;
  if (!count_fleet()) return;
  explain_no_place(trial, trial.broken_length);
}

std::vector<SquareRef> Engine::ship_run(int c, int r) const {
  const bool across = ship(c - 1, r) || ship(c + 1, r);
  const int dc = across ? 1 : 0;
  const int dr = across ? 0 : 1;
  while (ship(c - dc, r - dr)) {
    c -= dc;
    r -= dr;
  }
  int length = 1;
  while (ship(c + dc * length, r + dr * length)) ++length;
  return run_squares(c, r, length, across);
}

void Engine::explain_no_place(Step& broken, int length) const {
  const auto add_square = [](std::vector<SquareRef>& into, SquareRef sq) {
    if (std::find(into.begin(), into.end(), sq) == into.end()) into.push_back(sq);
  };
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      for (const bool across : {true, false}) {
        if (length == 1 && !across) continue;
        LineRef line;
        const Fault what = fault(c, r, length, across, &line);
        if (what == Fault::gap || whole(c, r, length, across)) continue;
        const int last_c = c + (across ? length - 1 : 0);
        const int last_r = r + (across ? 0 : length - 1);
        for (const SquareRef& sq : run_squares(c, r, length, across)) {
          add_square(broken.broken_places, sq);
        }
        if (what == Fault::line_number || what == Fault::line_squares) {
          if (std::find(broken.broken_lines.begin(), broken.broken_lines.end(), line) ==
              broken.broken_lines.end()) {
            broken.broken_lines.push_back(line);
          }
        } else if (what == Fault::ship_beside) {
          for (int x = c - 1; x <= last_c + 1; ++x) {
            for (int y = r - 1; y <= last_r + 1; ++y) {
              const bool on_place = x >= c && x <= last_c && y >= r && y <= last_r;
              if (!on_place && ship(x, y)) add_square(broken.broken_squares, {x, y});
            }
          }
        }
      }
    }
  }
  if (!broken.broken_places.empty()) return;
  // No stretch without water is long enough: the longest there are, and their length,
  // leaving out the ships found (a closed run is a stretch of its own).
  for (const bool across : {true, false}) {
    for (int k = 1; k <= kSeaSize; ++k) {
      for (int i = 1; i <= kSeaSize;) {
        const int c = across ? i : k;
        const int r = across ? k : i;
        if (water(c, r)) {
          ++i;
          continue;
        }
        int run = 1;
        while (!water(c + (across ? run : 0), r + (across ? 0 : run))) ++run;
        i += run;
        if (in_closed_run(c, r)) continue;
        if (run < broken.broken_number) continue;
        if (run > broken.broken_number) {
          broken.broken_number = run;
          broken.broken_places.clear();
        }
        for (const SquareRef& sq : run_squares(c, r, run, across)) {
          add_square(broken.broken_places, sq);
        }
      }
    }
  }
}

}  // namespace korvelix::detail
