// Hiding the fleet: the reset that starts every New, and the four placement routines
// that lay the ships at random on free squares, each with its ring of water, so that
// no two ships touch, not even at a corner.
#pragma once

#include <optional>
#include <string>

#include "board_painter.h"
#include "board_state.h"
#include "random_source.h"

namespace korvelix {

// Clears the flags, grids and register for a new puzzle, blanking each sea square on
// the board right after its three values are set (columns outer, rows inner).
void reset_board(BoardState& state, BoardPainter& painter);

// The carrier's draw: its start square and the direction it was laid in (0 up, 1 right,
// 2 down, 3 left).
struct CarrierDraw {
  int column = 0;
  int row = 0;
  int direction = 0;
  bool operator==(const CarrierDraw&) const = default;
};

// The trace of a draw as New writes it for the hidden trace label: "tirage PA : c / r / d".
std::string carrier_trace(const CarrierDraw& draw);
// The draw a trace names, when it is written exactly as carrier_trace writes it and names a
// square of the sea and a direction; nothing otherwise.
std::optional<CarrierDraw> read_carrier_trace(const std::string& trace);
// A draw that lays the carrier where `carrier` is: from its first square, down or right.
CarrierDraw carrier_draw_of(const ship_position& carrier);

// Returns the trace of its draw (carrier_trace) for the hidden trace label.
std::string place_carrier(BoardState& state, RandomSource& random);
// Fill the slot that destroyer_index, frigate_index or submarine_index names.
void place_destroyer(BoardState& state, RandomSource& random);
void place_frigate(BoardState& state, RandomSource& random);
void place_submarine(BoardState& state, RandomSource& random);

// The ten placements in New's order, setting each slot index right before its call.
// Returns the carrier's trace.
std::string place_fleet(BoardState& state, RandomSource& random);

}  // namespace korvelix
