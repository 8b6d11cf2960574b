// Why no missing ship fits over a square: the facts a player needs to follow the no_room
// rule, found only when a step is named (never while the rules propagate).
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

}  // namespace korvelix::detail
