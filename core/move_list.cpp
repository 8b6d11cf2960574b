// Recording, taking back and playing again the moves of a game; see move_list.h.
#include "move_list.h"

#include <algorithm>

#include "moves.h"

namespace korvelix {
namespace {

void paint_mark(BoardPainter& painter, std::uint8_t mark, int column, int row) {
  switch (mark) {
    case kMarkWater:
      painter.draw_water(column, row);
      break;
    case kMarkShip:
      painter.draw_ship_mark(column, row);
      break;
    default:
      painter.draw_blank(column, row);
      break;
  }
}

bool game_ended(const BoardState& state) {
  return state.game_over || board_won(state);
}

}  // namespace

// Capping done at the list's size keeps the rule the other methods index by, that done_ is never
// past the end. The size is read from moves_, which is filled first because it is declared first;
// the parameter has been moved from by then.
MoveList::MoveList(std::vector<Move> moves, std::size_t done)
    : moves_(std::move(moves)), done_(std::min(done, moves_.size())) {}

void MoveList::record(const Grid& before, const Grid& after) {
  Move move;
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (before(column, row) != after(column, row)) {
        move.push_back({column, row, before(column, row), after(column, row)});
      }
    }
  }
  // Returning before the resize means that a click which changed nothing leaves the moves that can
  // be redone in place.
  if (move.empty()) return;
  // Moves from done_ on had been taken back, and a new move replaces them: with 5 moves and 3
  // played, recording leaves 4, all played.
  moves_.resize(done_);
  moves_.push_back(std::move(move));
  // One move goes in per call, so dropping one is enough to hold a list at the limit. done_ is set
  // afterwards, so it counts the list as it then stands.
  if (moves_.size() > kMovesKept) moves_.erase(moves_.begin());
  done_ = moves_.size();
}

void MoveList::clear() {
  moves_.clear();
  done_ = 0;
}

bool MoveList::can_undo(const BoardState& state) const {
  return done_ > 0 && !game_ended(state);
}

bool MoveList::can_redo(const BoardState& state) const {
  return done_ < moves_.size() && !game_ended(state);
}

std::optional<Move> MoveList::undo(BoardState& state, BoardPainter& painter) {
  if (!can_undo(state)) return std::nullopt;
  // done_ counts the moves played and is also the index of the next to redo. With 3 played, undo
  // takes index 2 and leaves done_ at 2, where redo would find the same move.
  const Move& move = moves_[--done_];
  for (const MarkChange& change : move) {
    // The mark is overwritten without checking that it equals the change's after, so the state
    // must be the board these moves led to.
    state.mark_grid(change.column, change.row) = change.before;
    paint_mark(painter, change.before, change.column, change.row);
  }
  return move;
}

std::optional<Move> MoveList::redo(BoardState& state, BoardPainter& painter) {
  if (!can_redo(state)) return std::nullopt;
  const Move& move = moves_[done_++];
  for (const MarkChange& change : move) {
    state.mark_grid(change.column, change.row) = change.after;
    paint_mark(painter, change.after, change.column, change.row);
  }
  return move;
}

// Each move is first checked by itself, then the list is replayed on a copy of the board. The
// order matters: the replay indexes the grid with squares the first pass has found inside the sea.
std::optional<std::string> move_list_fault(const MoveList& list, const Grid& start,
                                           const Grid& marks, const BoardState& solution) {
  const std::vector<Move>& moves = list.moves();
  if (moves.size() > kMovesKept) return "more moves than are kept";
  if (list.done() > moves.size()) return "more moves played than kept";
  for (std::size_t i = 0; i < moves.size(); ++i) {
    const std::string which = "move " + std::to_string(i + 1);
    if (moves[i].empty() || moves[i].size() > kChangesPerMoveLimit) {
      return which + " has no right size";
    }
    Grid touched;
    for (const MarkChange& change : moves[i]) {
      // This comes before the grid lookups below, which need a column and row within the sea.
      if (!inside_sea(change.column, change.row)) return which + " leaves the sea";
      if (change.before > kMarkShip || change.after > kMarkShip || change.before == change.after) {
        return which + " changes no mark";
      }
      // The grid is new for each move, so a square may change again in a later move but not twice
      // in one.
      if (touched(change.column, change.row) != 0) return which + " changes a square twice";
      touched(change.column, change.row) = 1;
      if (start(change.column, change.row) != kMarkBlank) return which + " changes a mark of New";
      const bool ship = is_ship_code(solution.solution_grid(change.column, change.row));
      if (ship && (change.before == kMarkWater || change.after == kMarkWater)) {
        return which + " puts water on a ship";
      }
    }
  }
  // Back from the marks now to where the list begins (New's board, or the board of a game
  // kept before moves were kept), then forward through every move.
  BoardState board = solution;
  board.game_over = false;
  board.mark_grid = marks;
  // Only played moves are taken back, last first: with done at 3 the indexes run 2, 1, 0. Each
  // square must show the move's after before its before is put back.
  for (std::size_t i = list.done(); i-- > 0;) {
    for (const MarkChange& change : moves[i]) {
      if (board.mark_grid(change.column, change.row) != change.after) {
        return "move " + std::to_string(i + 1) + " does not lead to the one after";
      }
      board.mark_grid(change.column, change.row) = change.before;
    }
  }
  if (board_won(board)) return "the moves begin on a won board";
  // The forward pass runs past done to the end of the list, so the moves waiting to be redone are
  // checked too, each against the board the one before leaves.
  for (std::size_t i = 0; i < moves.size(); ++i) {
    for (const MarkChange& change : moves[i]) {
      if (board.mark_grid(change.column, change.row) != change.before) {
        return "move " + std::to_string(i + 1) + " does not follow the one before";
      }
      board.mark_grid(change.column, change.row) = change.after;
    }
    // The win is tested once the whole move is on the board, and a move still to be redone may not
    // win either.
    if (board_won(board)) return "move " + std::to_string(i + 1) + " wins the game";
  }
  return std::nullopt;
}

}  // namespace korvelix
