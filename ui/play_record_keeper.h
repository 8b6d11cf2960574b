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
#pragma once

#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>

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
  // the mode is on. `report` shows a refused file's reason (titled "Korvelix").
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
  void hint_given();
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
  // statistics, when something changed. Writes nothing otherwise.
  void keep(const BoardState& state);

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
  // What the clock says to a screen reader: "Game time, 2 minutes 5 seconds".
  QString clock_spoken_now() const;

  const PlayRecord& record() const { return record_; }

 private:
  void load_once();
  void save();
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
  std::optional<WinReport> last_win_;
};

}  // namespace korvelix
