// The main window's comfort in the single solution mode: undo and redo on the bar and by
// Ctrl+Z, Ctrl+Y and Ctrl+Shift+Z; the clues drawn done or wrong and the ship panel crossing
// off the ships found; water filled in one stroke by a click on a clue or by Space or X on
// the cursor's square; and what a screen reader hears of each. The rules are the core's
// (move_list.h, clue_states.h, water_fill.h); here they are routed and shown. With the mode
// off none of it shows and the keys and clicks do what they always did.
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>

#include "board_accessible.h"
#include "board_grid.h"
#include "comfort_texts.h"
#include "fleet_left.h"
#include "main_window_texts.h"
#include "play_record_keeper.h"
#include "ship_cross_off.h"
#include "spoken_texts.h"
#include "unit_main.h"

namespace korvelix {

void TForm1::build_comfort_commands() {
  // Not on the bar until the mode is checked; their shortcuts work only from the bar.
  MenuAnnuler = new QAction(text_in(kAnnuler, false), this);
  MenuAnnuler->setShortcut(QKeySequence::Undo);
  connect(MenuAnnuler, &QAction::triggered, this, &TForm1::MenuAnnulerClick);
  MenuRetablir = new QAction(text_in(kRetablir, false), this);
  MenuRetablir->setShortcuts(
      {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
  connect(MenuRetablir, &QAction::triggered, this, &TForm1::MenuRetablirClick);
}

void TForm1::show_comfort_commands(bool shown) {
  QMenuBar* bar = menuBar();
  const bool on_bar = bar->actions().contains(MenuAnnuler);
  if (shown && !on_bar) {
    bar->insertAction(menuNiveau->menuAction(), MenuAnnuler);
    bar->insertAction(menuNiveau->menuAction(), MenuRetablir);
  }
  if (!shown && on_bar) {
    bar->removeAction(MenuAnnuler);
    bar->removeAction(MenuRetablir);
  }
  update_comfort();
}

void TForm1::name_comfort_commands(bool to_english) {
  MenuAnnuler->setText(text_in(kAnnuler, to_english));
  MenuRetablir->setText(text_in(kRetablir, to_english));
}

void TForm1::update_comfort() {
  const bool on = single_solution() && state_.game_started;
  MenuAnnuler->setEnabled(on && play_record_->can_undo(state_));
  MenuRetablir->setEnabled(on && play_record_->can_redo(state_));
  StringGridGame->set_clue_states_shown(on);
  // A move repaints only its square; the clue marks of its lines change with it.
  if (on) StringGridGame->update();

  if (cross_offs_.empty()) {
    for (QLabel* picture :
         {ImagePAH1, ImageDEH1, ImageDEH2, ImageFRH1, ImageFRH2, ImageSM1, ImageSM2, ImageSM3}) {
      cross_offs_.emplace_back(picture, new ShipCrossOff(*picture));
    }
  }
  // Each length's pictures in the panel's order; the last ones are crossed off first, so
  // the ships still to find stay at the left.
  const FleetLeft left = fleet_left(state_.mark_grid);
  auto cross = [&](std::initializer_list<QLabel*> pictures, int length) {
    int to_find = left.by_length[static_cast<std::size_t>(length)];
    for (QLabel* picture : pictures) {
      // A picture the level hides stands for no ship.
      const bool crossed = on && !picture->isHidden() && to_find <= 0;
      if (!picture->isHidden()) --to_find;
      for (auto& [label, mark] : cross_offs_) {
        if (label != picture) continue;
        mark->setVisible(crossed);
        if (crossed) mark->raise();
      }
    }
  };
  cross({ImagePAH1}, 4);
  cross({ImageDEH1, ImageDEH2}, 3);
  cross({ImageFRH1, ImageFRH2}, 2);
  cross({ImageSM1, ImageSM2, ImageSM3}, 1);
}

void TForm1::MenuAnnulerClick() {
  if (!single_solution()) return;
  clear_hint();
  StringGridGame->before_move();
  const std::optional<Move> move = play_record_->undo(state_, *StringGridGame);
  StringGridGame->after_squares_changed(QString::fromStdString(
      move ? undone_text(*move, english()) : nothing_to_undo_text(english())));
  update_comfort();
}

void TForm1::MenuRetablirClick() {
  if (!single_solution()) return;
  clear_hint();
  StringGridGame->before_move();
  const std::optional<Move> move = play_record_->redo(state_, *StringGridGame);
  StringGridGame->after_squares_changed(QString::fromStdString(
      move ? redone_text(*move, english()) : nothing_to_redo_text(english())));
  update_comfort();
}

bool TForm1::comfort_key(const QKeyEvent& event) {
  if (!single_solution()) return false;
  const QKeyCombination keys = event.keyCombination();
  if (keys == QKeyCombination(Qt::ControlModifier, Qt::Key_Z)) {
    MenuAnnulerClick();
    return true;
  }
  if (keys == QKeyCombination(Qt::ControlModifier, Qt::Key_Y) ||
      keys == QKeyCombination(Qt::ControlModifier | Qt::ShiftModifier, Qt::Key_Z)) {
    MenuRetablirClick();
    return true;
  }
  return false;
}

void TForm1::fill_water(const WaterFill& fill) {
  if (!state_.game_started || state_.game_over || board_won(state_)) return;
  clear_hint();
  StringGridGame->before_move();
  const Grid marks_before = state_.mark_grid;
  const int played = play_fill(state_, *StringGridGame, *this, fill);
  std::string said;
  if (state_.game_over) {
    const SquareRef lost = fill.squares[static_cast<std::size_t>(played - 1)];
    said = loss_text(english(), lost.column, lost.row);
  } else {
    said = fill_text(fill, played, english());
    if (played > 0 && board_won(state_)) said += ". " + win_text(english());
  }
  StringGridGame->after_squares_changed(QString::fromStdString(said));
  report_move(marks_before);
}

}  // namespace korvelix
