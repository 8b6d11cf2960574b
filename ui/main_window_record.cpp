// The main window's record of play in the single solution mode: the keeper made with the
// window, the Statistics command, the game kept at close (or at the session's end) and put
// back on the board at the next start, and the window's activity that runs the clock.
#include "unit_main.h"

#include <QAction>
#include <QGuiApplication>
#include <QLabel>

#include "board_grid.h"
#include "board_painting.h"
#include "kept_game.h"
#include "main_window_texts.h"
#include "play_record_keeper.h"

namespace korvelix {

void TForm1::build_play_record() {
  play_record_ = new PlayRecordKeeper(*this, *menuBar(), location_.folder,
                                      [this](const QString& text) { report_file_problem(text); });
  play_record_->make_win_details(*PanelReussi);
  // A logout asks first; the window may not be closed after that, so the game is kept now.
  connect(qGuiApp, &QGuiApplication::commitDataRequest, this, [this] { keep_play_record(); });
}

void TForm1::MenuStatistiquesClick() {
  if (!single_solution()) return;
  play_record_->show_statistics();
}

bool TForm1::restore_kept_game() {
  const std::optional<KeptGame> game = play_record_->take_kept_game();
  if (!game) return false;
  clear_hint();
  // The kept game's level, checked as the level items check themselves but without the
  // New that a change of level starts.
  QAction* item = game->level == 1 ? MenuFacile : game->level == 2 ? MenuDifficile : MenuExpert;
  if (!item->isChecked()) {
    item->setChecked(true);
    level_item_just_checked_ = nullptr;
    set_level_panel(game->level);
  }
  state_ = board_of(*game);
  Label1->setText(QString::fromStdString(game->trace));
  // As New leaves the board: every square blank, then the whole board from the state.
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) StringGridGame->draw_blank(column, row);
  }
  redraw_board(state_, *StringGridGame);
  StringGridGame->after_new_game(new_game_announcement(game->level));
  play_record_->restored(*game);
  tell_window_activity();
  update_comfort();
  return true;
}

void TForm1::keep_play_record() {
  play_record_->keep(state_);
}

void TForm1::tell_window_activity() {
  play_record_->set_window_active(isActiveWindow() && !isMinimized());
}

}  // namespace korvelix
