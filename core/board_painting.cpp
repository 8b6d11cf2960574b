// The header strip, the full repaint and the solution overlay, each a plain pass over the
// board state in a fixed order: columns outer, rows inner.
#include "board_painting.h"

#include <string>

namespace korvelix {

// Turns the board state into painter calls and changes nothing in the state. The full repaint
// starts with the header and ends, once the game is over, with the solution overlay. Where two
// passes paint the same square, the later picture stays, so the order of the passes matters.
void draw_header(const BoardState& state, BoardPainter& painter) {
  for (int row = 0; row <= kSeaSize; ++row) painter.fill_header_square(0, row);
  for (int column = 0; column <= kSeaSize; ++column) painter.fill_header_square(column, 0);
  for (int column = 1; column <= kSeaSize; ++column) {
    // Column 3 gets its number at x = 41 * 3 + 17 = 140.
    painter.write_clue(kPitch * column + 17, 13, std::to_string(column_clue(state, column)));
  }
  for (int row = 1; row <= kSeaSize; ++row) {
    painter.write_clue(17, kPitch * row + 13, std::to_string(row_clue(state, row)));
  }
}

void redraw_board(const BoardState& state, BoardPainter& painter) {
  if (!state.game_started) return;
  draw_header(state, painter);
  for (int column = 1; column <= kSeaSize; ++column) {
    // A clue of 0 means no ship in the line, so all of it shows as water whatever its marks say.
    if (column_clue(state, column) != 0) continue;
    for (int row = 1; row <= kSeaSize; ++row) painter.draw_water(column, row);
  }
  for (int row = 1; row <= kSeaSize; ++row) {
    if (row_clue(state, row) != 0) continue;
    for (int column = 1; column <= kSeaSize; ++column) painter.draw_water(column, row);
  }
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (state.mark_grid(column, row) == kMarkWater) painter.draw_water(column, row);
    }
  }
  // Ship marks on locked squares belong to ships drawn whole just below.
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (state.mark_grid(column, row) == kMarkShip && state.open_grid(column, row) == kOpen) {
        painter.draw_ship_mark(column, row);
      }
    }
  }
  for (const ShipRecord& ship : ships_in_register_order(state.fleet_register)) {
    // A ship not yet placed has column and row 0, which open_grid must not be asked for.
    if (!inside_sea(ship.column, ship.row)) continue;
    // The lock of the first square decides for the whole ship.
    if (state.open_grid(ship.column, ship.row) == kLocked) {
      painter.draw_ship_picture(ship.kind, ship.column, ship.row, ship.orientation);
    }
  }
  if (state.game_over) show_solution(state, painter);
}

void show_solution(const BoardState& state, BoardPainter& painter) {
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (state.open_grid(column, row) != kOpen) continue;
      const std::uint8_t mark = state.mark_grid(column, row);
      // Squares marked correctly get nothing: the overlay shows ship marks on water, ship squares
      // marked as water, and ship squares left blank.
      if (!is_ship_code(state.solution_grid(column, row))) {
        if (mark == kMarkShip) painter.draw_wrong_mark(column, row);
      } else if (mark == kMarkWater) {
        painter.draw_sunk_mark(column, row);
      } else if (mark == kMarkBlank) {
        painter.draw_solution_mark(column, row);
      }
    }
  }
}

}  // namespace korvelix
