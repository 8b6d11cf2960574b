// Loading, following, showing and saving the record of play for the main window.
#include "play_record_keeper.h"

#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenuBar>
#include <QVBoxLayout>
#include <utility>

#include "bevel_panel.h"
#include "clock_label.h"
#include "file_problem_texts.h"
#include "play_record_file.h"
#include "play_record_texts.h"
#include "unit_statistics.h"

namespace korvelix {
namespace {

// Turns a save's error detail, which holds raw bytes, into text the way file names are decoded, so
// accented letters in a path come out right.
QString from_system(const std::string& text) {
  return QFile::decodeName(QByteArray::fromStdString(text));
}

}  // namespace

PlayRecordKeeper::PlayRecordKeeper(QWidget& window, QMenuBar& menu_bar,
                                   std::filesystem::path folder,
                                   std::function<void(const QString&)> report)
    : QObject(&window),
      window_(window),
      menu_bar_(menu_bar),
      folder_(std::move(folder)),
      report_(std::move(report)) {
  // Times handed to the record are milliseconds since this timer started, not the time of day, so
  // setting the system's clock does not change a game's time. The lambda shares ownership of the
  // timer, which lives as long as now_ or a copy of it does.
  auto steady = std::make_shared<QElapsedTimer>();
  steady->start();
  now_ = [steady] { return steady->elapsed(); };

  auto* clock = new ClockLabel(&menu_bar_);
  clock->setObjectName(QStringLiteral("LabelClock"));
  clock->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
  clock->setContentsMargins(8, 0, 8, 0);
  // The time is worked out when it is asked for, so it does not depend on the last tick's text.
  clock->set_spoken([this] { return clock_spoken_now(); });
  clock->hide();
  clock_label_ = clock;
  // The label redraws at each whole second of the game's time.
  tick_.setSingleShot(true);
  connect(&tick_, &QTimer::timeout, this, &PlayRecordKeeper::update_clock);
}

PlayRecordKeeper::~PlayRecordKeeper() = default;

// The language is stored before the early return and before load_once, whose messages use it. A
// call that leaves the mode unchanged redraws nothing; set_language does that.
void PlayRecordKeeper::set_mode(bool on, bool english) {
  english_ = english;
  if (on == mode_on_) return;
  mode_on_ = on;
  if (on) {
    load_once();
    fit_clock();
    clock_label_->show();
    update_clock();
  } else {
    // The menu bar as it is without the mode: no corner widget at all.
    menu_bar_.setCornerWidget(nullptr, Qt::TopRightCorner);
    // The bar lets go of its corner widget without deleting it, so the label is hidden here and
    // fit_clock can put the same one back.
    clock_label_->hide();
    // update_clock returns at once while the mode is off, so it would not stop the timer itself.
    tick_.stop();
    if (statistics_window_ != nullptr) statistics_window_->hide();
  }
}

// Only texts on show are redone. A hidden details panel or statistics window gets its text in the
// current language when it is next shown.
void PlayRecordKeeper::set_language(bool english) {
  english_ = english;
  if (mode_on_) fit_clock();
  update_clock();
  if (details_panel_ != nullptr && details_panel_->isVisible() && last_win_) {
    details_label_->setText(win_details_text(*last_win_, english_));
  }
  if (statistics_window_ != nullptr && statistics_window_->isVisible()) {
    statistics_window_->show_statistics(record_.statistics(), english_);
  }
}

// Runs on the first switch to the mode, and the flag is set before the reading, so a failed load
// is not tried again.
void PlayRecordKeeper::load_once() {
  if (loaded_) return;
  loaded_ = true;
  PlayRecordLoad load = load_play_record(folder_);
  if (load.problem && load.unreadable) {
    report_(record_unread_text(*load.problem, english_));
    // Saves fail while it stays so; this says it once.
    failure_shown_ = true;
  } else if (load.problem) {
    report_(record_refused_text(*load.problem, english_));
  }
  if (load.game_refused) {
    report_(kept_game_refused_text(
        {.fault = FileFault::kept_game_broken, .file = (folder_ / play_record_file_name).string()},
        english_));
  }
  // Read before the mode's first game is begun, so nothing followed is lost here.
  record_ = PlayRecord(load.contents.statistics);
  // The new record replaces one that may already have been told of the window's activity, so the
  // remembered state is passed on again.
  record_.set_window_active(window_active_, now_ms());
  kept_ = std::move(load.contents.game);
  // The refused game goes from the file now, the statistics stay.
  if (load.game_refused) {
    save();
    report_failure();
  }
}

// A failure is only stored in failure_; report_failure shows it, so a caller chooses whether a
// message may appear. A refused file is reported at once. After a success ours_ holds the game
// just written, or none, and goes along with the next update.
void PlayRecordKeeper::save(std::optional<KeptGame> game) {
  RecordChanges changes;
  changes.statistics = record_.unsaved_changes();
  changes.game = std::move(game);
  changes.ours = ours_;
  PlayRecordUpdate update = update_play_record(folder_, changes);
  if (update.refused_problem) report_(record_refused_text(*update.refused_problem, english_));
  if (update.result.outcome == SaveOutcome::saved) {
    record_.mark_saved(std::move(update.contents.statistics));
    ours_ = std::move(changes.game);
    failure_.reset();
    failure_shown_ = false;
    return;
  }
  // Once a failure has been told, further ones stay silent until a save succeeds and clears the
  // flag.
  if (failure_shown_) return;
  // A file that could not be read is said as at start; another failure by the system's
  // account of the step that failed.
  failure_ = text_in(kRecordSaveError, english_) + QStringLiteral("\n\n") +
             (update.unread ? record_unread_text(*update.unread, english_)
                            : from_system(update.result.detail));
}

void PlayRecordKeeper::report_failure() {
  // The flag is set and failure_ emptied before report_ runs, so a save or a second call made
  // while the message is up does not repeat it.
  if (!failure_) return;
  failure_shown_ = true;
  report_(*std::exchange(failure_, std::nullopt));
}

void PlayRecordKeeper::new_game(const BoardState& state, int level, const std::string& trace) {
  hide_win_details();
  if (mode_on_) {
    record_.game_begun(state, level, trace);
  } else {
    record_.leave_game();
  }
  if (record_.unsaved()) {
    save();
    report_failure();
  }
  update_clock();
}

std::optional<WinReport> PlayRecordKeeper::move_played(const Grid& marks_before,
                                                       const BoardState& after) {
  // Read before the move: only the change from running to stopped is the end of a game, so a move
  // on a game already over saves nothing here.
  const bool stopped_before = record_.clock().stopped();
  std::optional<WinReport> won = record_.move_played(marks_before, after, now_ms());
  // A game that ends is saved at once, so a crash later loses nothing of it.
  if (!stopped_before && record_.clock().stopped()) {
    save();
    report_failure();
  }
  update_clock();
  return won;
}

void PlayRecordKeeper::hint_given(const Grid& marks) {
  record_.hint_given(marks);
}

void PlayRecordKeeper::set_window_active(bool active) {
  window_active_ = active;
  record_.set_window_active(active, now_ms());
  update_clock();
}

std::optional<KeptGame> PlayRecordKeeper::take_kept_game() {
  if (!mode_on_) return std::nullopt;
  std::optional<KeptGame> game = std::move(kept_);
  // A moved-from optional still holds a value, so without this reset a second call would hand out
  // a hollow game.
  kept_.reset();
  if (game) ours_ = game;
  return game;
}

void PlayRecordKeeper::restored(const KeptGame& game) {
  record_.restore(game, now_ms());
  update_clock();
}

// With no game to keep and no unsaved statistics the file is left untouched. A failed save shows
// no message from here.
void PlayRecordKeeper::keep(const BoardState& state) {
  const std::optional<KeptGame> game = record_.game_to_keep(state, now_ms());
  if (!game && !record_.unsaved()) return;
  save(game);
}

void PlayRecordKeeper::make_win_details(BevelPanel& panel) {
  win_panel_ = &panel;
}

void PlayRecordKeeper::build_win_details() {
  BevelPanel& panel = *win_panel_;
  details_panel_ = new BevelPanel(panel.parentWidget());
  details_panel_->setObjectName(QStringLiteral("PanelDetails"));
  details_panel_->set_bevels(BevelPanel::Bevel::raised, BevelPanel::Bevel::lowered, 3);
  details_panel_->set_color(panel.color());
  // Directly under the win panel and as wide, in the same parent's coordinates: a panel at y 100
  // and 50 high puts this one at y 150. The place is taken once, at the first win shown.
  details_panel_->setGeometry(panel.x(), panel.y() + panel.height(), panel.width(), 72);
  details_label_ = new QLabel(details_panel_);
  details_label_->setObjectName(QStringLiteral("LabelDetails"));
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(13);
  font.setBold(true);
  details_label_->setFont(font);
  details_label_->setGeometry(details_panel_->rect().adjusted(10, 5, -8, -5));
  details_label_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  details_panel_->hide();
}

void PlayRecordKeeper::show_win_details(const WinReport& report) {
  // Kept even when there is no panel, and read by set_language to redo the text.
  last_win_ = report;
  if (win_panel_ == nullptr) return;
  if (details_panel_ == nullptr) build_win_details();
  details_label_->setText(win_details_text(report, english_));
  details_panel_->raise();
  details_panel_->show();
}

void PlayRecordKeeper::hide_win_details() {
  if (details_panel_ != nullptr) details_panel_->hide();
}

QWidget* PlayRecordKeeper::win_details() const {
  return details_panel_;
}

void PlayRecordKeeper::daily_won(int level, const CalendarDate& date) {
  record_.daily_won(level, date);
  save();
  if (statistics_window_ != nullptr && statistics_window_->isVisible()) {
    statistics_window_->show_statistics(record_.statistics(), english_);
  }
}

void PlayRecordKeeper::show_statistics() {
  if (!mode_on_) return;
  if (statistics_window_ == nullptr) {
    statistics_window_ = new TFormStatistics(&window_, [this] {
      record_.reset_statistics();
      save();
      report_failure();
      statistics_window_->show_statistics(record_.statistics(), english_);
    });
  }
  if (today_) statistics_window_->set_today(today_);
  statistics_window_->show_statistics(record_.statistics(), english_);
  // Showing a window that is already visible would not bring it forward, so it is raised and
  // activated instead.
  if (statistics_window_->isVisible()) {
    statistics_window_->raise();
    statistics_window_->activateWindow();
  } else {
    statistics_window_->show();
  }
}

QString PlayRecordKeeper::clock_spoken_now() const {
  return clock_spoken(record_.clock().elapsed_seconds(now_ms()), english_);
}

void PlayRecordKeeper::fit_clock() {
  // The label takes the width of the longest time it writes in the language; the bar places
  // its corner widget by that width (ClockLabel::sizeHint) when it is set or shown.
  const int widest = clock_label_->fontMetrics().horizontalAdvance(
      duration_text(99 * 3600 + 59 * 60 + 59, english_));
  const QMargins margins = clock_label_->contentsMargins();
  // The fixed width keeps the label from changing size as the digits do. A widest text of 60
  // pixels with margins of 8 on both sides gives 60 + 8 + 8 + 2 = 78.
  clock_label_->setFixedWidth(widest + margins.left() + margins.right() + 2);
  menu_bar_.setCornerWidget(clock_label_, Qt::TopRightCorner);
  // Setting it reparents it, which hides it; showing it lays the bar out again.
  clock_label_->show();
}

void PlayRecordKeeper::update_clock() {
  if (!mode_on_) return;
  const std::int64_t ms = record_.clock().elapsed_ms(now_ms());
  clock_label_->setText(duration_text(ms / 1000, english_));
  if (record_.clock().running()) {
    // Waits just until the next whole second: at 12345 ms the label shows 12 seconds and the timer
    // gets 655 ms; at exactly 12000 it gets 1000, never 0. Starting a running timer restarts it,
    // so extra calls add no ticks.
    tick_.start(static_cast<int>(1000 - ms % 1000));
  } else {
    tick_.stop();
  }
}

}  // namespace korvelix
