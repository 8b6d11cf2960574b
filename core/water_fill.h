// Water in one stroke, in the single solution mode: a line whose ship marks reach its
// number gets water on every blank square left in it, and a found ship (fleet_left.h) gets
// water on every blank square around it. The squares are played as water moves, one after
// the other, with the usual rule: water on a hidden ship loses, and the fill stops there.
#pragma once

#include <optional>
#include <vector>

#include "board_painter.h"
#include "board_state.h"
#include "moves.h"
#include "step_solver.h"
#include "submarine_swap.h"

namespace korvelix {

// What a fill waters: the lines or the ship it comes from, and the blank squares, in column
// then row order.
struct WaterFill {
  std::vector<LineRef> lines;
  std::optional<SquareRef> ship;  // the ship's top or left square
  std::vector<SquareRef> squares;
  bool operator==(const WaterFill&) const = default;
};

// The fill of one line: its blank squares when its ship marks are exactly its number.
WaterFill line_fill(const BoardState& state, LineRef line);

// The fill a key on sea square (column, row) asks for: around the found ship the square
// belongs to; otherwise its column and its row, each that is ready for a line fill.
WaterFill square_fill(const BoardState& state, int column, int row);

// The clue under drawing-area pixel (x, y): the header square of a column or a row, or
// nothing on the corner, the sea or beyond the board.
std::optional<LineRef> clue_at(int x, int y);

// Plays water on the fill's squares in order while the game runs (see play_square);
// returns how many were played.
int play_fill(BoardState& state, BoardPainter& painter, GameFeedback& feedback,
              const WaterFill& fill);

}  // namespace korvelix
