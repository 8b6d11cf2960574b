// What a clue says of the player's own marks in its line, shown on the clue in the single
// solution mode: done when the line holds exactly its number of ship marks and no blank
// square, wrong when it holds more ship marks than its number or too few blank squares
// left to reach it, and neither otherwise. Only the marks are judged against the numbers,
// never against the hidden fleet.
#pragma once

#include "board_state.h"
#include "step_solver.h"

namespace korvelix {

enum class ClueState { open, done, too_many, too_few_open };

ClueState clue_state(const BoardState& state, LineRef line);

// The clue of a line: row_clue or column_clue.
int line_clue(const BoardState& state, LineRef line);

// Calls visit(column, row) for each square of a line, from the top or the left.
template <typename Visit>
void for_each_line_square(LineRef line, Visit&& visit) {
  for (int k = 1; k <= kSeaSize; ++k) {
    if (line.column) {
      visit(line.index, k);
    } else {
      visit(k, line.index);
    }
  }
}

}  // namespace korvelix
