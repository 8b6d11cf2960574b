// TFormStatistics: the small window of the statistics of the single solution mode. One
// column per level, one row per figure (play_record_texts.h), a reset that asks first, and
// Close. It shows what the main window's record holds and changes nothing itself: the
// reset goes back to the main window, which clears, saves and shows the figures again.
#pragma once

#include <QDialog>
#include <functional>

#include "daily_puzzle.h"
#include "play_statistics.h"

class QPushButton;
class QTableWidget;

namespace korvelix {

class TFormStatistics : public QDialog {
  Q_OBJECT

 public:
  // `reset` clears the statistics once the player has said yes; the window is owned by
  // `main_window` and stays above it.
  TFormStatistics(QWidget* main_window, std::function<void()> reset);

  QTableWidget* GridStatistics = nullptr;
  QPushButton* BitBtnReset = nullptr;
  QPushButton* BitBtnClose = nullptr;

  // Fills the table from `statistics` in the language given, captions included.
  void show_statistics(const PlayStatistics& statistics, bool english);

  // Asks whether to reset; the standard yes/no question unless a test puts its own answer.
  void set_question(std::function<bool(const QString& question)> ask) { ask_ = std::move(ask); }
  // The local date, for the run of days still going; the clock's unless a test puts its own.
  void set_today(std::function<CalendarDate()> today) { today_ = std::move(today); }

  void BitBtnResetClick();

 private:
  // The table's fixed size: every row and column whole, with nothing to scroll.
  void fit_table_to_contents();

  std::function<void()> reset_;
  std::function<bool(const QString&)> ask_;
  std::function<CalendarDate()> today_;
  bool english_ = false;
};

}  // namespace korvelix
