// Playing with the keyboard on the real window: the cursor's steps, W/E and S/N on each
// kind of square and after the end of a game, F1 and F2, Enter on the win panel, and the
// cursor drawn over the board but never into its surface.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "bevel_panel.h"
#include "board_accessible.h"
#include "board_grid.h"
#include "core_fixtures.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

const QRgb kCursorColour = qRgb(255, 140, 0);

// A shown window holding the sample fleet with every square blank; nothing was pressed.
class BoardKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    form().show();
    form().Timerdebut->stop();
    state() = testing::board_from_text(testing::kSampleFleet);
    form().StringGridGame->clear_surface();
  }
  BoardState& state() { return window_.form().board_state(); }
  TForm1& form() { return window_.form(); }
  BoardGrid& board() { return *window_.form().StringGridGame; }
  QStringList& calls() { return window_.recorder().calls; }
  void key(Qt::Key k) { QTest::keyClick(&board(), k); }
  // Takes the cursor to (column, row) with keys alone.
  void go_to(int column, int row) {
    key(Qt::Key_PageUp);
    key(Qt::Key_Home);
    for (int c = 1; c < column; ++c) key(Qt::Key_Right);
    for (int r = 1; r < row; ++r) key(Qt::Key_Down);
  }
  void mark_all_correctly() {
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        state().mark_grid(c, r) =
            is_ship_code(state().solution_grid(c, r)) ? kMarkShip : kMarkWater;
      }
    }
  }

  test::WindowUnderTest window_;
};

TEST_F(BoardKeys, TheBoardHasTheFocusAndTheCursorStartsHiddenOnTheTopLeftSquare) {
  EXPECT_EQ(form().focusWidget(), &board());
  EXPECT_FALSE(board().cursor_shown());
  EXPECT_EQ(board().cursor(), (BoardCursor{1, 1}));
}

// A1 holds the carrier's bow: a stray W there, before the player saw the cursor, would
// lose the game. Whatever the first key, it only shows the cursor where it stands; the same
// holds after a mouse release has hidden it. The key after that acts.
TEST_F(BoardKeys, TheFirstKeyWhileTheCursorIsHiddenOnlyShowsIt) {
  const Qt::Key keys[] = {Qt::Key_W,     Qt::Key_E,    Qt::Key_S,   Qt::Key_N,
                          Qt::Key_Right, Qt::Key_Down, Qt::Key_End, Qt::Key_PageDown};
  for (const bool after_click : {false, true}) {
    for (const Qt::Key first : keys) {
      SCOPED_TRACE(::testing::Message()
                   << "key " << first << (after_click ? " after a click" : ""));
      test::WindowUnderTest window;
      TForm1& form = window.form();
      form.show();
      form.Timerdebut->stop();
      form.board_state() = testing::board_from_text(testing::kSampleFleet);
      form.board_state().game_started = true;
      BoardGrid& grid = *form.StringGridGame;
      if (after_click) {
        QTest::keyClick(&grid, Qt::Key_Home);
        QTest::keyClick(&grid, Qt::Key_Down);  // to (1, 2), a carrier square too
        QTest::mouseClick(&grid, Qt::LeftButton, {}, BoardGrid::drawing_origin() + QPoint(5, 5));
        ASSERT_FALSE(grid.cursor_shown());
      }
      const BoardCursor where = grid.cursor();
      const BoardState before = form.board_state();
      QTest::keyClick(&grid, first);
      EXPECT_TRUE(grid.cursor_shown());
      EXPECT_EQ(grid.cursor(), where);
      EXPECT_EQ(form.board_state().mark_grid, before.mark_grid);
      EXPECT_FALSE(form.board_state().game_over);
      EXPECT_TRUE(window.recorder().calls.isEmpty());
    }
  }
  // Once shown, the next key acts at once.
  key(Qt::Key_Home);
  key(Qt::Key_Right);
  EXPECT_EQ(board().cursor(), (BoardCursor{2, 1}));
  key(Qt::Key_W);
  EXPECT_TRUE(state().game_over);
}

// A key that would take the cursor off the sea leaves it where it is and says "Bord" (in
// English "Edge"), so that it does not seem lost; a key that moves it, or the first key,
// which only shows it, says nothing of the kind.
TEST_F(BoardKeys, ArrowsStopAtTheEdgesSayingSoAndHomeEndPageKeysJump) {
  struct Step {
    Qt::Key key;
    int presses;
    BoardCursor at;
    bool edge;  // the last press was against the edge
  };
  const Step steps[] = {
      {Qt::Key_Left, 1, {1, 1}, false},  // the first key: the cursor shows, on the edge
      {Qt::Key_Up, 1, {1, 1}, true},          {Qt::Key_Right, 9, {10, 1}, false},
      {Qt::Key_Right, 3, {10, 1}, true},      {Qt::Key_Down, 12, {10, 10}, true},
      {Qt::Key_Home, 1, {1, 10}, false},      {Qt::Key_Left, 1, {1, 10}, true},
      {Qt::Key_Home, 1, {1, 10}, true},       {Qt::Key_End, 1, {10, 10}, false},
      {Qt::Key_PageUp, 1, {10, 1}, false},    {Qt::Key_PageUp, 1, {10, 1}, true},
      {Qt::Key_PageDown, 1, {10, 10}, false},
  };
  for (const Step& step : steps) {
    for (int i = 0; i < step.presses; ++i) {
      announce(board(), QStringLiteral("before"));
      key(step.key);
    }
    EXPECT_EQ(board().cursor(), step.at) << "after key " << step.key;
    EXPECT_EQ(last_announcement(board()), step.edge ? "Bord" : "before")
        << "after key " << step.key;
  }
  // In the window's language.
  form().MenuEnglish->trigger();
  key(Qt::Key_Down);
  key(Qt::Key_Down);
  EXPECT_EQ(board().cursor(), (BoardCursor{10, 10}));
  EXPECT_EQ(last_announcement(board()), "Edge");
}

TEST_F(BoardKeys, EachKeyOnEachKindOfSquareAndAfterTheEndOfAGame) {
  enum class Before { playing, lost, won };
  struct Case {
    const char* what;
    Before before;
    int column, row;
    std::uint8_t mark_before;
    Qt::Key key;
    std::uint8_t mark_after;
    QStringList sounds;
  };
  // (5, 5) and (7, 1) are water, (9, 2) and (3, 5) submarines, (1, 1) the carrier's bow.
  const Case cases[] = {
      {"W on blank water", Before::playing, 5, 5, kMarkBlank, Qt::Key_W, kMarkWater, {}},
      {"E on blank water", Before::playing, 5, 5, kMarkBlank, Qt::Key_E, kMarkWater, {}},
      {"W on ship-marked water", Before::playing, 5, 5, kMarkShip, Qt::Key_W, kMarkWater, {}},
      {"S on blank", Before::playing, 5, 5, kMarkBlank, Qt::Key_S, kMarkShip, {}},
      {"N on a ship mark", Before::playing, 9, 2, kMarkShip, Qt::Key_N, kMarkBlank, {}},
      {"S on water", Before::playing, 5, 5, kMarkWater, Qt::Key_S, kMarkWater, {}},
      {"N on water", Before::playing, 5, 5, kMarkWater, Qt::Key_N, kMarkWater, {}},
      {"W on a blank ship square",
       Before::playing,
       9,
       2,
       kMarkBlank,
       Qt::Key_W,
       kMarkWater,
       {"sound WAT.WAV"}},
      {"E on a ship-marked ship square",
       Before::playing,
       3,
       5,
       kMarkShip,
       Qt::Key_E,
       kMarkWater,
       {"sound WAT.WAV"}},
      {"W on a given ship", Before::playing, 1, 1, kMarkShip, Qt::Key_W, kMarkShip, {}},
      {"S on a given ship", Before::playing, 1, 1, kMarkShip, Qt::Key_S, kMarkShip, {}},
      {"W after a loss", Before::lost, 5, 5, kMarkBlank, Qt::Key_W, kMarkBlank, {}},
      {"S after a loss", Before::lost, 5, 5, kMarkBlank, Qt::Key_S, kMarkBlank, {}},
      {"W on water after a win",
       Before::won,
       7,
       1,
       kMarkWater,
       Qt::Key_W,
       kMarkWater,
       {"sound APP.WAV"}},
      {"S on water after a win", Before::won, 7, 1, kMarkWater, Qt::Key_S, kMarkWater, {}},
      {"S on a ship after a win", Before::won, 9, 2, kMarkShip, Qt::Key_S, kMarkShip, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::WindowUnderTest window;
    TForm1& form = window.form();
    form.show();
    form.Timerdebut->stop();
    BoardState& state = form.board_state();
    state = testing::board_from_text(testing::kSampleFleet);
    // The carrier, columns 1 to 4 of row 1, was given.
    for (int column = 1; column <= 4; ++column) {
      state.mark_grid(column, 1) = kMarkShip;
      state.open_grid(column, 1) = kLocked;
    }
    if (c.before == Before::lost) {
      form.StringGridGame->play(MouseButton::left, 9, 4);  // a submarine
      ASSERT_TRUE(state.game_over);
    }
    if (c.before == Before::won) {
      for (int column = 1; column <= kSeaSize; ++column) {
        for (int row = 1; row <= kSeaSize; ++row) {
          state.mark_grid(column, row) =
              is_ship_code(state.solution_grid(column, row)) ? kMarkShip : kMarkWater;
        }
      }
      state.mark_grid(10, 10) = kMarkBlank;
      form.StringGridGame->play(MouseButton::left, 10, 10);
      ASSERT_TRUE(form.PanelReussi->isVisible());
      form.BitBtnOK->click();
    }
    state.mark_grid(c.column, c.row) = c.mark_before;
    window.recorder().calls.clear();
    const BoardState before = state;

    QTest::keyClick(form.StringGridGame, Qt::Key_PageUp);
    QTest::keyClick(form.StringGridGame, Qt::Key_Home);
    for (int i = 1; i < c.column; ++i) QTest::keyClick(form.StringGridGame, Qt::Key_Right);
    for (int i = 1; i < c.row; ++i) QTest::keyClick(form.StringGridGame, Qt::Key_Down);
    EXPECT_EQ(state.mark_grid, before.mark_grid) << "moving the cursor changed the board";
    QTest::keyClick(form.StringGridGame, c.key);

    EXPECT_EQ(state.mark_grid(c.column, c.row), c.mark_after);
    EXPECT_EQ(window.recorder().calls, c.sounds);
    const bool loses = c.sounds == QStringList{"sound WAT.WAV"};
    EXPECT_EQ(state.game_over, c.before == Before::lost || loses);
    EXPECT_EQ(form.PanelReussi->isVisible(), c.sounds == QStringList{"sound APP.WAV"});
    // Only the cursor's square may change.
    Grid expected = before.mark_grid;
    expected(c.column, c.row) = c.mark_after;
    EXPECT_EQ(state.mark_grid, expected);
  }
}

// The same square played with W and with a left click, and with S and a right click, on
// two windows holding the same game: the same board state and the same surface.
TEST(BoardKeysAndMouse, AKeyAndTheSameClickLeaveTheSameBoardAndTheSamePixels) {
  test::WindowUnderTest by_keys;
  test::WindowUnderTest by_mouse;
  for (test::WindowUnderTest* window : {&by_keys, &by_mouse}) {
    window->form().show();
    window->form().Timerdebut->stop();
    window->form().board_state() = testing::board_from_text(testing::kSampleFleet);
    window->form().board_state().game_started = true;
    window->form().StringGridGame->clear_surface();
  }
  BoardGrid& keys = *by_keys->StringGridGame;
  BoardGrid& mouse = *by_mouse->StringGridGame;
  const auto click = [&](Qt::MouseButton button, int column, int row) {
    QTest::mouseClick(&mouse, button, {},
                      BoardGrid::drawing_origin() + QPoint(41 * column + 20, 41 * row + 20));
  };
  // Water at (5, 5); a ship mark at (9, 2); then the loss on (3, 5).
  QTest::keyClick(&keys, Qt::Key_Home);      // shows the cursor
  QTest::keyClick(&keys, Qt::Key_PageDown);  // row 10
  for (int i = 0; i < 5; ++i) QTest::keyClick(&keys, Qt::Key_Up);
  for (int i = 0; i < 4; ++i) QTest::keyClick(&keys, Qt::Key_Right);
  ASSERT_EQ(keys.cursor(), (BoardCursor{5, 5}));
  QTest::keyClick(&keys, Qt::Key_W);
  click(Qt::LeftButton, 5, 5);
  EXPECT_EQ(by_keys->board_state().mark_grid, by_mouse->board_state().mark_grid);
  EXPECT_EQ(keys.surface(), mouse.surface());

  QTest::keyClick(&keys, Qt::Key_End);
  QTest::keyClick(&keys, Qt::Key_Left);
  QTest::keyClick(&keys, Qt::Key_PageUp);
  QTest::keyClick(&keys, Qt::Key_Down);
  ASSERT_EQ(keys.cursor(), (BoardCursor{9, 2}));
  QTest::keyClick(&keys, Qt::Key_S);
  click(Qt::RightButton, 9, 2);
  EXPECT_EQ(by_keys->board_state().mark_grid, by_mouse->board_state().mark_grid);
  EXPECT_EQ(keys.surface(), mouse.surface());

  QTest::keyClick(&keys, Qt::Key_Home);
  QTest::keyClick(&keys, Qt::Key_Right);
  QTest::keyClick(&keys, Qt::Key_Right);
  for (int i = 0; i < 3; ++i) QTest::keyClick(&keys, Qt::Key_Down);
  ASSERT_EQ(keys.cursor(), (BoardCursor{3, 5}));
  QTest::keyClick(&keys, Qt::Key_E);
  click(Qt::LeftButton, 3, 5);
  EXPECT_TRUE(by_keys->board_state().game_over);
  EXPECT_EQ(by_keys->board_state().mark_grid, by_mouse->board_state().mark_grid);
  EXPECT_EQ(by_keys->board_state().game_over, by_mouse->board_state().game_over);
  EXPECT_EQ(keys.surface(), mouse.surface());
  EXPECT_EQ(by_keys.recorder().calls, by_mouse.recorder().calls);
}

TEST_F(BoardKeys, TheCursorIsDrawnOverTheSurfaceNeverIntoIt) {
  state().game_started = true;
  form().MenuNouveau->trigger();
  const QImage surface_before = board().surface().copy();
  const QImage shown_before = test::shown_board(form());

  key(Qt::Key_Home);  // shows the cursor
  key(Qt::Key_Down);  // to (1, 2)
  key(Qt::Key_Right);
  key(Qt::Key_Right);  // to (3, 2)
  EXPECT_EQ(board().surface(), surface_before);
  const QImage shown = test::shown_board(form());
  const QRect frame = BoardGrid::cursor_frame({3, 2});
  int differing_outside = 0;
  int cursor_pixels = 0;
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      if (frame.contains(x, y)) {
        cursor_pixels += shown.pixel(x, y) == kCursorColour;
      } else {
        differing_outside += shown.pixel(x, y) != shown_before.pixel(x, y);
      }
    }
  }
  EXPECT_EQ(differing_outside, 0);
  // A whole frame two pixels wide: the grid lines around the square and its outer pixels.
  EXPECT_EQ(cursor_pixels, 42 * 42 - 38 * 38);
  EXPECT_EQ(frame, QRect(41 * 3 - 1, 41 * 2 - 1, 42, 42));
  // Inside the frame the square shows as before.
  EXPECT_EQ(shown.copy(41 * 3 + 1, 41 * 2 + 1, 38, 38),
            shown_before.copy(41 * 3 + 1, 41 * 2 + 1, 38, 38));

  // New keeps the cursor where it is.
  form().MenuNouveau->trigger();
  EXPECT_EQ(board().cursor(), (BoardCursor{3, 2}));
  EXPECT_TRUE(board().cursor_shown());

  // A mouse release on the board hides it (here on the header strip, which plays nothing),
  // and every pixel is as the surface alone makes it; the next key shows it again.
  QTest::mouseClick(&board(), Qt::LeftButton, {}, BoardGrid::drawing_origin() + QPoint(20, 20));
  EXPECT_FALSE(board().cursor_shown());
  const QImage after_click = test::shown_board(form());
  const QImage surface_now = board().surface().copy();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      EXPECT_EQ(after_click.copy(41 * c, 41 * r, 40, 40), surface_now.copy(41 * c, 41 * r, 40, 40))
          << c << "," << r;
    }
  }
  key(Qt::Key_Left);
  EXPECT_TRUE(board().cursor_shown());
  EXPECT_EQ(board().cursor(), (BoardCursor{3, 2}));
  key(Qt::Key_Left);
  EXPECT_EQ(board().cursor(), (BoardCursor{2, 2}));
}

TEST_F(BoardKeys, UntilAKeyIsPressedTheBoardShowsNoCursor) {
  state().game_started = true;
  form().MenuNouveau->trigger();
  const QImage shown = test::shown_board(form());
  for (int y = 0; y < shown.height(); ++y) {
    for (int x = 0; x < shown.width(); ++x) {
      ASSERT_NE(shown.pixel(x, y), kCursorColour) << x << "," << y;
    }
  }
}

TEST_F(BoardKeys, F2StartsANewGameF1AsksForTheHelpAndEnterPressesOk) {
  state().game_started = true;
  form().MenuNouveau->trigger();
  const Grid solution = state().solution_grid;
  const QString trace = form().Label1->text();
  key(Qt::Key_F2);
  EXPECT_NE(form().Label1->text(), trace);
  EXPECT_NE(state().solution_grid, solution);
  key(Qt::Key_F1);
  EXPECT_EQ(calls(), QStringList({"help KORVELIX_FR.HLP in French"}));
  form().MenuEnglish->trigger();
  key(Qt::Key_F1);
  EXPECT_EQ(calls(),
            QStringList({"help KORVELIX_FR.HLP in French", "help KORVELIX_EN.HLP in English"}));

  // Enter while the board has the focus still presses OK on the win panel.
  mark_all_correctly();
  state().mark_grid(10, 10) = kMarkBlank;
  go_to(10, 10);
  key(Qt::Key_E);
  ASSERT_TRUE(form().PanelReussi->isVisible());
  key(Qt::Key_Return);
  EXPECT_FALSE(form().PanelReussi->isVisible());
}

}  // namespace
}  // namespace korvelix
