// The single solution mode in the window: its item at the end of the Level menu in both
// languages, a new game at once when it changes, puzzles with one answer while it is on,
// painted exactly as New paints any puzzle, and its line in the settings file.
#include <gtest/gtest.h>

#include <QAction>
#include <QActionGroup>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTest>
#include <QTimer>

#include "board_grid.h"
#include "board_painting.h"
#include "new_game.h"
#include "null_painter.h"
#include "single_solution_game.h"
#include "solver.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

using test::WindowOptions;
using test::WindowUnderTest;

bool one_answer(TForm1& form) {
  return count_layouts(shown_puzzle(form.board_state()), 2) == 1;
}

TEST(SingleSolutionItem, EndsTheLevelMenuAfterASeparatorUncheckedAndNamedInEachLanguage) {
  WindowUnderTest window;
  TForm1& form = window.form();
  const QList<QAction*> items = form.menuNiveau->actions();
  ASSERT_EQ(items.size(), 5);
  EXPECT_EQ(items[0], form.MenuFacile);
  EXPECT_EQ(items[2], form.MenuExpert);
  EXPECT_TRUE(items[3]->isSeparator());
  EXPECT_EQ(items[4], form.MenuSolutionUnique);
  EXPECT_TRUE(form.MenuSolutionUnique->isCheckable());
  EXPECT_FALSE(form.MenuSolutionUnique->isChecked());
  EXPECT_EQ(form.MenuSolutionUnique->actionGroup(), nullptr) << "not one of the levels";

  EXPECT_EQ(form.MenuSolutionUnique->text(), "Solution unique");
  form.MenuEnglish->trigger();
  EXPECT_EQ(form.MenuSolutionUnique->text(), "Single solution");
  form.MenuFrancais->trigger();
  EXPECT_EQ(form.MenuSolutionUnique->text(), "Solution unique");
  // A language switch leaves the mode as it is.
  form.MenuSolutionUnique->trigger();
  form.MenuEnglish->trigger();
  EXPECT_TRUE(form.MenuSolutionUnique->isChecked());
}

TEST(SingleSolutionItem, EachChangeStartsANewGameAtOnceAndKeepsTheLevel) {
  WindowUnderTest window;
  TForm1& form = window.form();
  form.MenuDifficile->trigger();
  BoardState& state = form.board_state();
  state.mark_grid(1, 1) = kMarkShip;
  state.game_over = true;
  const QString trace = form.Label1->text();

  form.MenuSolutionUnique->trigger();
  EXPECT_TRUE(form.single_solution());
  EXPECT_FALSE(state.game_over) << "the game in progress is dropped";
  EXPECT_NE(form.Label1->text(), trace);
  EXPECT_TRUE(form.Label1->text().startsWith("tirage PA : "));
  EXPECT_EQ(form.level(), 2);
  EXPECT_TRUE(one_answer(form));

  const QString on_trace = form.Label1->text();
  form.MenuSolutionUnique->trigger();
  EXPECT_FALSE(form.single_solution());
  EXPECT_NE(form.Label1->text(), on_trace);
  EXPECT_EQ(form.level(), 2);
}

TEST(SingleSolutionItem, WhileOnEveryNewAndLevelChangeGivesAPuzzleWithOneAnswer) {
  WindowUnderTest window;
  TForm1& form = window.form();
  form.MenuSolutionUnique->trigger();
  for (QAction* level : {form.MenuExpert, form.MenuDifficile, form.MenuFacile}) {
    level->trigger();
    EXPECT_TRUE(one_answer(form)) << level->text().toStdString();
    for (int k = 0; k < 10; ++k) {
      form.MenuNouveau->trigger();
      ASSERT_TRUE(one_answer(form)) << level->text().toStdString() << ", New " << k;
    }
  }
}

// The mode's New paints its puzzle over whatever the board showed (here a lost game with
// its overlay), and the player sees exactly what today's New paints for that puzzle on a
// fresh board.
TEST(SingleSolutionItem, ThePuzzleLooksLikeAnyOtherOnTheBoard) {
  for (const std::uint64_t seed : {5u, 6u, 11u}) {
    WindowOptions options;
    options.seed = seed;
    WindowUnderTest window(options);
    TForm1& form = window.form();
    form.board_state().game_started = true;
    form.MenuExpert->trigger();
    BoardState& state = form.board_state();
    for (int c = 1; c <= kSeaSize; ++c) state.mark_grid(c, 4) = kMarkShip;
    state.game_over = true;
    form.FormPaint();
    form.MenuSolutionUnique->trigger();

    // The same draws outside the window: the level change's New, then the attempts.
    NullPainter unseen;
    ClockRandom random(seed);
    BoardState scratch;
    new_game(scratch, random, unseen, 3);
    const SingleSolutionGame game = new_single_solution_game(scratch, random, unseen, 3);
    ASSERT_TRUE(game.revealed.empty());
    ClockRandom replay(seed);
    for (int k = 0; k < game.attempts; ++k) new_game(scratch, replay, unseen, 3);
    BoardGrid fresh;
    BoardState today;
    today.game_started = true;
    new_game(today, replay, fresh, 3);
    // The mode shows over any puzzle what its clues come to (the lines New watered are done).
    fresh.set_game(&today, [] { return false; });
    fresh.set_clue_states_shown(true);

    EXPECT_EQ(today.solution_grid, state.solution_grid) << "seed " << seed;
    EXPECT_EQ(today.mark_grid, state.mark_grid) << "seed " << seed;
    // As shown, with the grid lines over the surface.
    const QImage expected =
        fresh.grab(QRect(BoardGrid::drawing_origin(), QSize(kBoardPixels, kBoardPixels)))
            .toImage()
            .convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(test::shown_board(form) == expected) << "seed " << seed;
  }
}

TEST(SingleSolutionSettings, UniqueOnChecksTheItemAndBuildsNoEarlyGame) {
  WindowOptions options;
  options.settings = "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=1\r\nUNIQUE=1\r\n";
  WindowUnderTest window(options);
  TForm1& form = window.form();
  EXPECT_TRUE(form.MenuSolutionUnique->isChecked());
  EXPECT_EQ(form.MenuSolutionUnique->text(), "Single solution");
  EXPECT_EQ(form.Label1->text(), "Label1") << "no early game";
  EXPECT_TRUE(window.recorder().calls.isEmpty());

  // The start-up timer's New builds the first game, in the mode.
  form.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.board_state().game_started; }, 10000));
  EXPECT_TRUE(form.Label1->text().startsWith("tirage PA : "));
  EXPECT_TRUE(one_answer(form));
}

TEST(SingleSolutionSettings, OnlyTheExactLinesSetTheModeAndTheLastOneStays) {
  const struct {
    const char* text;
    bool on;
  } cases[] = {
      {"UNIQUE=1\r\n", true},  {"UNIQUE=1\r\nUNIQUE=0\r\n", false}, {"UNIQUE=0\nUNIQUE=1\n", true},
      {"unique=1\r\n", false}, {"UNIQUE = 1\r\n", false},           {"UNIQUE=1 \r\n", false},
      {"UNIQUE=2\r\n", false},
  };
  for (const auto& c : cases) {
    WindowOptions options;
    options.settings = c.text;
    WindowUnderTest window(options);
    EXPECT_EQ(window->single_solution(), c.on) << testing::PrintToString(std::string(c.text));
    EXPECT_EQ(window->Label1->text(), "Label1");
  }
}

TEST(SingleSolutionSettings, SavedWithAFourthLineOnlyWhileOnAndReadBack) {
  const std::string three_lines = "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=3\r\n";
  std::string saved;
  {
    WindowUnderTest window;
    window->MenuExpert->trigger();
    window->MenuSolutionUnique->trigger();
    window->close();
    saved = test::read_bytes(window.settings_folder() / "korvelix.ini");
    EXPECT_EQ(saved, three_lines + "UNIQUE=1\r\n");
    EXPECT_EQ(window->MemoFileInit->toPlainText(),
              "[KORVELIX]\nLANGUAGE=FRENCH\nLEVEL=3\nUNIQUE=1");
  }
  {
    WindowOptions options;
    options.settings = saved;
    WindowUnderTest window(options);
    EXPECT_TRUE(window->single_solution());
    EXPECT_EQ(window->level(), 3);
    // Turned off, the file is the three lines it always was, byte for byte.
    window->MenuSolutionUnique->trigger();
    window->close();
    EXPECT_EQ(test::read_bytes(window.settings_folder() / "korvelix.ini"), three_lines);
  }
  {
    WindowOptions options;
    options.settings = three_lines;
    WindowUnderTest window(options);
    EXPECT_FALSE(window->single_solution());
    window->close();
    EXPECT_EQ(test::read_bytes(window.settings_folder() / "korvelix.ini"), three_lines);
  }
}

}  // namespace
}  // namespace korvelix
