// The starting position, step by step in the order the board is painted.
#include "starting_position.h"

#include "board_painting.h"

namespace korvelix {
namespace {

// Sets the picture and the mark together but leaves open_grid alone, so a watered square is never
// taken for a given ship's square by the last pass of lay_starting_position.
void water(BoardState& state, BoardPainter& painter, int column, int row) {
  painter.draw_water(column, row);
  state.mark_grid(column, row) = kMarkWater;
}

// Locking each square is what lets the last pass of lay_starting_position find the given ships and
// keep water off them.
void give_ship(BoardState& state, BoardPainter& painter, const ShipRecord& ship) {
  painter.draw_ship_picture(ship.kind, ship.column, ship.row, ship.orientation);
  for_each_ship_square(ship, [&](int column, int row) {
    state.open_grid(column, row) = kLocked;
    state.mark_grid(column, row) = kMarkShip;
  });
}

ShipRecord record(ShipKind kind, const ship_position& p) {
  return {kind, p.column, p.row, p.orientation};
}

}  // namespace

// Any level other than 1 or 2 gets the level 3 row.
std::array<int, 4> ships_given_at_level(int level) {
  switch (level) {
    case 1: return {1, 1, 1, 1};
    case 2: return {0, 1, 1, 1};
    default: return {0, 0, 1, 1};
  }
}

// Works out marks alone, with no painting or locking. Empty lines are found from the solution's
// ship squares, not from the clues.
Grid starting_marks(const Grid& solution, const std::vector<ShipRecord>& given) {
  std::array<bool, kSeaSize + 1> ship_column{};
  std::array<bool, kSeaSize + 1> ship_row{};
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (!is_ship_code(solution(column, row))) continue;
      ship_column[static_cast<std::size_t>(column)] = true;
      ship_row[static_cast<std::size_t>(row)] = true;
    }
  }
  Grid marks;
  marks.fill(kMarkBlank);
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      // One empty line is enough: with no ship in column 4, all ten squares of that column become
      // water, even on rows that hold ships.
      if (!ship_column[static_cast<std::size_t>(column)] ||
          !ship_row[static_cast<std::size_t>(row)]) {
        marks(column, row) = kMarkWater;
      }
    }
  }
  for (const ShipRecord& ship : given) {
    for_each_ship_square(ship, [&](int column, int row) {
      for (int c = column - 1; c <= column + 1; ++c) {
        for (int r = row - 1; r <= row + 1; ++r) {
          if (inside_sea(c, r) && marks(c, r) != kMarkShip) marks(c, r) = kMarkWater;
        }
      }
    });
  }
  // Must come after the water: the three by three block around a ship square at (3, 4) covers (3,
  // 4) itself, so the ship's own squares have just been marked water.
  for (const ShipRecord& ship : given) {
    for_each_ship_square(ship, [&](int column, int row) { marks(column, row) = kMarkShip; });
  }
  return marks;
}

void lay_starting_position(BoardState& state, RandomSource& random, BoardPainter& painter,
                           int level) {
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (state.solution_grid(column, row) == kFree) state.solution_grid(column, row) = kWater;
    }
  }

  draw_header(state, painter);

  for (int column = 1; column <= kSeaSize; ++column) {
    if (column_clue(state, column) != 0) continue;
    for (int row = 1; row <= kSeaSize; ++row) water(state, painter, column, row);
  }
  for (int row = 1; row <= kSeaSize; ++row) {
    if (row_clue(state, row) != 0) continue;
    for (int column = 1; column <= kSeaSize; ++column) water(state, painter, column, row);
  }

  const FleetRegister& fleet = state.fleet_register;
  const std::array<int, 4> given = ships_given_at_level(level);
  if (given[static_cast<std::size_t>(ShipKind::carrier)] != 0) {
    give_ship(state, painter, record(ShipKind::carrier, fleet.carrier));
  }
  if (given[static_cast<std::size_t>(ShipKind::destroyer)] != 0) {
    // This draw happens only when a destroyer is given, so level 3 takes two numbers from random
    // and levels 1 and 2 take three. Reordering the draws would change the ships a given random
    // sequence picks.
    const int slot = random.random(2);
    give_ship(state, painter, record(ShipKind::destroyer, fleet.destroyers[slot]));
  }
  const int frigate = random.random(3);
  give_ship(state, painter, record(ShipKind::frigate, fleet.frigates[frigate]));
  const submarine_position& sub = fleet.submarines[random.random(4)];
  // A submarine covers one square, so the orientation merely fills the record.
  give_ship(state, painter, {ShipKind::submarine, sub.column, sub.row, kVertical});

  // Right, left, up, down, up-left, up-right, down-left, down-right.
  static constexpr int kDx[8] = {1, -1, 0, 0, -1, 1, -1, 1};
  // Paired with kDx by index, rows growing downwards: k = 4 gives (-1, -1), up-left.
  static constexpr int kDy[8] = {0, 0, -1, 1, -1, -1, 1, 1};
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (state.open_grid(column, row) != kLocked) continue;
      for (int k = 0; k < 8; ++k) {
        const int c = column + kDx[k];
        const int r = row + kDy[k];
        // Skipping locked squares keeps a ship's neighbouring squares from being painted over as
        // water. At corner (1, 1) only right, down and down-right are inside the sea.
        if (!inside_sea(c, r) || state.open_grid(c, r) == kLocked) continue;
        water(state, painter, c, r);
      }
    }
  }
}

}  // namespace korvelix
