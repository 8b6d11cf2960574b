// The state of a clue from the marks of its line; see clue_states.h.
#include "clue_states.h"

namespace korvelix {

int line_clue(const BoardState& state, LineRef line) {
  return line.column ? column_clue(state, line.index) : row_clue(state, line.index);
}

ClueState clue_state(const BoardState& state, LineRef line) {
  int ships = 0;
  int blank = 0;
  for_each_line_square(line, [&](int column, int row) {
    const std::uint8_t mark = state.mark_grid(column, row);
    ships += mark == kMarkShip;
    blank += mark == kMarkBlank;
  });
  const int clue = line_clue(state, line);
  if (ships > clue) return ClueState::too_many;
  if (ships + blank < clue) return ClueState::too_few_open;
  if (ships == clue && blank == 0) return ClueState::done;
  return ClueState::open;
}

}  // namespace korvelix
