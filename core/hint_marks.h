// What the board marks while a hint shows: the squares, lines and clues its reason uses,
// worked out from the step alone, so the window only draws them and places the balloon
// clear of them.
//
// A trial is walked link by link: link 0 is the whole trial (the supposed square, every
// square its chain decides as the supposition would have them, the line that breaks), link
// k (1..chain length) is the chain up to its k-th step, that step's own reason marked.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "step_solver.h"

namespace korvelix {

// A square and the value a reason gives it (kMarkWater or kMarkShip).
struct MarkedSquare {
  SquareRef square;
  std::uint8_t value = kMarkBlank;
  bool operator==(const MarkedSquare&) const = default;
};

struct HintMarks {
  // The square the hint names; the window frames it with the cursor.
  SquareRef hinted;
  // The lines the reason names, each drawn whole with its clue.
  std::vector<LineRef> lines;
  // The squares the reason rests on off those lines: the ship square of a corner, the run a
  // ship would lengthen, the places left for a ship, the stretch that leaves no room; a
  // trial shown whole that leaves no place for a ship, the places it could have taken.
  std::vector<SquareRef> uses;
  // Every square the reason decides. Under a supposition (a link of a trial) they are what
  // the supposition would make of them.
  std::vector<MarkedSquare> decided;
  // A trial: the square it supposes and the value supposed.
  std::optional<MarkedSquare> supposed;
  // A trial: what the links before the one shown decide, as the supposition would have it
  // (every link's squares when the whole trial shows).
  std::vector<MarkedSquare> chain;
  // A trial shown whole: the line it breaks, if a line breaks.
  std::optional<LineRef> broken_line;
  // A trial shown whole: what breaks off any line, each square once: the two squares of
  // ships that would touch, the run too long, the runs counted when there would be too many;
  // where no place would be left for a ship, the ship squares that stop its places, the
  // clue squares of the lines that stop them, or the run no place covers.
  std::vector<SquareRef> broken;
  bool operator==(const HintMarks&) const = default;
};

// The number of links a walk through the step shows: its chain's length, 0 for a rule.
int chain_links(const Step& step);

// The marks of `step`; `link` picks a link of a trial (0 the whole trial) and is ignored
// for the other rules.
HintMarks hint_marks(const Step& step, int link = 0);

// The clue square of a line: (column, 0) for a column, (0, row) for a row.
SquareRef clue_square(LineRef line);

// Every square of the board the marks cover, the clue squares (column or row 0) and the
// hinted square included, each once.
std::vector<SquareRef> marked_squares(const HintMarks& marks);

}  // namespace korvelix
