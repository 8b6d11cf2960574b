// Puzzle codes and the daily puzzle in the window: the Puzzle menu shows the code of the
// puzzle on the board and copies it, in the single solution mode only; Open a puzzle… starts
// the puzzle of a code at its level, and a bad code is refused in the window's language with
// the game on the board untouched; the daily command starts the day's puzzle; a puzzle from
// a code counts like any other of its level and is kept across closing.
#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "board_accessible.h"
#include "board_grid.h"
#include "daily_puzzle.h"
#include "moves.h"
#include "null_painter.h"
#include "play_record_keeper.h"
#include "puzzle_code.h"
#include "puzzle_code_texts.h"
#include "single_solution_game.h"
#include "spoken_texts.h"
#include "ui_test_support.h"
#include "unit_statistics.h"

namespace korvelix {
namespace {

using test::bar_texts;
using test::WindowOptions;
using test::WindowUnderTest;

// A puzzle of the mode made by the core, as another player's window would make it.
Puzzle other_players_puzzle(int level, std::uint64_t seed) {
  ClockRandom random(seed);
  NullPainter painter;
  BoardState state;
  new_single_solution_game(state, random, painter, level);
  return puzzle_of(state, level);
}

WindowOptions mode_on(const char* language = "FRENCH") {
  WindowOptions options;
  options.settings =
      std::string("[KORVELIX]\r\nLANGUAGE=") + language + "\r\nLEVEL=1\r\nUNIQUE=1\r\n";
  return options;
}

void start(TForm1& form) {
  form.show();
  form.Timerdebut->stop();
  form.TimerdebutTimer();
  form.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
}

// The board a puzzle starts, as the window shows it.
void expect_board_of(TForm1& form, const Puzzle& puzzle) {
  const BoardState expected = board_of(puzzle);
  const BoardState& state = form.board_state();
  EXPECT_EQ(state.solution_grid, expected.solution_grid);
  EXPECT_EQ(state.mark_grid, expected.mark_grid);
  EXPECT_EQ(state.open_grid, expected.open_grid);
  EXPECT_EQ(form.level(), puzzle.level);
  EXPECT_EQ(form.puzzle_code_now().toStdString(), puzzle_code(puzzle).value());
}

class CodesInTheWindow : public ::testing::Test {
 protected:
  explicit CodesInTheWindow(WindowOptions options = mode_on()) : window_(std::move(options)) {}
  void SetUp() override {
    form().play_record().set_time_source([this] { return now_; });
    form().set_refusal_teller([this](const QString& text) { refusals_ << text; });
    start(form());
  }
  TForm1& form() { return window_.form(); }
  BoardState& state() { return form().board_state(); }
  QString code_item() {
    emit form().MenuPuzzle->aboutToShow();
    return form().MenuCode->text();
  }
  void play_to_the_win() { test::play_to_the_win(form()); }

  WindowUnderTest window_;
  std::int64_t now_ = 10'000;
  QStringList refusals_;
};

TEST_F(CodesInTheWindow, TheMenuShowsAndCopiesTheCodeOfThePuzzleOnTheBoard) {
  const std::string code = puzzle_code(puzzle_of(state(), 1)).value();
  // Ctrl+C before the menu ever opened.
  QGuiApplication::clipboard()->clear();
  QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), code);
  // A screen reader hears it spelled in groups.
  EXPECT_EQ(last_announcement(*form().StringGridGame).toStdString(),
            "Code copié, " + spelled_code(code, false));
  EXPECT_EQ(form().puzzle_code_now().toStdString(), code);
  EXPECT_EQ(code_item(), "Code : " + QString::fromStdString(code));
  QGuiApplication::clipboard()->clear();
  form().MenuCopierCode->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), code);
  // The code stays the puzzle's through the game's moves, and after its end.
  play_to_the_win();
  EXPECT_EQ(form().puzzle_code_now().toStdString(), code);
  form().BitBtnOK->click();
  // Ctrl+C copies the next New's code, Ctrl+O asks for one.
  form().MenuNouveau->trigger();
  const std::string next = puzzle_code(puzzle_of(state(), 1)).value();
  ASSERT_NE(next, code);
  int asked = 0;
  form().set_code_asker([&]() -> std::optional<QString> {
    ++asked;
    return std::nullopt;
  });
  QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), next);
  QTest::keyClick(&form(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  form().MenuEnglish->trigger();
  EXPECT_EQ(code_item(), "Code: " + QString::fromStdString(next));
  EXPECT_EQ(form().MenuOuvrirPuzzle->text(), QString::fromUtf8("&Open a puzzle…"));
}

TEST_F(CodesInTheWindow, NothingOfItShowsOrAnswersWithTheModeOff) {
  form().MenuSolutionUnique->trigger();
  EXPECT_EQ(bar_texts(form()), (QStringList{"Nouveau", "Niveau", "Langue", "Info", "?"}));
  EXPECT_TRUE(form().puzzle_code_now().isEmpty());
  int asked = 0;
  form().set_code_asker([&]() -> std::optional<QString> {
    ++asked;
    return std::nullopt;
  });
  QGuiApplication::clipboard()->setText(QStringLiteral("untouched"));
  QTest::keyClick(&form(), Qt::Key_O, Qt::ControlModifier);
  QTest::keyClick(&form(), Qt::Key_C, Qt::ControlModifier);
  form().MenuOuvrirPuzzle->trigger();
  form().MenuCopierCode->trigger();
  const BoardState before = state();
  form().MenuPuzzleDuJour->trigger();
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "untouched");
  EXPECT_EQ(state().solution_grid, before.solution_grid);
  // Back in the mode, the classic game on the board has no code until the next New.
  form().MenuSolutionUnique->setChecked(true);
  EXPECT_TRUE(form().puzzle_code_now().isEmpty());
  EXPECT_EQ(code_item(), QString::fromUtf8("Code : aucun (partie hors du mode)"));
  form().MenuCopierCode->trigger();
  EXPECT_EQ(QGuiApplication::clipboard()->text(), "untouched");
}

// The window's own dialog: its field is named by the prompt without the colon a screen
// reader would say, and Cancel leaves the game as it was.
TEST_F(CodesInTheWindow, TheOpenDialogNamesItsFieldWithoutTheColon) {
  const std::string before = form().puzzle_code_now().toStdString();
  QString field_name;
  // Runs inside the dialog's own loop; the dialog is the window's child.
  QTimer::singleShot(0, [&] {
    auto* dialog = form().findChild<QInputDialog*>();
    ASSERT_NE(dialog, nullptr);
    if (auto* field = dialog->findChild<QLineEdit*>()) field_name = field->accessibleName();
    dialog->reject();
  });
  form().MenuOuvrirPuzzle->trigger();
  EXPECT_EQ(field_name, QString::fromUtf8("Code du puzzle (tirets, espaces et casse au choix)"));
  EXPECT_EQ(form().puzzle_code_now().toStdString(), before);
}

TEST_F(CodesInTheWindow, OpenStartsThePuzzleOfATypedCodeAtItsLevel) {
  const Puzzle puzzle = other_players_puzzle(3, 4242);
  std::string typed = code_characters(puzzle_code(puzzle).value());
  for (char& c : typed) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  form().set_code_asker(
      [&] { return std::optional<QString>(" " + QString::fromStdString(typed)); });
  form().MenuOuvrirPuzzle->trigger();
  EXPECT_TRUE(refusals_.isEmpty()) << refusals_.join('\n').toStdString();
  expect_board_of(form(), puzzle);
  EXPECT_EQ(last_announcement(*form().StringGridGame), "Puzzle ouvert, niveau 3");
  EXPECT_TRUE(form().MenuExpert->isChecked());
  EXPECT_EQ(form().Label1->text().toStdString(), trace_of(puzzle));
  // It counts at its level like any other puzzle.
  now_ += 30'000;
  play_to_the_win();
  const LevelStatistics& expert = form().play_record().record().statistics().at(3);
  EXPECT_EQ(expert.played, 1);
  EXPECT_EQ(expert.won, 1);
  EXPECT_EQ(form().play_record().record().statistics().at(1).played, 0);
}

struct Refused {
  const char* what;
  std::string typed;
  CodeRefusal refusal;
};

TEST_F(CodesInTheWindow, ABadCodeIsRefusedInTheWindowsLanguageAndTheGameStays) {
  // A game under way, with a move on it.
  for (int c = 1; c <= kSeaSize; ++c) {
    if (state().open_grid(c, 5) == kOpen && state().mark_grid(c, 5) == kMarkBlank) {
      form().StringGridGameSquarePlayed(MouseButton::right, c, 5);
      break;
    }
  }
  const BoardState before = state();
  const QString code_before = form().puzzle_code_now();
  const QString trace_before = form().Label1->text();
  const std::string good = code_characters(puzzle_code(other_players_puzzle(2, 99)).value());
  std::string swapped = good;
  std::swap(swapped[6], swapped[7]);
  if (swapped == good) std::swap(swapped[7], swapped[8]);
  const std::vector<Refused> cases = {
      {"a mistyped character", swapped, CodeRefusal::check},
      {"too short", good.substr(0, 12), CodeRefusal::length},
      {"an O for a zero", "O" + good.substr(1), CodeRefusal::character},
      {"nothing typed", "", CodeRefusal::length},
  };
  for (const bool english : {false, true}) {
    (english ? form().MenuEnglish : form().MenuFrancais)->trigger();
    for (const Refused& c : cases) {
      refusals_.clear();
      form().set_code_asker(
          [&] { return std::optional<QString>(QString::fromStdString(c.typed)); });
      form().MenuOuvrirPuzzle->trigger();
      ASSERT_EQ(refusals_.size(), 1) << c.what;
      EXPECT_EQ(refusals_.front(), text_in(refusal_text(c.refusal), english)) << c.what;
      EXPECT_EQ(state().mark_grid, before.mark_grid) << c.what;
      EXPECT_EQ(state().solution_grid, before.solution_grid) << c.what;
      EXPECT_EQ(state().fleet_register, before.fleet_register) << c.what;
      EXPECT_EQ(form().level(), 1) << c.what;
      EXPECT_EQ(form().Label1->text(), trace_before) << c.what;
      EXPECT_EQ(form().puzzle_code_now(), code_before) << c.what;
      EXPECT_TRUE(form().play_record().record().game_under_way()) << c.what;
    }
  }
  EXPECT_EQ(text_in(refusal_text(CodeRefusal::check), true),
            "This code has a typing mistake: a character is wrong, or two are swapped.");
  // Cancelled, the dialog changes nothing either.
  refusals_.clear();
  form().set_code_asker([] { return std::optional<QString>(); });
  form().MenuOuvrirPuzzle->trigger();
  EXPECT_TRUE(refusals_.isEmpty());
  EXPECT_EQ(state().mark_grid, before.mark_grid);
}

// The dialog and the refusal as a player meets them: the program's own, with Qt's buttons in
// the window's language, typed into by keys.
TEST(CodeDialog, AsksInTheWindowsLanguageAndRefusesInABoxOfItsLanguage) {
  WindowUnderTest window(mode_on("ENGLISH"));
  TForm1& form = window.form();
  start(form);
  const Puzzle puzzle = other_players_puzzle(2, 555);
  const QString code = QString::fromStdString(puzzle_code(puzzle).value());
  QStringList seen;
  QStringList box_seen;
  // Answers the next dialog as a player would, then the next refusal box if one comes.
  const auto answer_dialog = [&](const QString& typed) {
    auto* poll = new QTimer(&form);
    poll->setInterval(10);
    QObject::connect(poll, &QTimer::timeout, [&seen, &box_seen, poll, typed] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* dialog = qobject_cast<QInputDialog*>(modal); dialog && dialog->isVisible()) {
        seen << dialog->windowTitle() << dialog->labelText() << dialog->okButtonText()
             << dialog->cancelButtonText();
        QLineEdit* edit = dialog->findChild<QLineEdit*>();
        QTest::keyClicks(edit, typed);
        QTest::keyClick(edit, Qt::Key_Return);
      } else if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
        box_seen << box->windowTitle() << box->text();
        for (QAbstractButton* button : box->buttons()) box_seen << button->text();
        box->buttons().front()->click();
      }
    });
    poll->start();
    return poll;
  };
  QTimer* poll = answer_dialog(code);
  form.MenuOuvrirPuzzle->trigger();
  delete poll;
  EXPECT_EQ(seen,
            (QStringList{"Open a puzzle",
                         "Puzzle code (dashes, blanks and case as you like):", "OK", "Cancel"}));
  EXPECT_TRUE(box_seen.isEmpty());
  expect_board_of(form, puzzle);

  // A typing mistake: a box of the window's language, OK to close it, the board as it was.
  form.MenuFrancais->trigger();
  QString wrong = code;
  wrong[0] = wrong[0] == QLatin1Char('A') ? QLatin1Char('B') : QLatin1Char('A');
  seen.clear();
  poll = answer_dialog(wrong);
  form.MenuOuvrirPuzzle->trigger();
  delete poll;
  EXPECT_EQ(seen.value(0), "Ouvrir un puzzle");
  EXPECT_EQ(seen.value(3), "Annuler");
  EXPECT_EQ(box_seen, (QStringList{QString::fromUtf8("Code refusé"),
                                   QString::fromUtf8("Ce code a une faute de frappe : un caractère "
                                                     "est faux, ou deux sont inversés."),
                                   "OK"}));
  expect_board_of(form, puzzle);
}

TEST_F(CodesInTheWindow, TheDailyCommandStartsTheDaysPuzzleAtTheCurrentLevel) {
  form().MenuDifficile->trigger();
  for (const CalendarDate date : {CalendarDate{2024, 2, 29}, CalendarDate{2026, 12, 31}}) {
    form().set_today([date] { return date; });
    form().MenuPuzzleDuJour->trigger();
    expect_board_of(form(), daily_puzzle(date, 2));
    EXPECT_EQ(last_announcement(*form().StringGridGame), "Puzzle du jour, niveau 2");
  }
  EXPECT_TRUE(form().MenuDifficile->isChecked());
}

TEST_F(CodesInTheWindow, TheStatisticsShowTheDailiesWonAndTheRunsOfDays) {
  CalendarDate today{2025, 12, 31};
  form().set_today([&today] { return today; });
  const auto win_daily = [&] {
    form().MenuPuzzleDuJour->trigger();
    play_to_the_win();
    form().BitBtnOK->click();
  };
  win_daily();
  today = {2026, 1, 1};
  win_daily();
  // The same daily again counts once; a puzzle from a code is no daily.
  win_daily();
  ASSERT_TRUE(form().open_puzzle_code(
      QString::fromStdString(puzzle_code(other_players_puzzle(1, 2)).value())));
  play_to_the_win();
  form().BitBtnOK->click();
  // Yesterday's daily, kept overnight and won today, counts for its date.
  today = {2026, 1, 3};
  form().set_today([] { return CalendarDate{2026, 1, 2}; });
  form().MenuPuzzleDuJour->trigger();
  form().set_today([&today] { return today; });
  play_to_the_win();
  form().BitBtnOK->click();

  form().MenuStatistiques->trigger();
  TFormStatistics* statistics = form().play_record().statistics_window();
  ASSERT_NE(statistics, nullptr);
  const QTableWidget* grid = statistics->GridStatistics;
  const auto cell = [&](int row, int level) { return grid->item(row, level - 1)->text(); };
  EXPECT_EQ(grid->verticalHeaderItem(10)->text(), QString::fromUtf8("Puzzles du jour gagnés"));
  EXPECT_EQ(grid->verticalHeaderItem(12)->text(), "Meilleure suite de jours");
  // 31 December, 1 and 2 January: three dailies in a row, still going on the 3rd.
  EXPECT_EQ((QStringList{cell(10, 1), cell(11, 1), cell(12, 1)}), (QStringList{"3", "3", "3"}));
  EXPECT_EQ(cell(1, 1), "5");
  EXPECT_EQ((QStringList{cell(10, 2), cell(11, 2), cell(12, 2)}), (QStringList{"0", "0", "0"}));
  form().MenuEnglish->trigger();
  EXPECT_EQ(grid->verticalHeaderItem(11)->text(), "Days in a row now");
  // A day without one ends the run going on; the best stays.
  form().MenuStatistiques->trigger();
  today = {2026, 1, 5};
  form().MenuStatistiques->trigger();
  EXPECT_EQ((QStringList{cell(10, 1), cell(11, 1), cell(12, 1)}), (QStringList{"3", "0", "3"}));
  EXPECT_NE(test::read_bytes(window_.settings_folder() / "korvelix.rec")
                .find("DAILY=3 3 3 20260102 0 0 0 0 0 0 0 0"),
            std::string::npos);
}

TEST(CodeInTheKeptGame, APuzzleFromACodeIsKeptAcrossClosingWithItsCode) {
  test::TempFolder folder;
  WindowOptions options = mode_on("ENGLISH");
  options.folder = folder.path();
  const Puzzle puzzle = other_players_puzzle(2, 31337);
  const QString code = QString::fromStdString(puzzle_code(puzzle).value());
  BoardState kept;
  {
    WindowUnderTest window(options);
    TForm1& form = window.form();
    start(form);
    ASSERT_TRUE(form.open_puzzle_code(code));
    const BoardState& state = form.board_state();
    for (int c = 1; c <= kSeaSize; ++c) {
      if (state.open_grid(c, 4) == kOpen && state.mark_grid(c, 4) == kMarkBlank) {
        form.StringGridGameSquarePlayed(MouseButton::right, c, 4);
        break;
      }
    }
    kept = state;
    form.close();
  }
  options.settings.reset();
  WindowUnderTest window(options);
  TForm1& form = window.form();
  start(form);
  EXPECT_EQ(form.board_state().mark_grid, kept.mark_grid);
  EXPECT_EQ(form.board_state().solution_grid, kept.solution_grid);
  EXPECT_EQ(form.puzzle_code_now(), code);
  EXPECT_TRUE(window.recorder().calls.isEmpty())
      << window.recorder().calls.join('\n').toStdString();
}

// A code given on the command line: the window turns the mode on and starts its puzzle
// instead of the first New; a bad one is refused and the usual first game starts.
TEST(CodeAtStart, TheCommandLinesCodeIsTheFirstGame) {
  const Puzzle puzzle = other_players_puzzle(1, 8080);
  {
    WindowOptions options;
    options.settings = "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\n";
    WindowUnderTest window(options);
    TForm1& form = window.form();
    form.set_start_code(QString::fromStdString(puzzle_code(puzzle).value()));
    start(form);
    EXPECT_TRUE(form.single_solution());
    expect_board_of(form, puzzle);
  }
  {
    WindowUnderTest window(mode_on("ENGLISH"));
    TForm1& form = window.form();
    QStringList refusals;
    form.set_refusal_teller([&](const QString& text) { refusals << text; });
    form.set_start_code(QStringLiteral("abc-def"));
    start(form);
    EXPECT_EQ(refusals, QStringList{text_in(refusal_text(CodeRefusal::length), true)});
    EXPECT_TRUE(form.board_state().game_started);
    EXPECT_FALSE(form.puzzle_code_now().isEmpty());
  }
}

}  // namespace
}  // namespace korvelix
