// New: one synchronous pass that resets the board, hides the fleet, lays out the level's
// starting position and removes the one ambiguity of two swappable submarines.
#pragma once

#include <string>

#include "board_painter.h"
#include "board_state.h"
#include "random_source.h"

namespace korvelix {

// Returns the carrier's trace text for the hidden trace label. level is 1, 2 or 3.
std::string new_game(BoardState& state, RandomSource& random, BoardPainter& painter, int level);

}  // namespace korvelix
