// A solver that reasons only as a player does, one sure step at a time, with no search
// and no guess:
//   - a line whose ship squares reach its number is water everywhere else;
//   - a line whose undecided squares are exactly the ship squares it still lacks is ships;
//   - the four squares diagonal to a ship square are water;
//   - a run of ship squares closed by water or the edge at both ends is a whole ship;
//   - the fleet limits the runs: a run that no ship still missing is longer than is a whole
//     ship, and a square where no ship still missing fits is water.
// It applies these until nothing changes. Where it finishes, the puzzle has one answer
// and a player can find it without guessing; where it stops, a player needs a longer
// chain of reasoning or a guess. The puzzle analyser uses it to measure how hard New's
// puzzles are.
#pragma once

#include "board_state.h"
#include "solver.h"

namespace korvelix {

struct Deduction {
  // kMarkWater and kMarkShip where the solver decided the square, kMarkBlank where not.
  Grid squares;
  // Every square decided.
  bool finished = false;
};

Deduction deduce(const ShownPuzzle& puzzle);

}  // namespace korvelix
