// The board state: everything the game knows about the current puzzle. Three 10 x 10
// grids indexed [column][row] with both indices 1..10, the fleet register, the slot
// indices used while the fleet is placed, and the two flags. One instance per game,
// owned by whoever owns the game; every layer reads and writes it directly.
#pragma once

#include <array>
#include <cassert>
#include <cstdint>

namespace korvelix {

inline constexpr int kSeaSize = 10;

// mark_grid values
inline constexpr std::uint8_t kMarkBlank = 0;
inline constexpr std::uint8_t kMarkWater = 1;
inline constexpr std::uint8_t kMarkShip = 2;

// solution_grid values; a ship square holds the ship's length (1..4)
inline constexpr std::uint8_t kWater = 0;
inline constexpr std::uint8_t kSubmarineCode = 1;
inline constexpr std::uint8_t kFrigateCode = 2;
inline constexpr std::uint8_t kDestroyerCode = 3;
inline constexpr std::uint8_t kCarrierCode = 4;
inline constexpr std::uint8_t kFree = 7;

// open_grid values
inline constexpr std::uint8_t kLocked = 0;
inline constexpr std::uint8_t kOpen = 1;

// orientation values of a ship_position
inline constexpr std::int32_t kVertical = 0;
inline constexpr std::int32_t kHorizontal = 1;

inline bool is_ship_code(std::uint8_t v) { return v >= 1 && v <= 4; }
inline bool inside_sea(int column, int row) {
  return column >= 1 && column <= kSeaSize && row >= 1 && row <= kSeaSize;
}

// A 10 x 10 grid of bytes addressed (column, row), both 1..10.
class Grid {
 public:
  std::uint8_t& operator()(int column, int row) { return cells_[index(column, row)]; }
  std::uint8_t operator()(int column, int row) const { return cells_[index(column, row)]; }
  void fill(std::uint8_t v) { cells_.fill(v); }
  bool operator==(const Grid&) const = default;

 private:
  static std::size_t index(int column, int row) {
    assert(inside_sea(column, row));
    return static_cast<std::size_t>((column - 1) * kSeaSize + (row - 1));
  }
  std::array<std::uint8_t, kSeaSize * kSeaSize> cells_{};
};

// The first square is the top end of a vertical ship and the left end of a horizontal one.
struct ship_position {
  std::int32_t column = 0;
  std::int32_t row = 0;
  std::int32_t orientation = 0;
  bool operator==(const ship_position&) const = default;
};

struct submarine_position {
  std::int32_t column = 0;
  std::int32_t row = 0;
  bool operator==(const submarine_position&) const = default;
};

// Slots are numbered from 1 in the game's vocabulary; the arrays hold slot k at [k - 1].
struct FleetRegister {
  ship_position carrier;
  std::array<ship_position, 2> destroyers;
  std::array<ship_position, 3> frigates;
  std::array<submarine_position, 4> submarines;
  bool operator==(const FleetRegister&) const = default;
};

enum class ShipKind { carrier, destroyer, frigate, submarine };

inline int ship_length(ShipKind kind) {
  switch (kind) {
    case ShipKind::carrier: return 4;
    case ShipKind::destroyer: return 3;
    case ShipKind::frigate: return 2;
    case ShipKind::submarine: return 1;
  }
  return 0;
}

// One ship of the register as the readers see it: its kind, first square and orientation
// (a submarine's orientation is reported as vertical; it has none).
struct ShipRecord {
  ShipKind kind;
  std::int32_t column;
  std::int32_t row;
  std::int32_t orientation;
};

// The ten ships in register order: carrier, destroyers 1-2, frigates 1-3, submarines 1-4.
std::array<ShipRecord, 10> ships_in_register_order(const FleetRegister& fleet);

// Calls visit(column, row) for each square a ship covers, from its first square.
template <typename Visit>
void for_each_ship_square(const ShipRecord& ship, Visit&& visit) {
  const int length = ship_length(ship.kind);
  for (int k = 0; k < length; ++k) {
    if (ship.orientation == kHorizontal) {
      visit(ship.column + k, ship.row);
    } else {
      visit(ship.column, ship.row + k);
    }
  }
}

struct BoardState {
  Grid mark_grid;
  Grid solution_grid;
  Grid open_grid;
  FleetRegister fleet_register;
  std::int32_t destroyer_index = 1;
  std::int32_t frigate_index = 1;
  std::int32_t submarine_index = 1;
  bool game_over = false;
  bool game_started = false;
};

// Number of ship squares (codes 1..4) in a column or a row of solution_grid.
int column_clue(const BoardState& state, int column);
int row_clue(const BoardState& state, int row);

}  // namespace korvelix
