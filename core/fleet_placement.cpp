// Fleet placement. Every draw, direction order and reseed below is part of how a puzzle
// comes out for a given sequence of random numbers, so the tests script them exactly.
#include "fleet_placement.h"

#include <cassert>
#include <cstdio>

namespace korvelix {
namespace {

// Direction codes: 0 up, 1 right, 2 down, 3 left.
constexpr int kDx[4] = {0, 1, 0, -1};
constexpr int kDy[4] = {-1, 0, 1, 0};

struct Square {
  int column;
  int row;
};

Square draw_square(RandomSource& random) {
  const int a = random.random(100);
  return {a % 10 + 1, a / 10 + 1};
}

bool fits_sea(int column, int row, int direction, int length) {
  switch (direction) {
    case 0: return row >= length;
    case 1: return column <= 11 - length;
    case 2: return row <= 11 - length;
    default: return column >= length;
  }
}

bool all_free(const BoardState& state, Square start, int direction, int length) {
  for (int k = 0; k < length; ++k) {
    if (state.solution_grid(start.column + k * kDx[direction], start.row + k * kDy[direction]) !=
        kFree) {
      return false;
    }
  }
  return true;
}

// The record names the top end of a vertical ship and the left end of a horizontal one.
ship_position record_for(Square start, int direction, int length) {
  switch (direction) {
    case 0: return {start.column, start.row - length + 1, kVertical};
    case 1: return {start.column, start.row, kHorizontal};
    case 2: return {start.column, start.row, kVertical};
    default: return {start.column - length + 1, start.row, kHorizontal};
  }
}

// Writes the ship's code into its squares and water into every square around it that
// lies inside the sea. The ring never reaches another ship: the ship's squares were free.
void lay(BoardState& state, const ship_position& p, int length, std::uint8_t code) {
  const bool horizontal = p.orientation == kHorizontal;
  const int last_column = horizontal ? p.column + length - 1 : p.column;
  const int last_row = horizontal ? p.row : p.row + length - 1;
  for (int column = p.column - 1; column <= last_column + 1; ++column) {
    for (int row = p.row - 1; row <= last_row + 1; ++row) {
      if (!inside_sea(column, row)) continue;
      const bool on_ship = column >= p.column && column <= last_column && row >= p.row &&
                           row <= last_row;
      state.solution_grid(column, row) = on_ship ? code : kWater;
    }
  }
}

// The destroyer and frigate routine: a free start square, then the four directions from
// a random first one; when none fits, reseed and start over.
ship_position place_line_ship(BoardState& state, RandomSource& random, int length,
                              std::uint8_t code) {
  for (;;) {
    random.reseed();
    Square start = draw_square(random);
    while (state.solution_grid(start.column, start.row) != kFree) start = draw_square(random);
    const int first = random.random(4);
    for (int k = 0; k < 4; ++k) {
      const int d = (first + k) % 4;
      if (fits_sea(start.column, start.row, d, length) && all_free(state, start, d, length)) {
        const ship_position p = record_for(start, d, length);
        lay(state, p, length, code);
        return p;
      }
    }
  }
}

}  // namespace

std::string carrier_trace(const CarrierDraw& draw) {
  return "tirage PA : " + std::to_string(draw.column) + " / " + std::to_string(draw.row) + " / " +
         std::to_string(draw.direction);
}

std::optional<CarrierDraw> read_carrier_trace(const std::string& trace) {
  CarrierDraw draw;
  char end = 0;
  if (std::sscanf(trace.c_str(), "tirage PA : %d / %d / %d%c", &draw.column, &draw.row,
                  &draw.direction, &end) != 3) {
    return std::nullopt;
  }
  // Written again, so that leading zeros, signs and extra blanks are refused.
  if (carrier_trace(draw) != trace || !inside_sea(draw.column, draw.row) || draw.direction < 0 ||
      draw.direction > 3) {
    return std::nullopt;
  }
  return draw;
}

CarrierDraw carrier_draw_of(const ship_position& carrier) {
  return {carrier.column, carrier.row, carrier.orientation == kHorizontal ? 1 : 2};
}

void reset_board(BoardState& state, BoardPainter& painter) {
  state.game_over = false;
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      state.mark_grid(column, row) = kMarkBlank;
      state.solution_grid(column, row) = kFree;
      state.open_grid(column, row) = kOpen;
      painter.draw_blank(column, row);
    }
  }
  state.fleet_register = FleetRegister{};
}

std::string place_carrier(BoardState& state, RandomSource& random) {
  random.reseed();
  const Square start = draw_square(random);
  int d = random.random(4);
  // Up or down always fits a ship of four on ten rows, so three tries always suffice.
  for (int tries = 0; tries < 2 && !fits_sea(start.column, start.row, d, 4); ++tries) {
    d = (d + 1) % 4;
  }
  assert(fits_sea(start.column, start.row, d, 4));
  const ship_position p = record_for(start, d, 4);
  lay(state, p, 4, kCarrierCode);
  state.fleet_register.carrier = p;
  return carrier_trace({start.column, start.row, d});
}

void place_destroyer(BoardState& state, RandomSource& random) {
  assert(state.destroyer_index >= 1 && state.destroyer_index <= 2);
  state.fleet_register.destroyers[state.destroyer_index - 1] =
      place_line_ship(state, random, 3, kDestroyerCode);
}

void place_frigate(BoardState& state, RandomSource& random) {
  assert(state.frigate_index >= 1 && state.frigate_index <= 3);
  state.fleet_register.frigates[state.frigate_index - 1] =
      place_line_ship(state, random, 2, kFrigateCode);
}

void place_submarine(BoardState& state, RandomSource& random) {
  assert(state.submarine_index >= 1 && state.submarine_index <= 4);
  random.reseed();
  Square start = draw_square(random);
  while (state.solution_grid(start.column, start.row) != kFree) start = draw_square(random);
  const ship_position p{start.column, start.row, kVertical};
  lay(state, p, 1, kSubmarineCode);
  state.fleet_register.submarines[state.submarine_index - 1] = {start.column, start.row};
}

std::string place_fleet(BoardState& state, RandomSource& random) {
  std::string trace = place_carrier(state, random);
  for (int slot = 1; slot <= 2; ++slot) {
    state.destroyer_index = slot;
    place_destroyer(state, random);
  }
  for (int slot = 1; slot <= 3; ++slot) {
    state.frigate_index = slot;
    place_frigate(state, random);
  }
  for (int slot = 1; slot <= 4; ++slot) {
    state.submarine_index = slot;
    place_submarine(state, random);
  }
  return trace;
}

}  // namespace korvelix
