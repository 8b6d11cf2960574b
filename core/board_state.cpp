// Small readers of the board state shared by every layer.
#include "board_state.h"

namespace korvelix {

// Reads lists and counts out of the board state and stores none of them. The clues are recounted
// from solution_grid at each call, so they follow every change to it.
std::array<ShipRecord, 10> ships_in_register_order(const FleetRegister& fleet) {
  std::array<ShipRecord, 10> ships{};
  std::size_t i = 0;
  auto add = [&](ShipKind kind, const ship_position& p) {
    ships[i++] = {kind, p.column, p.row, p.orientation};
  };
  add(ShipKind::carrier, fleet.carrier);
  for (const auto& d : fleet.destroyers) add(ShipKind::destroyer, d);
  for (const auto& f : fleet.frigates) add(ShipKind::frigate, f);
  for (const auto& s : fleet.submarines) {
    // The register holds no orientation for a submarine; with length 1, either value covers the
    // same square.
    ships[i++] = {ShipKind::submarine, s.column, s.row, kVertical};
  }
  return ships;
}

int column_clue(const BoardState& state, int column) {
  int count = 0;
  for (int row = 1; row <= kSeaSize; ++row) {
    // Water (0) and kFree (7) fall outside the ship codes.
    if (is_ship_code(state.solution_grid(column, row))) ++count;
  }
  return count;
}

int row_clue(const BoardState& state, int row) {
  int count = 0;
  for (int column = 1; column <= kSeaSize; ++column) {
    if (is_ship_code(state.solution_grid(column, row))) ++count;
  }
  return count;
}

}  // namespace korvelix
