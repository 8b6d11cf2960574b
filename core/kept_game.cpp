// Keeping a game under way, rebuilding its board, and judging one read back.
#include "kept_game.h"

#include <array>
#include <vector>

#include "fleet_placement.h"
#include "game_clock.h"
#include "moves.h"
#include "single_solution_game.h"
#include "solver.h"
#include "starting_position.h"

namespace korvelix {
namespace {

// The fleet laid out: each square holds 1 + the ship's index in register order, 0 for
// water; or nothing with the reason when a ship leaves the sea, overlaps or touches another.
std::optional<std::string> lay_fleet(
    const FleetRegister& fleet, std::array<std::array<int, kSeaSize + 2>, kSeaSize + 2>& owner) {
  for (auto& column : owner) column.fill(0);
  const auto ships = ships_in_register_order(fleet);
  for (std::size_t i = 0; i < ships.size(); ++i) {
    const ShipRecord& ship = ships[i];
    if (ship.kind != ShipKind::submarine && ship.orientation != kVertical &&
        ship.orientation != kHorizontal) {
      return "ship " + std::to_string(i + 1) + " has no orientation";
    }
    std::optional<std::string> fault;
    for_each_ship_square(ship, [&](int column, int row) {
      if (fault) return;
      if (!inside_sea(column, row)) {
        fault = "ship " + std::to_string(i + 1) + " leaves the sea";
        return;
      }
      for (int c = column - 1; c <= column + 1; ++c) {
        for (int r = row - 1; r <= row + 1; ++r) {
          const int other = owner[static_cast<std::size_t>(c)][static_cast<std::size_t>(r)];
          if (other != 0 && other != static_cast<int>(i) + 1) {
            fault = "ship " + std::to_string(i + 1) + " touches ship " + std::to_string(other);
          }
        }
      }
      owner[static_cast<std::size_t>(column)][static_cast<std::size_t>(row)] =
          static_cast<int>(i) + 1;
    });
    if (fault) return fault;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> fleet_fault(const FleetRegister& fleet) {
  std::array<std::array<int, kSeaSize + 2>, kSeaSize + 2> owner{};
  return lay_fleet(fleet, owner);
}

KeptGame keep_game(const BoardState& state, const Grid& start_marks, int level,
                   std::int64_t elapsed_ms, int hints_used, const std::string& trace) {
  KeptGame game;
  game.level = level;
  game.fleet = state.fleet_register;
  game.start_marks = start_marks;
  game.marks = state.mark_grid;
  game.elapsed_ms = elapsed_ms;
  game.hints_used = hints_used;
  game.trace = trace;
  return game;
}

BoardState board_of(const KeptGame& game) {
  BoardState state;
  state.fleet_register = game.fleet;
  state.solution_grid.fill(kWater);
  for (const ShipRecord& ship : ships_in_register_order(game.fleet)) {
    const auto code = static_cast<std::uint8_t>(ship_length(ship.kind));
    for_each_ship_square(ship, [&](int column, int row) {
      if (inside_sea(column, row)) state.solution_grid(column, row) = code;
    });
  }
  state.open_grid.fill(kOpen);
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (game.start_marks(column, row) == kMarkShip) state.open_grid(column, row) = kLocked;
    }
  }
  state.mark_grid = game.marks;
  state.game_started = true;
  state.game_over = false;
  return state;
}

std::optional<std::string> kept_game_fault(const KeptGame& game) {
  if (game.level < 1 || game.level > 3) return "no such level";
  if (game.elapsed_ms < 0 || game.elapsed_ms > kClockLimitMs) return "clock out of range";
  if (game.hints_used < 0 || game.hints_used > kHintsLimit) return "hints out of range";
  if (!read_carrier_trace(game.trace)) return "trace not as New writes it";

  std::array<std::array<int, kSeaSize + 2>, kSeaSize + 2> owner{};
  if (auto fault = lay_fleet(game.fleet, owner)) return fault;
  const BoardState state = board_of(game);

  // The given ships: whole ships of the register, as many of each kind as the level gives.
  std::array<int, 4> given{};
  std::vector<ShipRecord> given_ships;
  for (const ShipRecord& ship : ships_in_register_order(game.fleet)) {
    int shown = 0;
    for_each_ship_square(ship, [&](int c, int r) { shown += game.start_marks(c, r) == kMarkShip; });
    if (shown == 0) continue;
    if (shown != ship_length(ship.kind)) return "a given ship is shown in part";
    ++given[static_cast<std::size_t>(ship.kind)];
    given_ships.push_back(ship);
  }
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (game.start_marks(column, row) == kMarkShip &&
          state.solution_grid(column, row) == kWater) {
        return "a given ship square holds no ship";
      }
    }
  }
  if (given != ships_given_at_level(game.level)) return "not the given ships of its level";

  // New's water (starting_marks), and more water on the hidden fleet's water only: the
  // squares New reveals when its draws keep having more than one answer.
  const Grid new_marks = starting_marks(state.solution_grid, given_ships);
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      const std::uint8_t start = game.start_marks(column, row);
      const bool ship = is_ship_code(state.solution_grid(column, row));
      if (start == kMarkWater && ship) return "New's water on a ship";
      if (new_marks(column, row) == kMarkWater && start != kMarkWater) {
        return "New's water is missing";
      }
    }
  }

  // The moves: New's marks stay (a given ship is locked, water cannot be taken back), a
  // water mark on a ship ends the game lost, and a won game is over.
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      const std::uint8_t start = game.start_marks(column, row);
      const std::uint8_t now = game.marks(column, row);
      if (start > kMarkShip || now > kMarkShip) return "no such mark";
      if (start != kMarkBlank && now != start) return "a mark New made is gone";
      if (now == kMarkWater && is_ship_code(state.solution_grid(column, row))) {
        return "water marked on a ship: that game was lost";
      }
    }
  }
  if (board_won(state)) return "that game was won";
  if (auto fault = move_list_fault(game.moves, game.start_marks, game.marks, state)) return fault;

  // Last, as it is the dearest: what New showed has one answer that reasoning finds.
  BoardState shown = state;
  shown.mark_grid = game.start_marks;
  const ShownPuzzle puzzle = shown_puzzle(shown);
  if (count_layouts(puzzle, 2) != 1) return "the puzzle has more than one answer";
  if (!reasoning_finishes(puzzle)) return "the puzzle cannot be reasoned out";
  return std::nullopt;
}

}  // namespace korvelix
