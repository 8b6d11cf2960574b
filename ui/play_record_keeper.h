// The main window's side of the record of play in the single solution mode: it loads and
// saves the play record file (play_record_file.h) in the settings folder, tells the record
// (play_record.h) what happens with the time of a steady clock, shows the clock in the menu
// bar's right corner, the lines under the congratulation and the statistics window. The
// window calls it where it already learns of each event (New, a move, Hint, activation,
// the language, close); the counting is all in the core.
//
// With the mode off it shows nothing, reads nothing and writes nothing: no corner widget
// on the menu bar, no file in the folder. A game left by turning the mode off is counted
// and saved at once, as any game left.
//
// Each save adds this window's unsaved changes to the file as another copy of the program
// may have left it (play_record_file.h), and the figures shown become the file's. A save
// that fails keeps the changes for the next one and says so, in the window's language,
// once until a save succeeds again.
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "daily_puzzle.h"
#include "play_record.h"
#include "play_record_text.h"

class QLabel;
class QMenuBar;
class QWidget;

namespace korvelix {

class BevelPanel;
class TFormStatistics;

class PlayRecordKeeper : public QObject {
  Q_OBJECT

 public:
  // `folder` is the settings folder. `menu_bar` gets the clock in its right corner while
  // the mode is on. `report` shows a refused file's reason, or a failed save's (titled
  // "Korvelix").
  PlayRecordKeeper(QWidget& window, QMenuBar& menu_bar, std::filesystem::path folder,
                   std::function<void(const QString& text)> report);
  ~PlayRecordKeeper() override;

  // Milliseconds of a monotonic clock; a steady clock unless a test puts its own.
  void set_time_source(std::function<std::int64_t()> now) { now_ = std::move(now); }
  std::int64_t now_ms() const { return now_(); }

  // The mode's check changed (or was read from the settings): the clock shows or goes, and
  // the file is read the first time the mode is on.
  void set_mode(bool on, bool english);
  bool mode_on() const { return mode_on_; }
  void set_language(bool english);

  // New has run: `state` as New left it. Counts the game left, if any; follows the new one
  // when the mode is on.
  void new_game(const BoardState& state, int level, const std::string& trace);
  // After a move: `marks_before` is mark_grid before it. Returns how a win went.
  std::optional<WinReport> move_played(const Grid& marks_before, const BoardState& after);
  // A hint shown on the board with these marks.
  void hint_given(const Grid& marks);
  // The game just won was the daily puzzle of `date`: counted and saved at once.
  void daily_won(int level, const CalendarDate& date);
  // The local date the statistics window counts runs of days to; the clock's by default.
  void set_today(std::function<CalendarDate()> today) { today_ = std::move(today); }
  // Undo and redo in the game followed (play_record.h).
  std::optional<Move> undo(BoardState& state, BoardPainter& painter) {
    return record_.undo(state, painter);
  }
  std::optional<Move> redo(BoardState& state, BoardPainter& painter) {
    return record_.redo(state, painter);
  }
  bool can_undo(const BoardState& state) const { return record_.can_undo(state); }
  bool can_redo(const BoardState& state) const { return record_.can_redo(state); }
  // Active and not minimised.
  void set_window_active(bool active);

  // The game kept at the last close, once, when the mode is on: the window puts it on the
  // board and calls restored().
  std::optional<KeptGame> take_kept_game();
  void restored(const KeptGame& game);

  // Closing, a signal or the end of the session: keeps the game under way, if any, and the
  // statistics, when something changed. Writes nothing otherwise. A failure is not shown
  // here, so that nothing waits on the player before every file is saved: the window
  // shows it with report_failure once it has saved the rest.
  void keep(const BoardState& state);
  // Shows the failure of the last save, if it has not been shown.
  void report_failure();

  // The lines under the congratulation, placed right below `panel` with its look, made at
  // the first win in the mode (so the window has nothing more before it); shown by
  // show_win_details, hidden with the panel.
  void make_win_details(BevelPanel& panel);
  void show_win_details(const WinReport& report);
  void hide_win_details();
  QWidget* win_details() const;

  // Opens the statistics window, or brings it to the front.
  void show_statistics();
  TFormStatistics* statistics_window() const { return statistics_window_; }

  QLabel* clock_label() const { return clock_label_; }
  // The single-shot timer that redraws the clock at the game's next whole second; a test
  // fires it itself instead of waiting for it.
  QTimer& clock_tick() { return tick_; }
  // What the clock says to a screen reader: "Game time, 2 minutes 5 seconds".
  QString clock_spoken_now() const;

  const PlayRecord& record() const { return record_; }

 private:
  void load_once();
  // Adds the unsaved changes and `game` (the game under way to keep, if any) to the file.
  void save(std::optional<KeptGame> game = std::nullopt);
  void build_win_details();
  void update_clock();
  void fit_clock();

  QWidget& window_;
  QMenuBar& menu_bar_;
  std::filesystem::path folder_;
  std::function<void(const QString&)> report_;
  std::function<std::int64_t()> now_;
  PlayRecord record_;
  std::optional<KeptGame> kept_;
  // The game in the file this window answers for: the one it took at start or last kept.
  std::optional<KeptGame> ours_;
  // A failed save's message not shown yet, and whether one was shown since the last save
  // that succeeded.
  std::optional<QString> failure_;
  bool failure_shown_ = false;
  bool loaded_ = false;
  bool mode_on_ = false;
  bool english_ = false;
  bool window_active_ = true;
  QLabel* clock_label_ = nullptr;
  QTimer tick_;
  BevelPanel* win_panel_ = nullptr;
  BevelPanel* details_panel_ = nullptr;
  QLabel* details_label_ = nullptr;
  TFormStatistics* statistics_window_ = nullptr;
  std::function<CalendarDate()> today_;
  std::optional<WinReport> last_win_;
};

}  // namespace korvelix
