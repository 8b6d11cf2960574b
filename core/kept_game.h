// A game of the single solution mode kept when the window closes under way, to be shown
// again at the next start: the puzzle (its fleet and what New showed), every mark, the
// clock and the hints used. And the judge of a kept game read back from a file: it must be
// a puzzle New could have made in the mode, at its level, played by moves and not ended.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "board_state.h"
#include "move_list.h"

namespace korvelix {

// More hints than any game can use (each one is a step on one of a hundred squares, and a
// game may be long); a kept game with more is not one this program wrote.
inline constexpr int kHintsLimit = 100000;

struct KeptGame {
  int level = 1;
  FleetRegister fleet;
  // mark_grid as New left it: the given ships' squares, the water it showed.
  Grid start_marks;
  // mark_grid now.
  Grid marks;
  std::int64_t elapsed_ms = 0;
  int hints_used = 0;
  // The carrier's trace of New, for the hidden trace label.
  std::string trace;
  // The moves that can be taken back and played again; none in a game kept before they
  // were kept.
  MoveList moves;

  bool operator==(const KeptGame&) const = default;
};

// The game in `state`, with New's marks `start_marks` and what the play record knows.
KeptGame keep_game(const BoardState& state, const Grid& start_marks, int level,
                   std::int64_t elapsed_ms, int hints_used, const std::string& trace);

// The board state of a kept game: the fleet's solution grid, the given ships locked, the
// marks, game_started set and game_over clear, as the moves left it.
BoardState board_of(const KeptGame& game);

// Why `fleet` is no fleet: a ship leaves the sea, has no orientation, or overlaps or touches
// another; nothing when it is one.
std::optional<std::string> fleet_fault(const FleetRegister& fleet);

// Why `game` is not a game under way that New in the single solution mode and the moves
// could have made, in plain words for a log; nothing when it is one. Checks the fleet
// (inside the sea, no two ships touching), the level's given ships and New's water, that
// what New showed has one answer that reasoning finds, that every mark New made is still
// there, that no square is marked water on a ship (that game was lost) and that the board
// is not won, and the clock, the hints, the trace and the moves (move_list_fault).
std::optional<std::string> kept_game_fault(const KeptGame& game);

}  // namespace korvelix
