// The main window's events and handlers: showing, painting, closing and keys; New and the
// moves; Hint and its balloon; the sounds and the win panel; the level, language, Info and
// help commands. Its look, its controls and menu, its text table, its settings file and its
// record of play have files of their own (main_window_*).
#include "unit_main.h"

#include <QAction>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMoveEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <algorithm>
#include <utility>

#include "bevel_panel.h"
#include "bilingual.h"
#include "board_accessible.h"
#include "board_grid.h"
#include "board_painting.h"
#include "fleet_left.h"
#include "hint_balloon.h"
#include "hint_marks.h"
#include "hint_texts.h"
#include "main_window_look.h"
#include "main_window_texts.h"
#include "new_game.h"
#include "play_record_keeper.h"
#include "play_record_texts.h"
#include "qt_texts.h"
#include "spoken_texts.h"
#include "window_centring.h"

namespace korvelix {

void TForm1::set_info_window(QWidget* info_window) {
  info_window_ = info_window;
}

void TForm1::set_info_window_maker(std::function<QWidget*()> make) {
  make_info_window_ = std::move(make);
}

QWidget* TForm1::info_window() {
  if (info_window_ == nullptr && make_info_window_) info_window_ = make_info_window_();
  return info_window_;
}

int TForm1::level() const {
  if (MenuFacile->isChecked()) return 1;
  if (MenuDifficile->isChecked()) return 2;
  return 3;
}

bool TForm1::english() const {
  return MenuEnglish->isChecked();
}

bool TForm1::single_solution() const {
  return MenuSolutionUnique->isChecked();
}

// ---- Window events. ----

void TForm1::FormCreate() {
  // Qt paints every widget through a back buffer already; there is no double buffering to
  // switch on.
  // Before the first show the window manager has not framed the window yet, so the outer
  // size known here is the client area with the menu bar; the centring is done again when
  // the frame is known (centre_when_framed).
  centre_on_screen();
  if (location_.settings_file_exists) read_settings();
}

void TForm1::centre_on_screen() {
  // Centred on the whole screen by the window's outer size, halves to even, no clamping.
  // move() places the frame's top left corner.
  const QRect screen_area = screen()->geometry();
  centred_size_ = frameGeometry().size();
  move(screen_area.left() + centred_offset(screen_area.width(), centred_size_.width()),
       screen_area.top() + centred_offset(screen_area.height(), centred_size_.height()));
}

void TForm1::centre_when_framed() {
  if (!awaiting_frame_ || frameGeometry().size() == centred_size_) return;
  awaiting_frame_ = false;
  centre_on_screen();
}

void TForm1::FormShow() {
  if (state_.game_started) return;
  // A level read from the settings file has already built a game while the window was
  // made; that game is never seen, the timer's game replaces it.
  StringGridGame->clear_surface();
  StringGridGame->setFocus();
  // The greeting goes out as the window shows, before the window system activates it: a
  // screen reader says it first, then the window's name and the board, instead of after them.
  if (!greeted_) {
    greeted_ = true;
    greeted_level_ = level();
    StringGridGame->greet(QString::fromStdString(start_up_text(english(), greeted_level_)));
  }
  Timerdebut->start();
  setWindowTitle(QString::fromLatin1(kTitle) + version_text);
}

void TForm1::FormPaint() {
  redraw_board(state_, *StringGridGame);
}

void TForm1::FormActivate() {
  redraw_board(state_, *StringGridGame);
}

void TForm1::FormClose() {
  // Both files are saved before any box about either can wait on the player: a second
  // signal meanwhile ends the program.
  keep_play_record();
  save_configuration();
  play_record_->report_failure();
}

void TForm1::TimerdebutTimer() {
  Timerdebut->stop();
  state_.game_started = true;
  // A code from the command line is a puzzle of the single solution mode.
  if (!start_code_.isEmpty() && !single_solution()) MenuSolutionUnique->setChecked(true);
  // In the single solution mode, a game kept at the last close comes back instead.
  if (!restore_kept_game()) MenuNouveau->trigger();
  // Then the code's puzzle replaces it, as a New would.
  if (!start_code_.isEmpty()) open_puzzle_code(std::exchange(start_code_, QString()));
  // The sound set-up waits until the first game has been painted.
  QTimer::singleShot(0, this, [this] { platform_.sound.prepare(); });
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
  if (watched == client && event->type() == QEvent::Paint) {
    FormPaint();
    if (!first_frame_painted_) {
      first_frame_painted_ = true;
      // With the window on screen, the board's pictures are decoded in the wait for the
      // first game, which then only copies them.
      QTimer::singleShot(0, this, [this] { StringGridGame->decode_pictures(); });
    }
  }
  return QMainWindow::eventFilter(watched, event);
}

void TForm1::showEvent(QShowEvent* event) {
  QMainWindow::showEvent(event);
  // A window restored by the window system is not shown anew.
  if (event->spontaneous()) return;
  if (!shown_before_) {
    // The frame may be known by now; if not, it is awaited. The frame that a window
    // manager adds after the window is mapped changes the outer size and is then centred
    // by; without a window manager nothing changes and nothing moves.
    shown_before_ = true;
    awaiting_frame_ = true;
    centre_when_framed();
  } else {
    awaiting_frame_ = false;
  }
  FormShow();
  // After the show has been handled, so the boxes come over the window on screen.
  if (!waiting_reports_.isEmpty()) {
    QMetaObject::invokeMethod(this, &TForm1::show_waiting_reports, Qt::QueuedConnection);
  }
}

void TForm1::report_file_problem(const QString& text) {
  // Behind those that wait, so they show in the order they came.
  if (!shown_before_ || !waiting_reports_.isEmpty()) {
    waiting_reports_ << text;
    return;
  }
  platform_.errors.show_error(this, QString::fromLatin1(kApplicationTitle), text);
}

void TForm1::show_waiting_reports() {
  // Closed meanwhile (a signal): the files are saved; nobody is left to read a box.
  while (isVisible() && !waiting_reports_.isEmpty()) {
    platform_.errors.show_error(this, QString::fromLatin1(kApplicationTitle),
                                waiting_reports_.takeFirst());
  }
}

void TForm1::moveEvent(QMoveEvent* event) {
  QMainWindow::moveEvent(event);
  centre_when_framed();
}

void TForm1::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  centre_when_framed();
}

void TForm1::changeEvent(QEvent* event) {
  QMainWindow::changeEvent(event);
  if (event->type() == QEvent::ActivationChange) {
    centre_when_framed();
    if (isActiveWindow()) FormActivate();
  }
  if (event->type() == QEvent::ActivationChange || event->type() == QEvent::WindowStateChange) {
    tell_window_activity();
  }
}

void TForm1::closeEvent(QCloseEvent* event) {
  FormClose();
  event->accept();
}

void TForm1::keyPressEvent(QKeyEvent* event) {
  // OK is the window's default button: Enter presses it while the panel shows.
  const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (enter && PanelReussi->isVisible()) {
    BitBtnOK->click();
    return;
  }
  // As in other desktop games: F2 starts a new game, F1 opens the help.
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F2) {
    MenuNouveau->trigger();
    return;
  }
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F1) {
    MenuAide->trigger();
    return;
  }
  // H asks for a hint while the command is on the bar.
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_H && single_solution()) {
    MenuIndice->trigger();
    return;
  }
  // T has a screen reader say the game's time, which the clock never announces by itself.
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_T && single_solution()) {
    announce(*StringGridGame, play_record_->clock_spoken_now());
    return;
  }
  if (comfort_key(*event)) return;
  // Space or X fills the water of the cursor's square in the mode: around its found ship,
  // or its finished lines.
  const bool fill_key = event->key() == Qt::Key_Space || event->key() == Qt::Key_X;
  if (event->modifiers() == Qt::NoModifier && fill_key && single_solution() &&
      StringGridGame->cursor_shown()) {
    const BoardCursor cursor = StringGridGame->cursor();
    fill_water(square_fill(state_, cursor.column, cursor.row));
    return;
  }
  // F has a screen reader say the ships still to find, from the marks on the board.
  if (event->modifiers() == Qt::NoModifier && event->key() == Qt::Key_F && state_.game_started) {
    announce(*StringGridGame,
             QString::fromStdString(fleet_left_text(fleet_left(state_.mark_grid), english())));
    return;
  }
  QMainWindow::keyPressEvent(event);
}

// ---- The game. ----

void TForm1::MenuNouveauClick() {
  clear_hint();
  const std::string trace = new_game(state_, random_, *StringGridGame, level(), single_solution());
  Label1->setText(QString::fromStdString(trace));
  StringGridGame->after_new_game(new_game_announcement(level()));
  play_record_->new_game(state_, level(), trace);
  update_comfort();
}

QString TForm1::new_game_announcement(int level) {
  // A level read from the settings builds a game while the window is made: it is never
  // seen, and the start-up timer's game is the one greeted.
  if (!state_.game_started) return {};
  // The run's first game was greeted with its level as the window showed; a kept game or
  // a code's puzzle at another level says so.
  if (std::exchange(greeted_level_, 0) == level) return {};
  return QString::fromStdString(new_game_text(english(), level));
}

void TForm1::StringGridGameMouseUp(Qt::MouseButton button, int x, int y) {
  MouseButton move_button = MouseButton::left;
  switch (button) {
    case Qt::LeftButton:
      move_button = MouseButton::left;
      break;
    case Qt::RightButton:
      move_button = MouseButton::right;
      break;
    case Qt::MiddleButton:
      move_button = MouseButton::middle;
      break;
    default:
      return;
  }
  // In the mode a click on a clue fills its line's water.
  if (const std::optional<LineRef> line = clue_at(x, y);
      line && move_button == MouseButton::left && single_solution()) {
    fill_water(line_fill(state_, *line));
    return;
  }
  int column = 0;
  int row = 0;
  if (!square_at(x, y, column, row)) return;
  StringGridGameSquarePlayed(move_button, column, row);
}

void TForm1::StringGridGameSquarePlayed(MouseButton button, int column, int row) {
  const std::optional<Hint> shown = hint_;
  clear_hint();
  StringGridGame->before_move();
  const Grid marks_before = state_.mark_grid;
  play_square(state_, *StringGridGame, *this, button, column, row);
  StringGridGame->after_move(column, row);
  report_move(marks_before);
  // The hinted square played as the hint says: the hint goes on to the next square its
  // reason decides, if any is left.
  if (shown && shown->step.square == SquareRef{column, row} &&
      state_.mark_grid(column, row) == shown->step.value) {
    follow_hint(*shown);
  }
}

void TForm1::report_move(const Grid& marks_before) {
  if (const std::optional<WinReport> won = play_record_->move_played(marks_before, state_)) {
    note_daily_win();
    play_record_->show_win_details(*won);
    // After the win's own words, in one announcement so neither cuts the other off; a full
    // stop between them, or a reader runs "Game won" into "Time".
    QString said = last_announcement(*StringGridGame);
    if (!said.endsWith(QLatin1Char('.'))) said += QLatin1Char('.');
    announce(*StringGridGame, said + QLatin1Char(' ') + win_details_spoken(*won, english()));
  }
  update_comfort();
}

// ---- Hint. ----

// The hint names one square: once the frame leaves it, W or S would play another, so the
// balloon goes.
void TForm1::StringGridGameCursorMoved(int column, int row) {
  if (hint_ && hint_->step.square != SquareRef{column, row}) clear_hint();
}

void TForm1::show_hint_command(bool shown) {
  QMenuBar* bar = menuBar();
  const bool on_bar = bar->actions().contains(MenuIndice);
  if (shown && !on_bar) {
    bar->insertAction(menuNiveau->menuAction(), MenuIndice);
    bar->insertAction(menuNiveau->menuAction(), MenuStatistiques);
    bar->insertAction(menuNiveau->menuAction(), MenuPuzzle->menuAction());
  }
  if (!shown && on_bar) {
    bar->removeAction(MenuIndice);
    bar->removeAction(MenuStatistiques);
    bar->removeAction(MenuPuzzle->menuAction());
    clear_hint();
  }
  show_comfort_commands(shown);
  play_record_->set_mode(shown, english());
}

// Plays nothing: frames the square with the keyboard cursor, marks what the reason uses and
// shows why beside it. While a trial shows, each H shows the next link of its chain, and
// after the last one the conclusion; the H after that asks for a hint anew.
void TForm1::MenuIndiceClick() {
  if (hint_ && hint_link_ <= chain_links(hint_->step) && chain_links(hint_->step) > 0) {
    ++hint_link_;
    show_hint_text();
    announce(*StringGridGame, hint_walk_text(*hint_, hint_link_, english()));
    return;
  }
  clear_hint();
  // Before the first game the board is empty and the game behind it unseen.
  if (!single_solution() || !state_.game_started || state_.game_over || board_won(state_)) return;
  hint_ = next_hint(state_);
  if (!hint_) return;
  hint_link_ = 0;
  play_record_->hint_given(state_.mark_grid);
  // The balloon first, then the frame on its square.
  show_hint_text();
  StringGridGame->point_at(hint_->step.square.column, hint_->step.square.row);
  // And spoken at once, as a move is: the only time the reason is spoken.
  announce(*StringGridGame, hint_walk_text(*hint_, hint_link_, english()));
}

void TForm1::follow_hint(const Hint& shown) {
  const std::optional<Hint> next = next_square_of(shown, state_);
  if (!next) return;
  hint_ = next;
  hint_link_ = 0;
  show_hint_text();
  StringGridGame->point_at(next->step.square.column, next->step.square.row);
}

void TForm1::show_hint_text() {
  const QString text = hint_walk_text(*hint_, hint_link_, english());
  const SquareRef square = hint_->step.square;
  StringGridGame->set_square_note(square.column, square.row, text);
  // After the last link the conclusion shows the whole trial again.
  const int link = hint_link_ > chain_links(hint_->step) ? 0 : hint_link_;
  const HintMarks marks = hint_marks(hint_->step, link);
  StringGridGame->set_shown_marks(marks);
  // The balloon keeps clear of every marked square and clue, and of the cursor's frame.
  const QPoint origin = StringGridGame->pos() + BoardGrid::drawing_origin();
  std::vector<QRect> marked;
  for (const SquareRef& sq : marked_squares(marks)) {
    marked.push_back(BoardGrid::cursor_frame({sq.column, sq.row}).translated(origin));
  }
  const QRect sea =
      QRect(kPitch, kPitch, kPitch * kSeaSize - 1, kPitch * kSeaSize - 1).translated(origin);
  hint_balloon_->show_hint(text, hint_->step.value,
                           BoardGrid::cursor_frame({square.column, square.row}).translated(origin),
                           marked, sea);
}

void TForm1::clear_hint() {
  if (!hint_) return;
  hint_.reset();
  hint_link_ = 0;
  hint_balloon_->hide();
  StringGridGame->set_shown_marks(std::nullopt);
  StringGridGame->set_square_note(0, 0, {});
}

QLabel* TForm1::hint_balloon() const {
  return hint_balloon_;
}

void TForm1::play_sound(const std::string& file_name) {
  platform_.sound.play_async(QString::fromStdString(file_name));
}

void TForm1::show_win_panel() {
  PanelReussi->raise();
  PanelReussi->show();
}

void TForm1::BitBtnOKClick() {
  PanelReussi->hide();
  play_record_->hide_win_details();
  redraw_board(state_, *StringGridGame);
}

// ---- Level. ----

void TForm1::MenuFacileClick() {
  change_level(MenuFacile, 1);
}
void TForm1::MenuDifficileClick() {
  change_level(MenuDifficile, 2);
}
void TForm1::MenuExpertClick() {
  change_level(MenuExpert, 3);
}

void TForm1::change_level(QAction* item, int level) {
  // The item was checked already when the trigger did not just check it: nothing to do.
  const bool newly_checked = level_item_just_checked_ == item;
  level_item_just_checked_ = nullptr;
  if (!newly_checked) return;
  item->setChecked(true);
  set_level_panel(level);
  MenuNouveau->trigger();
}

// The item checks or unchecks itself before this runs; the game in progress is dropped
// for one built the new way, as a change of level does.
void TForm1::MenuSolutionUniqueClick() {
  MenuNouveau->trigger();
}

void TForm1::set_level_panel(int level) {
  const LevelPanel& panel = kLevelPanels[level - 1];
  GroupBoxPA->setTitle(text_in(panel.carrier, english()));
  ImagePAH1->setVisible(panel.carrier_picture);
  GroupBoxDE->setTitle(text_in(panel.destroyers, english()));
  ImageDEH1->show();
  ImageDEH2->setVisible(panel.second_destroyer_picture);
  name_ship_panel();
}

// ---- Language. ----

void TForm1::MenuFrancaisClick() {
  switch_language(false);
}
void TForm1::MenuEnglishClick() {
  switch_language(true);
}

void TForm1::switch_language(bool to_english) {
  (to_english ? MenuEnglish : MenuFrancais)->setChecked(true);
  follow_window_language_in_qt_texts(to_english);
  help_file_ = text_in(kHelpFile, to_english);
  MenuNouveau->setText(text_in(kNouveau, to_english));
  MenuIndice->setText(text_in(kIndice, to_english));
  MenuStatistiques->setText(text_in(kStatistiques, to_english));
  name_puzzle_menu(to_english);
  name_comfort_commands(to_english);
  menuNiveau->setTitle(text_in(kNiveau, to_english));
  MenuFacile->setText(text_in(kFacile, to_english));
  MenuDifficile->setText(text_in(kDifficile, to_english));
  MenuExpert->setText(text_in(kExpert, to_english));
  MenuSolutionUnique->setText(text_in(kSolutionUnique, to_english));
  MenuLangue->setTitle(text_in(kLangue, to_english));
  Label3->setText(text_in(kLabel3, to_english));
  GroupBoxArsenal->setTitle(text_in(kArsenal, to_english));
  GroupBoxFR->setTitle(text_in(kFrigates, to_english));
  GroupBoxSM->setTitle(text_in(kSubmarines, to_english));
  const LevelPanel& panel = kLevelPanels[level() - 1];
  GroupBoxPA->setTitle(text_in(panel.carrier, to_english));
  GroupBoxDE->setTitle(text_in(panel.destroyers, to_english));
  setWindowTitle(QString::fromLatin1(kTitle) + version_text);
  name_for_screen_readers(*PanelReussi, *BitBtnOK, *menuBar(), to_english);
  name_ship_panel();
  // Confirmed in the new language; before the first game the greeting says it all.
  StringGridGame->after_language_switch(greeted_ ? QString::fromStdString(language_text(to_english))
                                                 : QString());
  if (hint_) show_hint_text();
  play_record_->set_language(to_english);
}

// ---- Info and help. ----

void TForm1::MenuInfoClick() {
  QWidget* info = info_window();
  if (info == nullptr) return;
  if (info->isVisible()) {
    info->raise();
    info->activateWindow();
  } else {
    info->show();
  }
}

void TForm1::MenuAideClick() {
  platform_.help.show_contents(this, help_file_, english());
}

}  // namespace korvelix
