// The main window's puzzle codes and daily puzzle in the single solution mode: the Puzzle
// menu (the code of the puzzle under way, Open a puzzle…, Copy the code, Daily puzzle), the
// dialog that asks for a code, the refusal of a bad one, and starting a puzzle from a code or
// a date as New would leave it. The codes themselves are in core/puzzle_code.h.
#include <QAction>
#include <QClipboard>
#include <QDate>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include "board_accessible.h"
#include "board_grid.h"
#include "board_painting.h"
#include "daily_statistics.h"
#include "main_window_texts.h"
#include "play_record_keeper.h"
#include "puzzle_code_texts.h"
#include "spoken_texts.h"
#include "unit_main.h"

namespace korvelix {

void TForm1::build_puzzle_menu() {
  // Not on the bar until the single solution mode is checked (show_hint_command).
  MenuPuzzle = new QMenu(this);
  MenuCode = MenuPuzzle->addAction(QString());
  // Shown to be read, not chosen.
  MenuCode->setEnabled(false);
  MenuPuzzle->addSeparator();
  MenuOuvrirPuzzle = MenuPuzzle->addAction(QString());
  MenuOuvrirPuzzle->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_O));
  connect(MenuOuvrirPuzzle, &QAction::triggered, this, &TForm1::MenuOuvrirPuzzleClick);
  MenuCopierCode = MenuPuzzle->addAction(QString());
  MenuCopierCode->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
  connect(MenuCopierCode, &QAction::triggered, this, &TForm1::MenuCopierCodeClick);
  MenuPuzzleDuJour = MenuPuzzle->addAction(QString());
  connect(MenuPuzzleDuJour, &QAction::triggered, this, &TForm1::MenuPuzzleDuJourClick);
  // The code is that of the puzzle on the board when the menu opens.
  connect(MenuPuzzle, &QMenu::aboutToShow, this, [this] { name_puzzle_menu(english()); });
  name_puzzle_menu(false);

  ask_code_ = [this]() -> std::optional<QString> {
    QInputDialog dialog(this);
    dialog.setWindowTitle(text_in(kOpenTitle, english()));
    dialog.setLabelText(text_in(kOpenPrompt, english()));
    dialog.setOkButtonText(text_in(kOkButton, english()));
    dialog.setCancelButtonText(text_in(kCancelButton, english()));
    dialog.setInputMode(QInputDialog::TextInput);
    // The field is named by the prompt without its colon, which a screen reader would say.
    if (auto* field = dialog.findChild<QLineEdit*>()) {
      QString name = text_in(kOpenPrompt, english());
      while (!name.isEmpty() && (name.back() == u':' || name.back().isSpace())) name.chop(1);
      field->setAccessibleName(name);
    }
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.textValue();
  };
  tell_refusal_ = [this](const QString& text) {
    QMessageBox box(QMessageBox::Warning, text_in(kRefusedTitle, english()), text,
                    QMessageBox::NoButton, this);
    box.addButton(text_in(kOkButton, english()), QMessageBox::AcceptRole);
    box.exec();
  };
  today_ = [] {
    const QDate date = QDate::currentDate();
    return CalendarDate{date.year(), date.month(), date.day()};
  };
}

void TForm1::name_puzzle_menu(bool in_english) {
  MenuPuzzle->setTitle(text_in(kPuzzleMenu, in_english));
  const QString code = puzzle_code_now();
  MenuCode->setText(code.isEmpty() ? text_in(kNoCodeItem, in_english)
                                   : text_in(kCodeItem, in_english).arg(code));
  MenuOuvrirPuzzle->setText(text_in(kOpenPuzzle, in_english));
  MenuCopierCode->setText(text_in(kCopyCode, in_english));
  MenuPuzzleDuJour->setText(text_in(kDailyPuzzle, in_english));
}

QString TForm1::puzzle_code_now() const {
  // The menu is named while the window is made, before the mode's item and the record.
  if (MenuSolutionUnique == nullptr || play_record_ == nullptr) return {};
  if (!single_solution() || !play_record_->record().following()) return {};
  const PlayRecord& record = play_record_->record();
  const std::optional<std::string> code =
      puzzle_code({record.level(), state_.fleet_register, record.start_marks()});
  return code ? QString::fromStdString(*code) : QString();
}

void TForm1::MenuOuvrirPuzzleClick() {
  if (!single_solution()) return;
  if (const std::optional<QString> typed = ask_code_()) open_puzzle_code(*typed);
}

// Never disabled: the menu's state is refreshed only as it opens, and Ctrl+C must work
// without it.
void TForm1::MenuCopierCodeClick() {
  const QString code = puzzle_code_now();
  if (code.isEmpty()) return;
  QGuiApplication::clipboard()->setText(code);
  announce(*StringGridGame,
           QString::fromStdString(code_copied_text(english(), code.toStdString())));
}

void TForm1::MenuPuzzleDuJourClick() {
  if (!single_solution()) return;
  start_puzzle(daily_puzzle(today_(), level()), PuzzleSource::daily);
}

bool TForm1::open_puzzle_code(const QString& typed) {
  const CodeReading read = read_puzzle_code(typed.toStdString());
  if (!read.puzzle) {
    tell_refusal_(text_in(refusal_text(read.refusal), english()));
    return false;
  }
  start_puzzle(*read.puzzle, PuzzleSource::code);
  return true;
}

void TForm1::set_today(std::function<CalendarDate()> today) {
  today_ = today;
  play_record_->set_today(std::move(today));
}

void TForm1::note_daily_win() {
  const PlayRecord& record = play_record_->record();
  const Puzzle puzzle{record.level(), state_.fleet_register, record.start_marks()};
  if (const std::optional<CalendarDate> date = daily_date_of(puzzle, today_())) {
    play_record_->daily_won(puzzle.level, *date);
  }
}

void TForm1::start_puzzle(const Puzzle& puzzle, PuzzleSource source) {
  clear_hint();
  // The puzzle's level, checked as the level items check themselves but without the New
  // that a change of level starts.
  QAction* item = puzzle.level == 1 ? MenuFacile : puzzle.level == 2 ? MenuDifficile : MenuExpert;
  if (!item->isChecked()) {
    item->setChecked(true);
    level_item_just_checked_ = nullptr;
    set_level_panel(puzzle.level);
  }
  state_ = board_of(puzzle);
  const std::string trace = trace_of(puzzle);
  Label1->setText(QString::fromStdString(trace));
  // As New leaves the board: every square blank, then the whole board from the state.
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) StringGridGame->draw_blank(column, row);
  }
  redraw_board(state_, *StringGridGame);
  // Said as where it came from, wherever New would say anything (a code from the command
  // line comes after the greeting and the timer's first game: "Puzzle opened, level 3").
  QString said = new_game_announcement(puzzle.level);
  if (!said.isEmpty()) {
    said = QString::fromStdString(source == PuzzleSource::daily
                                      ? daily_puzzle_text(english(), puzzle.level)
                                      : puzzle_opened_text(english(), puzzle.level));
  }
  StringGridGame->after_new_game(said);
  play_record_->new_game(state_, puzzle.level, trace);
}

}  // namespace korvelix
