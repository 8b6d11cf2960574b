// The marks of a hint, from its step.
#include "hint_marks.h"

#include <algorithm>

namespace korvelix {
namespace {

bool on_line(SquareRef square, LineRef line) {
  return line.column ? square.column == line.index : square.row == line.index;
}

// The line a rule names, if it names one.
std::optional<LineRef> named_line(const Step& step) {
  switch (step.rule) {
    case StepRule::line_complete:
    case StepRule::line_short:
    case StepRule::line_ways:
      return step.line;
    case StepRule::no_room:
      // Only these two reasons make no_room a matter of one line. With any other, the step has no
      // line to draw, and mark_reason then lists every undecided square it uses.
      if (step.why == NoRoomWhy::line_number || step.why == NoRoomWhy::line_squares) {
        return step.line;
      }
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::uint8_t opposite(std::uint8_t value) {
  return value == kMarkShip ? kMarkWater : kMarkShip;
}

// The reason of a rule step: its line, what it rests on off the line, what it decides.
void mark_reason(const Step& step, HintMarks& marks) {
  const std::optional<LineRef> line = named_line(step);
  // Index 0 stands for no line: the squares of the sea count from 1.
  if (line && line->index != 0) marks.lines.push_back(*line);
  const auto decided = [&](SquareRef sq) {
    return std::find(step.squares.begin(), step.squares.end(), sq) != step.squares.end();
  };
  for (const SquareRef& sq : step.uses) {
    // A square the step decides is marked with its value below, and one on the named line is
    // covered when that line is drawn whole, so neither is repeated among the uses.
    if (decided(sq) || (line && on_line(sq, *line))) continue;
    if (std::find(marks.uses.begin(), marks.uses.end(), sq) == marks.uses.end()) {
      marks.uses.push_back(sq);
    }
  }
  for (const SquareRef& sq : step.squares) marks.decided.push_back({sq, step.value});
}

void add_decided(const Step& link, std::vector<MarkedSquare>& into) {
  for (const SquareRef& sq : link.squares) into.push_back({sq, link.value});
}

}  // namespace

int chain_links(const Step& step) {
  return step.rule == StepRule::trial ? static_cast<int>(step.chain.size()) : 0;
}

SquareRef clue_square(LineRef line) {
  return line.column ? SquareRef{line.index, 0} : SquareRef{0, line.index};
}

HintMarks hint_marks(const Step& step, int link) {
  HintMarks marks;
  marks.hinted = step.square;
  if (step.rule != StepRule::trial) {
    mark_reason(step, marks);
    return marks;
  }
  // A trial step carries the value it proves, so what it supposed is the opposite: a step proving
  // water began by supposing a ship.
  marks.supposed = MarkedSquare{step.square, opposite(step.value)};
  const int links = chain_links(step);
  // A link outside 1 to the chain's length, negative ones included, shows the whole trial, which
  // also keeps the chain index below in bounds.
  if (link <= 0 || link > links) {
    for (const Step& each : step.chain) add_decided(each, marks.chain);
    if (step.broken_line.index != 0) marks.broken_line = step.broken_line;
    const auto add_once = [](std::vector<SquareRef>& into, SquareRef sq) {
      if (std::find(into.begin(), into.end(), sq) == into.end()) into.push_back(sq);
    };
    for (const SquareRef& sq : step.broken_squares) add_once(marks.broken, sq);
    // A broken line in this list is marked by its clue square alone, so column 4 adds (4, 0); only
    // broken_line is drawn whole.
    for (const LineRef& line : step.broken_lines) add_once(marks.broken, clue_square(line));
    for (const SquareRef& sq : step.broken_places) add_once(marks.uses, sq);
    return marks;
  }
  // Links count from 1 and the chain from 0: link 3 adds the squares of chain[0] and chain[1]
  // here, then chain[2] is marked with its own reason.
  for (int k = 0; k + 1 < link; ++k) {
    add_decided(step.chain[static_cast<std::size_t>(k)], marks.chain);
  }
  mark_reason(step.chain[static_cast<std::size_t>(link - 1)], marks);
  return marks;
}

std::vector<SquareRef> marked_squares(const HintMarks& marks) {
  std::vector<SquareRef> squares;
  const auto add = [&](SquareRef sq) {
    if (std::find(squares.begin(), squares.end(), sq) == squares.end()) squares.push_back(sq);
  };
  const auto add_line = [&](LineRef line) {
    add(clue_square(line));
    for (const SquareRef& sq : line_squares(line)) add(sq);
  };
  // The first appearance of a square fixes its place in the result, so the hinted square comes
  // first.
  add(marks.hinted);
  for (const LineRef& line : marks.lines) add_line(line);
  if (marks.broken_line) add_line(*marks.broken_line);
  for (const SquareRef& sq : marks.uses) add(sq);
  for (const SquareRef& sq : marks.broken) add(sq);
  for (const MarkedSquare& m : marks.decided) add(m.square);
  if (marks.supposed) add(marks.supposed->square);
  for (const MarkedSquare& m : marks.chain) add(m.square);
  return squares;
}

}  // namespace korvelix
