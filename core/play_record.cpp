// Following one game of the single solution mode and counting its end.
#include "play_record.h"

#include <algorithm>

#include "moves.h"

namespace korvelix {

// Adds only the daily's own figures, with zero seconds and hints; the win itself is counted by
// move_played.
void PlayRecord::daily_won(int level, const CalendarDate& date) {
  count({StatisticsChange::Kind::daily_won, level, 0, 0, date_number(date)});
}

bool move_changed_game(const Grid& marks_before, const BoardState& after) {
  // The loss is tested apart from the marks, so a lost game counts as changed even if the grids
  // are equal.
  return after.game_over || !(after.mark_grid == marks_before);
}

void PlayRecord::game_begun(const BoardState& state, int level, const std::string& trace) {
  // Must come first: it counts the old game as left from the old level, clock and ended flag,
  // which the lines below overwrite.
  leave_game();
  following_ = true;
  ended_ = false;
  level_ = level;
  hints_used_ = 0;
  hinted_positions_.clear();
  trace_ = trace;
  start_marks_ = state.mark_grid;
  moves_.clear();
  // An unstarted clock keeps game_under_way false, so leaving a puzzle before its first move
  // counts nothing.
  clock_ = GameClock();
  // Time passes only while the window is active, whenever the first move comes.
  clock_.set_window_active(window_active_, 0);
}

void PlayRecord::restore(const KeptGame& game, std::int64_t now_ms) {
  leave_game();
  following_ = true;
  ended_ = false;
  level_ = game.level;
  hints_used_ = game.hints_used;
  hinted_positions_.clear();
  trace_ = game.trace;
  start_marks_ = game.start_marks;
  moves_ = game.moves;
  clock_ = GameClock::resumed(game.elapsed_ms);
  clock_.set_window_active(window_active_, now_ms);
}

bool PlayRecord::leave_game() {
  const bool abandoned = game_under_way();
  // Counted before following_ is cleared and while level_ still names the game being left.
  if (abandoned) count({StatisticsChange::Kind::left, level_});
  following_ = false;
  return abandoned;
}

std::optional<WinReport> PlayRecord::move_played(const Grid& marks_before, const BoardState& after,
                                                 std::int64_t now_ms) {
  if (!following_ || ended_ || !move_changed_game(marks_before, after)) return std::nullopt;
  // Recorded before the end checks, so the move that loses or wins is in the list too.
  moves_.record(marks_before, after.mark_grid);
  if (!clock_.started()) {
    // game_begun had no time to give and passed 0, so the activity is told again with the real
    // time before the clock starts.
    clock_.set_window_active(window_active_, now_ms);
    clock_.start(now_ms);
    // From now on there is a game to keep.
    unsaved_ = true;
  }
  if (after.game_over) {
    clock_.stop(now_ms);
    ended_ = true;
    count({StatisticsChange::Kind::lost, level_});
    return std::nullopt;
  }
  if (!board_won(after)) return std::nullopt;
  clock_.stop(now_ms);
  ended_ = true;
  WinReport report;
  report.seconds = clock_.elapsed_seconds(now_ms);
  report.hints_used = hints_used_;
  // Read before count adds this win, or the win would be compared with itself. With a best of 90,
  // a win in 80 is a new best and a win in 90 is not.
  const auto best_before = statistics_.at(level_).best_seconds();
  report.new_best = !best_before || report.seconds < *best_before;
  count({StatisticsChange::Kind::won, level_, report.seconds, hints_used_});
  report.best_seconds = statistics_.at(level_).best_seconds().value_or(report.seconds);
  return report;
}

void PlayRecord::hint_given(const Grid& marks) {
  // The cap keeps hints_used_ within what read_game accepts from the file.
  if (!following_ || ended_ || hints_used_ >= kHintsLimit) return;
  if (std::find(hinted_positions_.begin(), hinted_positions_.end(), marks) !=
      hinted_positions_.end()) {
    return;
  }
  hinted_positions_.push_back(marks);
  ++hints_used_;
}

bool PlayRecord::can_undo(const BoardState& state) const {
  return following_ && !ended_ && moves_.can_undo(state);
}

bool PlayRecord::can_redo(const BoardState& state) const {
  return following_ && !ended_ && moves_.can_redo(state);
}

std::optional<Move> PlayRecord::undo(BoardState& state, BoardPainter& painter) {
  if (!can_undo(state)) return std::nullopt;
  return moves_.undo(state, painter);
}

std::optional<Move> PlayRecord::redo(BoardState& state, BoardPainter& painter) {
  if (!can_redo(state)) return std::nullopt;
  return moves_.redo(state, painter);
}

void PlayRecord::set_window_active(bool active, std::int64_t now_ms) {
  // Remembered here as well as in the clock, because each new or restored game gets a fresh clock
  // that must be told.
  window_active_ = active;
  clock_.set_window_active(active, now_ms);
}

void PlayRecord::reset_statistics() {
  count({StatisticsChange::Kind::reset});
}

void PlayRecord::count(const StatisticsChange& change) {
  // Applied at once for the figures on show, and queued so that a save can replay the same change
  // onto the file's figures.
  statistics_.apply(change);
  unsaved_changes_.push_back(change);
  unsaved_ = true;
}

void PlayRecord::mark_saved(PlayStatistics in_file) {
  // Replaces the figures rather than adding to them: in_file already includes the queued changes,
  // which are therefore dropped.
  statistics_ = std::move(in_file);
  unsaved_changes_.clear();
  unsaved_ = false;
}

std::optional<KeptGame> PlayRecord::game_to_keep(const BoardState& state,
                                                 std::int64_t now_ms) const {
  if (!game_under_way()) return std::nullopt;
  KeptGame game =
      keep_game(state, start_marks_, level_, clock_.elapsed_ms(now_ms), hints_used_, trace_);
  // keep_game is not given the moves, so they are added afterwards.
  game.moves = moves_;
  return game;
}

}  // namespace korvelix
