// The ships a player still has to find, read from the marks alone: a straight run of ship
// marks closed at both ends by water marks or the sea's edge is a found ship of its length
// (a single square needs all four sides closed, or it may still be the end of a longer
// ship). Ships never touch, so a run closed at its ends is whole whatever lies beside it.
// What is not closed yet, bent or longer than any ship counts as nothing found. The fleet
// is one aircraft carrier of 4 squares, two destroyers of 3, three frigates of 2 and four
// submarines of 1; the ships given at the start are marks like the others.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "board_state.h"

namespace korvelix {

// How many ships of each length (index 1..4; index 0 unused) are still to find.
struct FleetLeft {
  std::array<int, 5> by_length{};
  bool operator==(const FleetLeft&) const = default;
};

// The ships of each length in a whole fleet.
inline constexpr std::array<int, 5> kFleetByLength{0, 4, 3, 2, 1};

// The fleet less the found ships of `marks` (mark_grid values), never below none.
FleetLeft fleet_left(const Grid& marks);

// A found ship: its top or left square, its length, and whether it lies across.
struct FoundShip {
  int column = 0;
  int row = 0;
  int length = 0;
  bool across = false;
  bool operator==(const FoundShip&) const = default;
};

// The found ship that square (column, row) belongs to, counted as fleet_left counts it, or
// nothing when the square's marks are no whole ship.
std::optional<FoundShip> found_ship_on(const Grid& marks, int column, int row);

// What a screen reader says, largest ships first: "Encore à trouver, 1 porte-avions de 4
// cases, 2 frégates de 2 cases" / "Still to find, 1 aircraft carrier of 4 squares, 2
// frigates of 2 squares", or that every ship is found. UTF-8, no colon or semicolon.
std::string fleet_left_text(const FleetLeft& left, bool english);

}  // namespace korvelix
