// The exact solver: counts the fleet layouts that agree with what the player is shown
// (the twenty clues, the given ships, the squares marked water), stopping at a limit.
// A limit of 2 tells a puzzle with one solution from an ambiguous one; the puzzle
// analyser and the benchmarks use it, and a test can list the layouts it finds.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include "board_state.h"

namespace korvelix {

// The puzzle as the player sees it, with nothing of the hidden fleet.
struct ShownPuzzle {
  std::array<int, kSeaSize> column_clues{};  // column c at [c - 1]
  std::array<int, kSeaSize> row_clues{};     // row r at [r - 1]
  // Whole ships whose kind, first square and orientation are shown by their pictures.
  std::vector<ShipRecord> given_ships;
  // kMarkWater on every square shown as water, kMarkBlank elsewhere.
  Grid water;
};

// What the board shows once New has finished: the clues of solution_grid, the ships of
// the register whose first square is locked, and the squares whose mark is water.
ShownPuzzle shown_puzzle(const BoardState& state);

// A layout is given to the visitor as a solution grid would hold it: kWater, or the
// ship's length on each of its squares. Since ships never touch, the grid names every
// ship's squares, and two layouts that only swap two ships of one kind are the same grid.
using LayoutVisitor = std::function<void(const Grid& layout)>;

// The number of distinct layouts of the fleet (1 ship of 4, 2 of 3, 3 of 2, 4 of 1,
// straight, never touching, not even at a corner) with every clue exact, every given ship
// a ship of the layout and every water square empty; the search stops once limit layouts
// are found (limit >= 1), so the result is at most limit. visit, when set, sees each one.
int count_layouts(const ShownPuzzle& puzzle, int limit, const LayoutVisitor& visit = {});

// Checks one layout against the fleet's rules and what is shown, square by square and
// without the search: an independent judge of what count_layouts finds.
bool layout_agrees(const ShownPuzzle& puzzle, const Grid& layout);

}  // namespace korvelix
