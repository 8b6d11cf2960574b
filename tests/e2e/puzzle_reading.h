// Reading the puzzle off the screen: the twenty clue digits, the given ships drawn as
// pictures and the squares shown as water, enough for the solver to find the fleet.
//
// The digits are read by comparing each header square with the digits 0 to 9 drawn here
// the way the board draws its clues (same face, size, colours and place); this program
// and the one under test run on the same machine with the same fonts.
#pragma once

#include <QImage>
#include <optional>
#include <string>

#include "solver.h"

namespace korvelix::e2e {

// The clue shown in header square (column, row), or nothing when no digit matches.
std::optional<int> read_clue(const QImage& board, int column, int row);

// The shown puzzle, or nothing (with the reason in `why`) when a clue is unreadable, the
// clues do not add up to the fleet's twenty squares, or a drawn ship is not straight.
std::optional<ShownPuzzle> read_puzzle(const QImage& board, std::string& why);

}  // namespace korvelix::e2e
