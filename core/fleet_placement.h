// Hiding the fleet: the reset that starts every New, and the four placement routines
// that lay the ships at random on free squares, each with its ring of water, so that
// no two ships touch, not even at a corner.
#pragma once

#include <string>

#include "board_painter.h"
#include "board_state.h"
#include "random_source.h"

namespace korvelix {

// Clears the flags, grids and register for a new puzzle, blanking each sea square on
// the board right after its three values are set (columns outer, rows inner).
void reset_board(BoardState& state, BoardPainter& painter);

// Returns the trace of its draw, "tirage PA : c / r / d", for the hidden trace label.
std::string place_carrier(BoardState& state, RandomSource& random);
// Fill the slot that destroyer_index, frigate_index or submarine_index names.
void place_destroyer(BoardState& state, RandomSource& random);
void place_frigate(BoardState& state, RandomSource& random);
void place_submarine(BoardState& state, RandomSource& random);

// The ten placements in New's order, setting each slot index right before its call.
// Returns the carrier's trace.
std::string place_fleet(BoardState& state, RandomSource& random);

}  // namespace korvelix
