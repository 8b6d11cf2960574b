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

// New as the menu runs it: with single_solution off exactly the New above, draw for draw
// and stroke for stroke; with it on, new_single_solution_game (single_solution_game.h).
std::string new_game(BoardState& state, RandomSource& random, BoardPainter& painter, int level,
                     bool single_solution);

}  // namespace korvelix
