// The puzzle as the player first sees it: free squares become water, the header shows
// the clues, lines without ships are watered, the level's given ships are drawn and
// locked, and the water around them is shown.
#pragma once

#include <array>
#include <vector>

#include "board_painter.h"
#include "board_state.h"
#include "random_source.h"

namespace korvelix {

// How many ships of each kind New gives at `level` (1, 2 or 3), indexed by ShipKind: level 1
// gives the carrier, a destroyer, a frigate and a submarine; level 2 drops the carrier;
// level 3 gives only a frigate and a submarine.
std::array<int, 4> ships_given_at_level(int level);

// The marks New leaves on a sea whose fleet is laid in `solution`, giving the ships `given`:
// water on every line without a ship, the given ships' squares, and water around them.
Grid starting_marks(const Grid& solution, const std::vector<ShipRecord>& given);

// The level's given ships, their slots drawn from random.
void lay_starting_position(BoardState& state, RandomSource& random, BoardPainter& painter,
                           int level);

}  // namespace korvelix
