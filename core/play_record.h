// The record of play in the single solution mode: the statistics, and the game the window
// follows from New to its end, with its clock and its hints. The window tells it what
// happens (New, a move, a hint, the window's activity, the mode going off) with the time
// now; it counts, and says how a won game went. What the window keeps at close comes from
// here too (game_to_keep), and a kept game starts here again (restore).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "board_state.h"
#include "game_clock.h"
#include "kept_game.h"
#include "move_list.h"
#include "play_statistics.h"

namespace korvelix {

// How a won game went, for the congratulation.
struct WinReport {
  std::int64_t seconds = 0;
  int hints_used = 0;
  // The level's best time, this win included.
  std::int64_t best_seconds = 0;
  // Faster than every earlier win of the level (or the level's first win).
  bool new_best = false;
};

class PlayRecord {
 public:
  explicit PlayRecord(PlayStatistics statistics = {}) : statistics_(std::move(statistics)) {}

  const PlayStatistics& statistics() const { return statistics_; }

  // New has built a puzzle in the mode; `state` is as New left it. The game under way, if
  // any, counts as left.
  void game_begun(const BoardState& state, int level, const std::string& trace);
  // A kept game is on the board again, its clock where it was, running from now while the
  // window is active.
  void restore(const KeptGame& game, std::int64_t now_ms);
  // New outside the mode, a level change's New, or the mode going off: the game under
  // way, if any, counts as played and not won, and no game is followed until the next
  // game_begun. Returns whether the statistics changed.
  bool leave_game();

  // After a move on the board: `marks_before` is mark_grid before it. A move that changed
  // no mark and lost nothing is no move; one that changed marks joins the moves. The first move
  // starts the game and its clock; a loss or a win ends them. Returns how a win went.
  std::optional<WinReport> move_played(const Grid& marks_before, const BoardState& after,
                                       std::int64_t now_ms);
  // A hint shown with the board's marks `marks`: it counts once for each position of the
  // game, so asking again with nothing changed, or after a trial's walk ends, costs nothing.
  void hint_given(const Grid& marks);
  // The game just won was the daily puzzle of `date` at `level`.
  void daily_won(int level, const CalendarDate& date);
  // Takes back the last move, or plays again the last move taken back, in the game followed
  // while it runs (move_list.h); nothing otherwise.
  std::optional<Move> undo(BoardState& state, BoardPainter& painter);
  std::optional<Move> redo(BoardState& state, BoardPainter& painter);
  bool can_undo(const BoardState& state) const;
  bool can_redo(const BoardState& state) const;
  const MoveList& moves() const { return moves_; }
  // The window became active, or inactive or minimised: the clock runs only while active.
  void set_window_active(bool active, std::int64_t now_ms);

  void reset_statistics();

  // A game in the mode that saw its first move and has not ended.
  bool game_under_way() const { return following_ && clock_.started() && !ended_; }
  // Whether the window follows a game of the mode at all (begun or restored).
  bool following() const { return following_; }
  const GameClock& clock() const { return clock_; }
  int hints_used() const { return hints_used_; }
  // The level and New's marks of the game followed (its puzzle, for the puzzle's code).
  int level() const { return level_; }
  const Grid& start_marks() const { return start_marks_; }

  // The game to keep when the window closes now: the game under way, or nothing.
  std::optional<KeptGame> game_to_keep(const BoardState& state, std::int64_t now_ms) const;

  // Whether the statistics, or whether a game is kept, changed since the last mark_saved.
  bool unsaved() const { return unsaved_; }
  // The statistics' changes since the last mark_saved, oldest first: what a save adds to
  // the file as it then is.
  const std::vector<StatisticsChange>& unsaved_changes() const { return unsaved_changes_; }
  // The file now holds the changes, and `in_file` is what it holds, other copies' games
  // included: the figures shown from now on.
  void mark_saved(PlayStatistics in_file);

 private:
  PlayStatistics statistics_;
  bool following_ = false;
  bool ended_ = false;
  int level_ = 1;
  int hints_used_ = 0;
  std::string trace_;
  Grid start_marks_;
  // The positions of this game a hint was counted for.
  std::vector<Grid> hinted_positions_;
  MoveList moves_;
  GameClock clock_;
  bool window_active_ = true;
  bool unsaved_ = false;
  std::vector<StatisticsChange> unsaved_changes_;

  void count(const StatisticsChange& change);
};

// Whether a move changed the game: a mark differs, or it ended the game lost.
bool move_changed_game(const Grid& marks_before, const BoardState& after);

}  // namespace korvelix
