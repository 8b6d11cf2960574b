// The puzzle as the player first sees it: free squares become water, the header shows
// the clues, lines without ships are watered, the level's given ships are drawn and
// locked, and the water around them is shown.
#pragma once

#include "board_painter.h"
#include "board_state.h"
#include "random_source.h"

namespace korvelix {

// Level 1 gives the carrier, a destroyer, a frigate and a submarine; level 2 drops the
// carrier; level 3 gives only a frigate and a submarine. The slots are drawn from random.
void lay_starting_position(BoardState& state, RandomSource& random, BoardPainter& painter,
                           int level);

}  // namespace korvelix
