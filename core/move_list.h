// The moves of a game in the single solution mode, kept so the player can take them back
// and play them again. A move is what one click, key or fill changed: the squares whose
// mark it changed, each with its mark before and after. Undo plays the marks before back
// onto the board state and redo the marks after; nothing else keeps a board, so the state
// stays the one record of what the board shows. A lost or won game is over for good: its
// moves are not taken back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board_painter.h"
#include "board_state.h"

namespace korvelix {

struct MarkChange {
  int column = 0;
  int row = 0;
  std::uint8_t before = kMarkBlank;
  std::uint8_t after = kMarkBlank;
  bool operator==(const MarkChange&) const = default;
};

// One move: the squares it changed, in column then row order; never empty.
using Move = std::vector<MarkChange>;

// The most moves a list keeps; the oldest go first. Far more than any game needs, and it
// bounds the kept game's file.
inline constexpr std::size_t kMovesKept = 4000;
// A fill around a carrier changes at most 14 squares, a line fill 9.
inline constexpr std::size_t kChangesPerMoveLimit = 20;

class MoveList {
 public:
  MoveList() = default;
  // A list read back: `moves` of which the first `done` are played, the rest can be redone.
  MoveList(std::vector<Move> moves, std::size_t done);

  // After a move: what changed from `before` to `after` (mark grids) is one move, unless
  // nothing changed. Drops the moves that could have been redone.
  void record(const Grid& before, const Grid& after);
  void clear();

  // Whether undo or redo would do something on `state`: a move to take back or to play
  // again, and the game neither lost nor won.
  bool can_undo(const BoardState& state) const;
  bool can_redo(const BoardState& state) const;

  // Takes back the last move played, or plays again the last move taken back: the marks
  // go onto the state and each changed square is painted. Returns the move, or nothing
  // when there was none (or the game is over).
  std::optional<Move> undo(BoardState& state, BoardPainter& painter);
  std::optional<Move> redo(BoardState& state, BoardPainter& painter);

  const std::vector<Move>& moves() const { return moves_; }
  std::size_t done() const { return done_; }
  bool operator==(const MoveList&) const = default;

 private:
  std::vector<Move> moves_;
  std::size_t done_ = 0;
};

// Why `list` cannot be the moves of a game that New left as `start` and that now shows
// `marks` on the fleet of `solution`, nothing when it can. Taken back from `marks`, the
// moves played lead to where the list begins (New's board, or a game kept before its moves
// were), and from there every move follows the one before. Each move changes one to
// kChangesPerMoveLimit squares once each, none a mark New made, none to or from water on a
// ship (that game was lost), and no board on the way is won (that game was over).
std::optional<std::string> move_list_fault(const MoveList& list, const Grid& start,
                                           const Grid& marks, const BoardState& solution);

}  // namespace korvelix
