// The drawing operations the game paints through. The window implements them with
// pixels on the board's drawing surface; tests implement them as a recorder. Every
// painter fills one 40 x 40 square box at (41 * column, 41 * row) with one picture.
#pragma once

#include <string>

#include "board_state.h"

namespace korvelix {

class BoardPainter {
 public:
  virtual ~BoardPainter() = default;

  virtual void draw_blank(int column, int row) = 0;
  virtual void draw_water(int column, int row) = 0;
  virtual void draw_ship_mark(int column, int row) = 0;
  virtual void draw_wrong_mark(int column, int row) = 0;
  virtual void draw_sunk_mark(int column, int row) = 0;
  virtual void draw_solution_mark(int column, int row) = 0;

  // The ship's picture with its top-left corner at the top-left of its first square.
  // A submarine ignores the orientation; any orientation other than 0 or 1 draws nothing.
  virtual void draw_ship_picture(ShipKind kind, int column, int row, int orientation) = 0;

  // Header strip primitives: fill the box of a header square (column 0 or row 0) in aqua,
  // and write a clue's text with its top-left corner at drawing-area pixel (x, y).
  virtual void fill_header_square(int column, int row) = 0;
  virtual void write_clue(int x, int y, const std::string& text) = 0;
};

}  // namespace korvelix
