// A painter that draws nothing: for running New where no board is shown (the puzzle
// analyser, the benchmarks, the tests that look only at the board state).
#pragma once

#include <string>

#include "board_painter.h"

namespace korvelix {

class NullPainter : public BoardPainter {
 public:
  void draw_blank(int, int) override {}
  void draw_water(int, int) override {}
  void draw_ship_mark(int, int) override {}
  void draw_wrong_mark(int, int) override {}
  void draw_sunk_mark(int, int) override {}
  void draw_solution_mark(int, int) override {}
  void draw_ship_picture(ShipKind, int, int, int) override {}
  void fill_header_square(int, int) override {}
  void write_clue(int, int, const std::string&) override {}
};

}  // namespace korvelix
