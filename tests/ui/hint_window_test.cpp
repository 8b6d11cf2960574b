// Hint in the window: on the menu bar after Nouveau only while the single solution mode is
// on, its key H, the reason in a balloon by the square that the cursor frames, announced to
// a screen reader once, gone at the next move or New, nothing after a loss or a win, and
// each reason's text in both languages.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <optional>

#include "board_accessible.h"
#include "board_grid.h"
#include "board_painting.h"
#include "core_fixtures.h"
#include "hint.h"
#include "hint_marks.h"
#include "hint_texts.h"
#include "moves.h"
#include "play_record_keeper.h"
#include "spoken_texts.h"
#include "step_solver.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

using test::bar_texts;
using test::WindowOptions;
using test::WindowUnderTest;

// Reads the accessible description of one sea square, which is what a screen reader gets for it.
// Callers pass column first, as everywhere in these tests, while Qt's table interface takes the
// row first, so the two are swapped in the call. The numbers go through unchanged: the first sea
// square is 1 in both numberings, not 0.
QString description(TForm1& form, int column, int row) {
  // Qt keeps this interface in its own cache and owns it, so the helper must not delete it.
  QAccessibleInterface* board = QAccessible::queryAccessibleInterface(form.StringGridGame);
  return board->tableInterface()->cellAt(row, column)->text(QAccessible::Description);
}

// Crosses the two switches, mode and language, so the bar is checked after each change of one
// while the other keeps its value. The order is off/French, on/French, on/English, off/English,
// off/French. The list has to match whole and in order, so an item left behind or put in the wrong
// place fails too.
TEST(HintCommand, IsOnTheBarAfterNouveauOnlyWhileTheModeIsOn) {
  WindowUnderTest window;
  TForm1& form = window.form();
  // No settings are given to this window, so this list also fixes the defaults: French, with the
  // mode off. The last check compares with it again, to show that the round trip leaves no trace
  // on the bar.
  const QStringList plain = {"Nouveau", "Niveau", "Langue", "Info", "?"};
  EXPECT_EQ(bar_texts(form), plain);
  // The action is a toggle: this first trigger turns the mode on and the one further down turns it
  // off.
  form.MenuSolutionUnique->trigger();
  EXPECT_EQ(bar_texts(form),
            (QStringList{"Nouveau", "Indice", "Statistiques", "Puzzle", "Annuler", "Rétablir", "Niveau", "Langue", "Info", "?"}));
  form.MenuEnglish->trigger();
  EXPECT_EQ(bar_texts(form),
            (QStringList{"New", "Hint", "Statistics", "Puzzle", "Undo", "Redo", "Level", "Language", "Info", "?"}));
  // The mode ends while the window is in English: five entries leave together, and those that stay
  // keep their English names.
  form.MenuSolutionUnique->trigger();
  EXPECT_EQ(bar_texts(form), (QStringList{"New", "Level", "Language", "Info", "?"}));
  form.MenuFrancais->trigger();
  EXPECT_EQ(bar_texts(form), plain);
}

// Here no menu action runs before the check, so the bar must come out right from the start-up
// reading alone, with the language and the mode both taken from the settings text.
TEST(HintCommand, IsThereFromTheStartWhenTheSettingsFileTurnsTheModeOn) {
  WindowOptions options;
  options.settings = "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nUNIQUE=1\r\n";
  WindowUnderTest window(options);
  EXPECT_EQ(bar_texts(window.form()),
            (QStringList{"New", "Hint", "Statistics", "Puzzle", "Undo", "Redo", "Level", "Language", "Info", "?"}));
}

// Gives each test a shown window with a started game, the mode on and no timer pending. GoogleTest
// builds a new fixture object for every test, so a test may play, win or replace the board without
// touching the next one. Tests that need the wait before the first game, or a settings file, build
// their own window instead.
class HintInTheWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    form().show();
    // Left running, this timer would begin the first game by itself as soon as a test let events
    // run, and replace the board being checked. With it stopped, the flag on the next line has to
    // be set by hand, since nothing else will start the game.
    form().Timerdebut->stop();
    state().game_started = true;
    // A toggle, so it turns the mode on only because the window opens with it off. Giving the
    // fixture settings with UNIQUE=1 would make this line switch the mode off.
    form().MenuSolutionUnique->trigger();
  }
  TForm1& form() { return window_.form(); }
  // A reference to the window's own state: writing through it changes the game directly, without
  // the window's move handling, so no balloon, mark or announcement is updated by such a write.
  BoardState& state() { return form().board_state(); }

  WindowUnderTest window_;
};

// Follows one hint through its life: asked for, translated while it shows, played, left behind by
// the cursor, then asked for again and ended by New. The expected hint comes from the solver
// rather than from fixed text, so the test doesn't depend on which game is on the board.
TEST_F(HintInTheWindow, FramesTheSquareAndShowsTheReasonWithoutPlaying) {
  // A copy of the whole grid, not a reference, so the comparison after the hint can notice a
  // change to any square.
  const Grid marks = state().mark_grid;
  // The mouse hid the cursor: the hint shows it again.
  QTest::mouseClick(form().StringGridGame, Qt::MiddleButton, {}, QPoint(5, 5));
  // Without this check the later one for a shown cursor could pass just because the cursor had
  // never gone.
  ASSERT_FALSE(form().StringGridGame->cursor_shown());
  // Asked before the menu is used, on the same marks the window will see. The window must reach
  // the same step, and the rest of the test measures against this value.
  const std::optional<Hint> expected = next_hint(state());
  ASSERT_TRUE(expected);

  form().MenuIndice->trigger();
  EXPECT_EQ(state().mark_grid, marks) << "the hint played a move";
  const SquareRef square = expected->step.square;
  EXPECT_TRUE(form().StringGridGame->cursor_shown());
  EXPECT_EQ(form().StringGridGame->cursor(), (BoardCursor{square.column, square.row}));
  ASSERT_TRUE(form().hint_balloon()->isVisible());
  const QString french = hint_text(*expected, false);
  // The window is still in its default French here; the same step is compared with its English
  // text after the language is switched.
  EXPECT_EQ(form().hint_balloon()->text(), french);
  // The reason is spoken once, at once, in its spoken form (no colon). The square's
  // description is empty while the hint keeps the cursor there: a reader says the square,
  // then the reason, with no clues in between.
  EXPECT_EQ(last_announcement(*form().StringGridGame),
            QString::fromStdString(spoken_form(french.toStdString())));
  EXPECT_FALSE(last_announcement(*form().StringGridGame).contains(QLatin1Char(':')));
  EXPECT_EQ(description(form(), square.column, square.row), "");

  // The window's language, also while it shows.
  form().MenuEnglish->trigger();
  EXPECT_EQ(form().hint_balloon()->text(), hint_text(*expected, true));

  // The square played as the hint says: the hint leaves it, for the next square of its
  // reason if one is left (see FollowsTheNextSquareOfItsReason...).
  form().StringGridGameSquarePlayed(
      expected->step.value == kMarkShip ? MouseButton::right : MouseButton::left, square.column,
      square.row);
  // Worked out after the move, on the new marks. It is empty when the reason has no square left to
  // play, so the balloon may rightly stay or go depending on the game, and the test accepts the
  // one that fits.
  const std::optional<Hint> next = next_square_of(*expected, state());
  EXPECT_EQ(form().hint_balloon()->isVisible(), next.has_value());
  if (next) {
    EXPECT_EQ(form().hint_balloon()->text(), hint_text(*next, true));
  }
  // Even where the hint has moved on, the square just played must not keep the old reason in its
  // description.
  EXPECT_FALSE(description(form(), square.column, square.row).contains(hint_text(*expected, true)));
  // Once the player moves the cursor, the squares read their clues again, as the mode draws
  // them.
  const BoardCursor at = form().StringGridGame->cursor();
  // Steps left unless the cursor is in column 1, where it steps right, so the target is a
  // neighbour inside the sea in either case: from column 5 to column 4, from column 1 to column 2.
  const bool left = at.column > 1;
  QTest::keyClick(form().StringGridGame, left ? Qt::Key_Left : Qt::Key_Right);
  const int column = at.column + (left ? -1 : 1);
  // The step was along a row, and the square now framed is expected to read only the part about
  // its column. The square just left, checked next, reads its full clue text.
  EXPECT_EQ(description(form(), column, at.row),
            QString::fromStdString(left_in_column_text(state(), true, column, true)));
  EXPECT_EQ(description(form(), at.column, at.row),
            QString::fromStdString(clue_text(state(), true, at.column, at.row, true)));

  // So does New.
  form().MenuIndice->trigger();
  ASSERT_TRUE(form().hint_balloon()->isVisible());
  // The balloon has just been checked as visible, so its absence after this line is the work of
  // New and not a leftover from the cursor's move.
  form().MenuNouveau->trigger();
  EXPECT_FALSE(form().hint_balloon()->isVisible());
}

// Tries every moving key in one window. Each pass starts with H, so it has a balloon to lose
// whether or not the key before took one away, and the hinted square and its text are read afresh
// in each pass.
TEST_F(HintInTheWindow, AKeyThatMovesTheFrameOffTheSquareTakesTheHintAway) {
  // Each key that moves the frame, from the hinted square: the balloon stays only where the
  // frame stays (Home on the first column, for one).
  for (const Qt::Key key : {Qt::Key_Right, Qt::Key_Left, Qt::Key_Up, Qt::Key_Down, Qt::Key_Home,
                            Qt::Key_End, Qt::Key_PageUp, Qt::Key_PageDown}) {
    SCOPED_TRACE(static_cast<int>(key));
    QTest::keyClick(form().StringGridGame, Qt::Key_H);
    ASSERT_TRUE(form().hint_balloon()->isVisible());
    const BoardCursor hinted = form().StringGridGame->cursor();
    const QString text = form().hint_balloon()->text();
    QTest::keyClick(form().StringGridGame, key);
    // Whether the frame stayed is read from the cursor instead of a table of keys, so the test
    // holds wherever the hint happens to fall.
    const bool stayed = form().StringGridGame->cursor() == hinted;
    EXPECT_EQ(form().hint_balloon()->isVisible(), stayed);
    // Compares two yes-or-no answers: the note kept for the hinted square must equal the balloon's
    // text exactly when the frame has stayed. It catches a note that outlives its balloon as well
    // as one that is dropped too soon.
    EXPECT_EQ(form().StringGridGame->square_note(hinted.column, hinted.row) == text, stayed);
  }
}

// After an arrow key the frame and the hinted square are different squares. W has to act on the
// frame, and neither the arrow nor W may leave the balloon behind.
TEST_F(HintInTheWindow, WAfterAnArrowPlaysTheFramedSquareWithNoBalloonLeft) {
  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  ASSERT_TRUE(form().hint_balloon()->isVisible());
  const BoardCursor hinted = form().StringGridGame->cursor();
  // An arrow towards a blank square of hidden water beside the hinted one.
  struct Arrow {
    Qt::Key key;
    // The step in columns and in rows: right is 1, 0 and up is 0, -1, as rows are numbered
    // downwards.
    int dc, dr;
  };
  std::optional<Arrow> arrow;
  // The first direction that fits wins, because the test for an arrow already found skips the
  // others.
  for (const Arrow a : {Arrow{Qt::Key_Right, 1, 0}, Arrow{Qt::Key_Left, -1, 0},
                        Arrow{Qt::Key_Down, 0, 1}, Arrow{Qt::Key_Up, 0, -1}}) {
    const int c = hinted.column + a.dc;
    const int r = hinted.row + a.dr;
    // The bounds check has to come before the grid lookups: beside a hinted square in column 1,
    // the step to the left gives column 0. The solution must hold water there, because the test
    // goes on to mark that square as water and expects the game to continue.
    if (!arrow && inside_sea(c, r) && state().mark_grid(c, r) == kMarkBlank &&
        state().open_grid(c, r) == kOpen && state().solution_grid(c, r) == kWater) {
      arrow = a;
    }
  }
  // A hinted square with no such neighbour stops the test here with a message, before the empty
  // optional is read.
  ASSERT_TRUE(arrow) << "no blank water beside the hinted square";
  const BoardCursor framed{hinted.column + arrow->dc, hinted.row + arrow->dr};
  QTest::keyClick(form().StringGridGame, arrow->key);
  // Fatal on purpose: if the frame were elsewhere, W would play some other square and the checks
  // below would mean nothing.
  ASSERT_EQ(form().StringGridGame->cursor(), framed);
  EXPECT_FALSE(form().hint_balloon()->isVisible());
  QTest::keyClick(form().StringGridGame, Qt::Key_W);
  EXPECT_EQ(state().mark_grid(framed.column, framed.row), kMarkWater);
  // The square that was hinted must still be blank, which shows that W followed the frame and not
  // the hint.
  EXPECT_EQ(state().mark_grid(hinted.column, hinted.row), kMarkBlank);
  EXPECT_FALSE(form().hint_balloon()->isVisible());
  EXPECT_FALSE(state().game_over);
}

// Covers both halves of the mode's end: a balloon already showing goes away, and H brings no new
// one. The key needs its own check because a missing menu entry says nothing about the keyboard.
TEST_F(HintInTheWindow, TheKeyHAsksForItOnlyWhileTheModeIsOn) {
  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  EXPECT_TRUE(form().hint_balloon()->isVisible());
  form().MenuSolutionUnique->trigger();
  EXPECT_FALSE(form().hint_balloon()->isVisible()) << "the mode's end takes the hint away";
  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  EXPECT_FALSE(form().hint_balloon()->isVisible());
}

// Sets up each ending by writing to the state, not by playing, so the hint command is tested on
// its own. The two cases differ: for the loss there is a flag, for the win only the marks say so.
TEST_F(HintInTheWindow, DoesNothingAfterALossOrAWin) {
  state().game_over = true;
  form().MenuIndice->trigger();
  EXPECT_FALSE(form().hint_balloon()->isVisible());

  // Starts a fresh game, so that the win below is not hidden behind the loss flag set above.
  form().MenuNouveau->trigger();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      // Fills in the solution square by square. No move handler runs, so the window has not been
      // told of a win and the command must come to no hint from the marks alone.
      state().mark_grid(c, r) = is_ship_code(state().solution_grid(c, r)) ? kMarkShip : kMarkWater;
    }
  }
  // Confirms that the filled board counts as won before the hint is asked for; otherwise a missing
  // balloon could have another cause.
  ASSERT_TRUE(board_won(state()));
  form().MenuIndice->trigger();
  EXPECT_FALSE(form().hint_balloon()->isVisible());
}

// In the wait for the first game the board is empty, though a game read from the settings
// is already behind it: H neither shows nor says anything of that game.
TEST(HintBeforeTheFirstGame, DoesNothing) {
  // Uses its own window instead of the fixture, which stops the start timer and would remove the
  // very wait tested here.
  WindowOptions options;
  options.settings = "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=2\r\nUNIQUE=1\r\n";
  WindowUnderTest window(options);
  TForm1& form = window.form();
  form.show();
  // Proves that the wait is still on at this point; the checks below only mean something before
  // the timer fires.
  ASSERT_TRUE(form.Timerdebut->isActive());
  // A hint could be worked out from the state, so the silence that follows must come from the wait
  // and not from an empty board.
  ASSERT_TRUE(next_hint(form.board_state())) << "a game to give away is there";
  // Kept for comparison, because opening the window may already have announced something; only a
  // new announcement is a failure.
  const QString before = last_announcement(*form.StringGridGame);
  QTest::keyClick(form.StringGridGame, Qt::Key_H);
  // Both ways of asking are tried, the key and the menu action, before anything is checked.
  form.MenuIndice->trigger();
  EXPECT_FALSE(form.hint_balloon()->isVisible());
  EXPECT_FALSE(form.StringGridGame->cursor_shown());
  EXPECT_EQ(last_announcement(*form.StringGridGame), before);

  // The first game's H gives its hint.
  form.Timerdebut->stop();
  // Runs the timer's handler by hand to begin the first game without waiting. The timer is stopped
  // before this, so it can't fire later and run the handler a second time.
  form.TimerdebutTimer();
  QTest::keyClick(form.StringGridGame, Qt::Key_H);
  EXPECT_TRUE(form.hint_balloon()->isVisible());
}

// Marks a water square as a ship and expects the hint to go to that very square. It also shows
// that a wrong ship mark doesn't end the game, since after a loss the hint would show nothing.
TEST_F(HintInTheWindow, AWrongShipMarkIsNamedFirst) {
  // Column 0 stands for "none found", as real columns start at 1. Both loops test it, so the
  // search stops at the first blank water square, and the assertion after them catches a board
  // without one.
  SquareRef wrong;
  for (int c = 1; c <= kSeaSize && wrong.column == 0; ++c) {
    for (int r = 1; r <= kSeaSize && wrong.column == 0; ++r) {
      if (state().mark_grid(c, r) == kMarkBlank && state().solution_grid(c, r) == kWater) {
        wrong = {c, r};
      }
    }
  }
  ASSERT_NE(wrong.column, 0);
  form().StringGridGameSquarePlayed(MouseButton::right, wrong.column, wrong.row);
  form().MenuIndice->trigger();
  EXPECT_EQ(form().StringGridGame->cursor(), (BoardCursor{wrong.column, wrong.row}));
  // Builds the square's name from its numbers: column 1 gives A and column 7 gives G, so column 7,
  // row 2 reads "G2".
  const QString name = QChar(u'A' + wrong.column - 1) + QString::number(wrong.row);
  // Only the opening sentence is compared. The reason after it depends on the game, so its wording
  // is left to the text tests further down.
  EXPECT_TRUE(form().hint_balloon()->text().startsWith(name + " ne peut pas être un navire. "))
      << form().hint_balloon()->text().toStdString();
}

// A whole game played from the hints, at each one the balloon inside the window's client
// area, clear of the square's frame, of every mark and of every clue, and nothing else of
// the window moved.
TEST_F(HintInTheWindow, TheBalloonStaysInsideTheWindowBesideEachSquareOfAWholeGame) {
  // Takes the positions of the window's own controls, to be compared before the first hint and
  // after the last. The balloon and the win's details are left out because they are meant to
  // appear and would make the lists differ.
  const auto places = [this] {
    std::vector<QRect> found;
    // The window's own controls; the insides of Qt's widgets lay themselves out lazily. The
    // lines under the congratulation come with the win, below it.
    for (QWidget* child : form().client->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
      if (child != form().hint_balloon() && child != form().play_record().win_details()) {
        found.push_back(child->geometry());
      }
    }
    return found;
  };
  const std::vector<QRect> before = places();
  const QSize window_size = form().size();
  const QByteArray shots = qgetenv("KORVELIX_UI_SHOTS");
  int hints = 0;
  // At most one hint for each square of the sea. The bound keeps a hint that never runs out from
  // looping forever; the check for a won board after the loop then reports it.
  for (; hints < kSeaSize * kSeaSize; ++hints) {
    form().MenuIndice->trigger();
    // The ordinary way out: once the board is won no balloon comes. The counter is not raised for
    // that last request, so it holds the number of hints played.
    if (!form().hint_balloon()->isVisible()) break;
    const QRect balloon = form().hint_balloon()->geometry();
    EXPECT_TRUE(form().client->rect().contains(balloon)) << "hint " << hints;
    const BoardCursor cursor = form().StringGridGame->cursor();
    // The frame is given relative to the board's drawing. Adding the drawing's origin and then the
    // board widget's position brings it into the coordinates that the balloon's geometry uses;
    // without both, the overlap test would compare unrelated places.
    const QRect frame = BoardGrid::cursor_frame(cursor).translated(form().StringGridGame->pos() +
                                                                   BoardGrid::drawing_origin());
    EXPECT_FALSE(balloon.intersects(frame)) << "hint " << hints;
    // Nor over any square or clue the hint marks.
    const std::vector<QRect> marked = test::marked_rects(form());
    // With no marked rectangle the next loop would have nothing to check and pass silently.
    EXPECT_FALSE(marked.empty());
    for (const QRect& mark : marked) EXPECT_FALSE(balloon.intersects(mark)) << "hint " << hints;
    // Nor over any clue.
    for (const QRect& clues : test::clue_strips(form())) {
      EXPECT_FALSE(balloon.intersects(clues)) << "hint " << hints;
    }
    // Pictures are saved only when the variable names a folder, and then for the first hint and
    // for squares in row 9 or below, near the bottom edge. Hint 0 gives hint_0_fr.png and
    // hint_0_en.png.
    if (!shots.isEmpty() && (hints == 0 || cursor.row >= 9)) {
      form().grab().save(QDir(QString::fromLocal8Bit(shots))
                             .filePath(QStringLiteral("hint_%1_fr.png").arg(hints)));
      form().MenuEnglish->trigger();
      form().grab().save(QDir(QString::fromLocal8Bit(shots))
                             .filePath(QStringLiteral("hint_%1_en.png").arg(hints)));
      // Back to French, so that the next round's layout is measured in the same language as the
      // others.
      form().MenuFrancais->trigger();
    }
    // Worked out again from the present marks instead of being read off the balloon. Reading the
    // optional without a test is fine here because the loop has already ended if no hint was
    // shown.
    const Hint hint = *next_hint(state());
    form().StringGridGameSquarePlayed(
        hint.step.value == kMarkShip ? MouseButton::right : MouseButton::left,
        hint.step.square.column, hint.step.square.row);
  }
  // The moves came from hints alone, so this also shows that the hints lead from the first square
  // to a win without a guess by the player.
  EXPECT_TRUE(board_won(state()));
  // Guards against a run that passes because the game was almost solved already and the loop had
  // hardly anything to measure.
  EXPECT_GT(hints, 10);
  EXPECT_EQ(places(), before);
  EXPECT_EQ(form().size(), window_size);
}

// The middle of a square as the board shows it.
QRgb middle_of(const QImage& board, SquareRef sq) {
  // A square starts at its column and row times the pitch, and half a square more reaches its
  // middle. For column 3, row 2 that is 3 pitches plus half a square across, and 2 pitches plus
  // half a square down.
  return board.pixel(kPitch * sq.column + kSquare / 2, kPitch * sq.row + kSquare / 2);
}

// Compares three pictures: the board before the hint, the board with it, and the surface
// underneath. The signs must be in the second and missing from the third, and a last picture after
// the cursor moves must match the first on the squares that had signs.
TEST_F(HintInTheWindow, MarksShowWithTheHintOverTheSurfaceAndGoWithIt) {
  const QImage before = test::shown_board(form());
  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  ASSERT_TRUE(form().hint_balloon()->isVisible());
  // Asking for the hint leaves the marks alone, so the solver still gives the step that the window
  // is showing.
  const Hint hint = *next_hint(state());
  ASSERT_TRUE(form().StringGridGame->shown_marks());
  EXPECT_EQ(*form().StringGridGame->shown_marks(), hint_marks(hint.step));
  // Drawn on the screen, never into the surface: every square the reason decides shows a
  // sign in its middle that the surface does not hold.
  const QImage marked = test::shown_board(form());
  // Converted to a format without transparency, so the colours compare directly with those of the
  // other pictures.
  const QImage surface = form().StringGridGame->surface().convertToFormat(QImage::Format_RGB32);
  const HintMarks marks = hint_marks(hint.step);
  std::vector<SquareRef> signed_squares;
  for (const MarkedSquare& m : marks.decided) signed_squares.push_back(m.square);
  // A trial has a supposed square besides the ones it decides, and its sign has to be checked too.
  // Other reasons may have none.
  if (marks.supposed) signed_squares.push_back(marks.supposed->square);
  ASSERT_FALSE(signed_squares.empty());
  for (const SquareRef& sq : signed_squares) {
    const QPoint middle(kPitch * sq.column + kSquare / 2, kPitch * sq.row + kSquare / 2);
    // All the pictures are sampled at this same point, seven pixels above the middle, so any
    // difference comes from what is drawn there and not from the choice of pixel.
    const QRgb sign = marked.pixel(middle.x(), middle.y() - 7);
    const QRgb ground = before.pixel(middle.x(), middle.y() - 7);
    // Only at a ratio of 1 does a point on the board have the same coordinates in the surface. On
    // a scaled screen the lookup would hit another place, so the check is skipped there.
    if (form().StringGridGame->devicePixelRatioF() == 1.0) {
      EXPECT_EQ(surface.pixel(middle.x(), middle.y() - 7), ground);
    }
    EXPECT_NE(sign, ground) << sq.column << "," << sq.row;
  }
  // The frame moves off the square: the marks go, and the board is as before but for the
  // cursor's frame on its new square.
  const BoardCursor hinted = form().StringGridGame->cursor();
  // In the last column a step to the right has nowhere to go, so the key is chosen to make sure
  // the frame really leaves the square.
  QTest::keyClick(form().StringGridGame, hinted.column < kSeaSize ? Qt::Key_Right : Qt::Key_Left);
  EXPECT_FALSE(form().StringGridGame->shown_marks());
  const QImage after = test::shown_board(form());
  for (const SquareRef& sq : signed_squares) {
    // The frame may have landed on another square of the same reason: with A2 to E2 decided and A2
    // hinted, Right puts it on B2. That square now carries the cursor's frame, so it can't be
    // compared with the first picture.
    if (sq ==
        SquareRef{form().StringGridGame->cursor().column, form().StringGridGame->cursor().row}) {
      continue;
    }
    EXPECT_EQ(middle_of(after, sq), middle_of(before, sq));
  }
}

// Goes further than the balloon: with the mode off the whole board picture must be identical,
// pixel for pixel, after both ways of asking for a hint.
TEST_F(HintInTheWindow, WithTheModeOffHDrawsNothingNewOnTheBoard) {
  form().MenuSolutionUnique->trigger();
  ASSERT_FALSE(form().single_solution());
  // Brings up the keyboard cursor before the first picture is taken, so that any difference
  // afterwards is due to H or the menu action alone.
  QTest::keyClick(form().StringGridGame, Qt::Key_Right);
  const QImage before = test::shown_board(form());
  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  form().MenuIndice->trigger();
  EXPECT_FALSE(form().StringGridGame->shown_marks());
  EXPECT_FALSE(form().hint_balloon()->isVisible());
  EXPECT_EQ(test::shown_board(form()), before);
}

// Row 2 of the sample fleet has its two ships marked and H2, J2 as water, every other
// square is marked right: the hint is "row 2 has its 2 ship squares", over its six open
// squares A2 to E2 and G2.
void set_row_two_position(BoardState& state) {
  // Replaces the whole state of the window, not just its marks, so everything the test relies on
  // has to be set again afterwards, beginning with the started flag.
  state = testing::board_from_text(testing::kSampleFleet);
  state.game_started = true;
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      const bool ship = is_ship_code(state.solution_grid(c, r));
      // Leaves columns 1 to 5 and 7 of row 2 as they were loaded. Of the row's ten squares that
      // leaves F2 and I2 marked as ships, H2 and J2 as water, and six open. As every other row is
      // finished, no other reason has a square to decide.
      if (r == 2 && (c <= 5 || c == 7)) continue;
      state.mark_grid(c, r) = ship ? kMarkShip : kMarkWater;
    }
  }
}

// Plays the six squares with W alone, never with an arrow: the frame has to go to the next square
// by itself after each move. The balloon, the marks and the cursor are checked before each one.
TEST_F(HintInTheWindow, FollowsTheNextSquareOfItsReasonWhileThePlayerPlaysThemInTurn) {
  set_row_two_position(state());
  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  ASSERT_TRUE(form().hint_balloon()->isVisible());
  // Worked out once, before any move, and kept as the reference for all six rounds. Asking again
  // after a move would give a step with fewer open squares.
  const Hint first = *next_hint(state());
  ASSERT_EQ(first.step.rule, StepRule::line_complete);
  ASSERT_EQ(first.step.squares.size(), 6u);
  for (std::size_t k = 0; k < first.step.squares.size(); ++k) {
    SCOPED_TRACE(k);
    // The window has to follow the order of this list: A2 to E2, then G2.
    const SquareRef sq = first.step.squares[k];
    ASSERT_EQ(form().StringGridGame->cursor(), (BoardCursor{sq.column, sq.row}));
    ASSERT_TRUE(form().hint_balloon()->isVisible());
    // The same reason with only its named square replaced. In the second round the text still
    // speaks of row 2 and its two ships, but concludes on B2.
    Hint now = first;
    now.step.square = sq;
    EXPECT_EQ(form().hint_balloon()->text(), hint_text(now, false));
    // Spoken once, with H; the square the hint moved on to says only its name.
    EXPECT_EQ(description(form(), sq.column, sq.row), "");
    // The marks keep the whole row and its six squares, on the square the hint names.
    ASSERT_TRUE(form().StringGridGame->shown_marks());
    EXPECT_EQ(form().StringGridGame->shown_marks()->hinted, sq);
    // Stays at six through every round: squares already played are not taken out of the marks.
    EXPECT_EQ(form().StringGridGame->shown_marks()->decided.size(), 6u);
    // False stands for a row, so the one line marked is row 2.
    EXPECT_EQ(form().StringGridGame->shown_marks()->lines, (std::vector<LineRef>{{false, 2}}));
    QTest::keyClick(form().StringGridGame, Qt::Key_W);
    EXPECT_EQ(state().mark_grid(sq.column, sq.row), kMarkWater);
  }
  // All six played: the hint is gone, and the frame stays where the last move was.
  EXPECT_FALSE(form().hint_balloon()->isVisible());
  EXPECT_FALSE(form().StringGridGame->shown_marks());
  // Column 7, row 2 is G2, the last of the six; with no square left to go to, the frame doesn't
  // move on.
  EXPECT_EQ(form().StringGridGame->cursor(), (BoardCursor{7, 2}));
}

// The hint follows its reason only when the named square gets the named value. The two parts break
// that in turn: first the right square with the wrong value, then the right value on another
// square.
TEST_F(HintInTheWindow, AMoveOtherThanTheHintSaysTakesItAway) {
  set_row_two_position(state());
  // A ship mark on the hinted square, against the hint.
  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  ASSERT_EQ(form().StringGridGame->cursor(), (BoardCursor{1, 2}));
  form().StringGridGameSquarePlayed(MouseButton::right, 1, 2);
  EXPECT_FALSE(form().hint_balloon()->isVisible());
  EXPECT_FALSE(form().StringGridGame->shown_marks());
  // A move on another square, by the mouse.
  form().StringGridGameSquarePlayed(MouseButton::right, 1, 2);
  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  ASSERT_TRUE(form().hint_balloon()->isVisible());
  // Twenty pixels inside the square in column 3, row 2, which is C2. That square belongs to the
  // same reason and water is right for it, yet the hint must still go, because it was naming
  // another square.
  const QPoint other = BoardGrid::drawing_origin() + QPoint(kPitch * 3 + 20, kPitch * 2 + 20);
  QTest::mouseClick(form().StringGridGame, Qt::LeftButton, {}, other);
  EXPECT_EQ(state().mark_grid(3, 2), kMarkWater);
  EXPECT_FALSE(form().hint_balloon()->isVisible());
  EXPECT_FALSE(form().StringGridGame->shown_marks());
}

// Plays the hints' squares until the next hint is a trial with a chain of two links or
// more; false when no such trial comes in a few games of level 3.
bool play_to_a_trial(TForm1& form) {
  // Chooses the hardest level, where a trial is most likely to be needed; the solver turns to one
  // only when the position asks for it.
  form.MenuExpert->trigger();
  // Bounds the search, so that a run without a suitable game ends in a clear failure of the
  // caller's assertion instead of going on forever.
  for (int game = 0; game < 20; ++game) {
    BoardState& state = form.board_state();
    // The hint is worked out again after each move, since every played square changes what can be
    // proved next. The loop ends when the game has no hint left.
    for (std::optional<Hint> hint = next_hint(state); hint; hint = next_hint(state)) {
      // Returns before the trial's square is played, so the caller finds a board on which this
      // trial is the next hint. Two links at least are needed for a walk with more than one stage.
      if (hint->step.rule == StepRule::trial && chain_links(hint->step) >= 2) return true;
      form.StringGridGameSquarePlayed(
          hint->step.value == kMarkShip ? MouseButton::right : MouseButton::left,
          hint->step.square.column, hint->step.square.row);
    }
    form.MenuNouveau->trigger();
  }
  return false;
}

// Presses H through every stage of one trial. Stage 0 is the whole reason, stages 1 to the number
// of links show one link each, the stage after those is the conclusion, and the next H begins
// again at stage 0. With 3 links that makes five stages, 0 to 4.
TEST_F(HintInTheWindow, HAgainWalksATrialsChainLinkByLinkToTheConclusion) {
  ASSERT_TRUE(play_to_a_trial(form()));
  // The helper left the trial unplayed, so asking the solver again gives the same step.
  const Hint trial = *next_hint(state());
  const int links = chain_links(trial.step);
  const SquareRef square = trial.step.square;
  // Taken before the first H, so the later checks measure only what this walk adds to the count.
  const int hints_before = form().play_record().record().hints_used();
  // The checks shared by all stages. A fatal assertion in here leaves only this lambda, and the
  // test goes on with the next stage; the trace names the stage that failed.
  const auto expect_showing = [&](int link, const QString& text) {
    SCOPED_TRACE(link);
    EXPECT_EQ(form().hint_balloon()->text(), text);
    EXPECT_TRUE(form().hint_balloon()->isVisible());
    EXPECT_FALSE(description(form(), square.column, square.row).contains(text));
    // Every stage is announced when it shows, in its spoken form, while the square's description
    // stays free of it so that it isn't read twice.
    EXPECT_EQ(last_announcement(*form().StringGridGame),
              QString::fromStdString(spoken_form(text.toStdString())));
    // The cursor stays on the trial's own square at every stage, even when the link shown is about
    // squares elsewhere.
    EXPECT_EQ(form().StringGridGame->cursor(), (BoardCursor{square.column, square.row}));
    ASSERT_TRUE(form().StringGridGame->shown_marks());
    // The conclusion has no link of its own, so it shows the marks of stage 0 again. With 3 links
    // the stages 0, 1, 2, 3, 4 use the marks of 0, 1, 2, 3, 0.
    EXPECT_EQ(*form().StringGridGame->shown_marks(),
              hint_marks(trial.step, link > links ? 0 : link));
    const QRect balloon = form().hint_balloon()->geometry();
    for (const QRect& mark : test::marked_rects(form())) EXPECT_FALSE(balloon.intersects(mark));
    // For a person to look at: KORVELIX_UI_SHOTS names a folder.
    const QByteArray shots = qgetenv("KORVELIX_UI_SHOTS");
    if (!shots.isEmpty()) {
      form().grab().save(QDir(QString::fromLocal8Bit(shots))
                             .filePath(QStringLiteral("trial_link_%1.png").arg(link)));
    }
  };

  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  // The text of stage 0 is the plain reason followed by the number of steps the walk will take.
  const QString whole = hint_walk_text(trial, 0, false);
  EXPECT_TRUE(whole.startsWith(hint_text(trial, false)));
  // The plural is right without a special case, because the helper accepts only chains of two
  // links or more.
  EXPECT_TRUE(whole.contains(QStringLiteral("%1 étapes").arg(links)));
  expect_showing(0, whole);
  for (int link = 1; link <= links; ++link) {
    QTest::keyClick(form().StringGridGame, Qt::Key_H);
    const QString text = hint_walk_text(trial, link, false);
    // Each link carries its place in the chain, so the first of three begins with "Étape 1/3".
    EXPECT_TRUE(text.startsWith(QStringLiteral("Étape %1/%2 ").arg(link).arg(links)));
    expect_showing(link, text);
  }
  // In English too, on the link that shows.
  form().MenuEnglish->trigger();
  // The language changes the words and not the stage: the last link is still the one showing, not
  // the start of the walk.
  EXPECT_EQ(form().hint_balloon()->text(), hint_walk_text(trial, links, true));
  EXPECT_TRUE(form().hint_balloon()->text().startsWith(
      QStringLiteral("Step %1/%2 if ").arg(links).arg(links)));
  // The shared checks compare with French texts, so the language has to be put back before they
  // are used again.
  form().MenuFrancais->trigger();

  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  expect_showing(links + 1, hint_walk_text(trial, links + 1, false));
  EXPECT_TRUE(form().hint_balloon()->text().endsWith(hint_text(trial, false)));
  // Walking is one hint; the H after the conclusion asks anew.
  EXPECT_EQ(form().play_record().record().hints_used(), hints_before + 1);
  // The position hasn't changed since the walk began, so the new request must come back to the
  // same trial at stage 0.
  QTest::keyClick(form().StringGridGame, Qt::Key_H);
  expect_showing(0, whole);
  // ... on the same position, so it shows the same trial again and costs nothing more.
  EXPECT_EQ(form().play_record().record().hints_used(), hints_before + 1);
  // Playing the trial's square ends it: a trial decides only its square.
  QTest::keyClick(form().StringGridGame, trial.step.value == kMarkShip ? Qt::Key_S : Qt::Key_W);
  EXPECT_EQ(state().mark_grid(square.column, square.row), trial.step.value);
  EXPECT_FALSE(form().StringGridGame->shown_marks());
}

// One row of the table: a step built by hand and the full sentence expected for it in each
// language. The texts are UTF-8 bytes and have to be decoded as such, or the accented letters
// would not compare equal.
struct TextCase {
  Step step;
  bool wrong_mark;
  const char* french;
  const char* english;
};

// Builds a step about one row or column. With column true the index is a column, so true and 3
// mean column C; with false it is a row. The number is how many ship squares the line has in all.
Step line_step(StepRule rule, bool column, int index, int number, SquareRef square,
               std::uint8_t value) {
  Step step;
  step.rule = rule;
  step.line = {column, index};
  step.number = number;
  step.square = square;
  step.value = value;
  return step;
}

// Builds a step about the ships still missing. What count holds depends on the rule: the length of
// the line that would form for a run too long, the number of places left for the only places. A
// length of 0 means that no ship is missing any more.
Step fleet_step(StepRule rule, int length, int count, SquareRef square, std::uint8_t value) {
  Step step;
  step.rule = rule;
  step.ship_length = length;
  step.count = count;
  step.square = square;
  step.value = value;
  return step;
}

Step joint_step(std::array<int, 5> group, int ways, SquareRef square, std::uint8_t value) {
  Step step;
  step.rule = StepRule::joint_places;
  // Indexed by ship length: 0, 0, 0, 2, 1 stands for two ships of 3 squares and one of 4.
  step.group = group;
  step.count = ways;
  step.square = square;
  step.value = value;
  return step;
}

// The value is what the trial proves, so the text supposes the opposite: a step that proves a ship
// at G7 reads "If G7 were water". The line, number and length are given only for the breakages
// that speak of them.
Step trial_step(SquareRef square, std::uint8_t value, Breakage broken, LineRef line = {},
                int number = 0, int length = 0) {
  Step step;
  step.rule = StepRule::trial;
  step.square = square;
  step.value = value;
  step.broken = broken;
  step.broken_line = line;
  step.broken_number = number;
  step.broken_length = length;
  return step;
}

// A trial's step with the squares of what breaks off any line.
Step trial_step_at(SquareRef square, std::uint8_t value, Breakage broken,
                   std::vector<SquareRef> squares, int number = 0, int length = 0) {
  // The line is left empty because these breakages don't concern one; the squares themselves tell
  // where it goes wrong.
  Step step = trial_step(square, value, broken, {}, number, length);
  step.broken_squares = std::move(squares);
  return step;
}

Step no_room_step(SquareRef square, NoRoomWhy why, int length, int count, LineRef line = {},
                  int number = 0) {
  Step step;
  step.rule = StepRule::no_room;
  step.square = square;
  // Fixed, not a parameter: a square that no missing ship can cover can only be water.
  step.value = kMarkWater;
  step.why = why;
  step.ship_length = length;
  // For a gap this is the number of squares in a row that the water leaves, to be set against the
  // length of the shortest missing ship.
  step.count = count;
  step.line = line;
  step.number = number;
  return step;
}

Step corner_step(SquareRef square, SquareRef source) {
  Step step;
  step.rule = StepRule::corner;
  step.square = square;
  step.value = kMarkWater;
  // The ship square that the hinted one touches, at a corner: G1 and F2 in the table.
  step.source = source;
  return step;
}

// Compares complete sentences for steps built by hand, so neither a board nor the solver has a
// part in the result. The table has separate rows for the numbers that change the grammar, such as
// none, one and several, and for facts that change the wording, such as a breakage with or without
// its squares.
TEST(HintText, EachReasonReadsInBothLanguages) {
  // Some numbers in the texts are derived, not stored. Eight squares of ships two long are 8 / 2 =
  // 4 frigates, given as "4 frigates instead of 3"; eight squares of ships four long are two
  // carriers. In the French texts a no-break space must stand before each colon and semicolon, or
  // the comparison fails.
  const std::vector<TextCase> cases = {
      {line_step(StepRule::line_complete, false, 4, 3, {3, 4}, kMarkWater), false,
       "Ligne 4\u00a0: ses 3 cases de navire sont trouvées, C4 est de l'eau.",
       "Row 4 has its 3 ship squares: C4 is water."},
      {line_step(StepRule::line_complete, true, 3, 1, {3, 9}, kMarkWater), false,
       "Colonne C\u00a0: sa case de navire est trouvée, C9 est de l'eau.",
       "Column C has its ship square: C9 is water."},
      {line_step(StepRule::line_complete, false, 10, 0, {1, 10}, kMarkWater), false,
       "Ligne 10 n'a aucune case de navire\u00a0: A10 est de l'eau.",
       "Row 10 has no ship square: A10 is water."},
      {line_step(StepRule::line_short, true, 10, 4, {10, 2}, kMarkShip), false,
       "Colonne J\u00a0: ses 4 cases de navire ne tiennent que sur ses cases encore libres, J2 est "
       "un navire.",
       "Column J needs every open square for its 4 ship squares: J2 is a ship."},
      {corner_step({7, 1}, {6, 2}), false,
       "Les navires ne se touchent pas, même par un coin\u00a0; G1 touche F2\u00a0: G1 est de "
       "l'eau.",
       "Ships never touch, not even at a corner; G1 touches F2: G1 is water."},
      {fleet_step(StepRule::run_too_long, 3, 4, {4, 5}, kMarkWater), false,
       "Un navire en D5 formerait une ligne de 4 cases, plus longue que tous les navires qui "
       "manquent\u00a0: D5 est de l'eau.",
       "A ship at D5 would make a line of 4 squares, longer than any ship still missing: D5 is "
       "water."},
      {fleet_step(StepRule::run_too_long, 0, 1, {4, 5}, kMarkWater), false,
       "Tous les navires sont trouvés\u00a0: D5 est de l'eau.",
       "Every ship is found: D5 is water."},
      {fleet_step(StepRule::only_places, 4, 1, {6, 6}, kMarkShip), false,
       "Un seul emplacement reste pour le porte-avions\u00a0: F6 est un navire.",
       "Only one place is left for the carrier: F6 is a ship."},
      {fleet_step(StepRule::only_places, 2, 2, {6, 6}, kMarkShip), false,
       "Il ne reste que 2 emplacements pour les frégates qui manquent\u00a0: F6 est un navire.",
       "Only 2 places are left for the missing frigates: F6 is a ship."},
      {fleet_step(StepRule::every_place, 3, 1, {2, 7}, kMarkShip), false,
       "Tous les emplacements qui restent pour le destroyer qui manque couvrent B7\u00a0: B7 est "
       "un "
       "navire.",
       "Every place left for the missing destroyer covers B7: B7 is a ship."},
      // The longest missing ships placed together: one kind or several, one way or more,
      // ships every way covers or water every way touches.
      {joint_step({0, 0, 0, 2, 1}, 2, {2, 3}, kMarkShip), false,
       "Toutes les façons de placer ensemble le porte-avions et les destroyers qui manquent "
       "couvrent B3\u00a0: B3 est un navire.",
       "Every way to place the carrier and the missing destroyers together covers B3: B3 is a "
       "ship."},
      {joint_step({0, 0, 0, 2, 0}, 1, {3, 5}, kMarkShip), false,
       "Les destroyers qui manquent ne tiennent ensemble que d'une façon\u00a0: C5 est un navire.",
       "The missing destroyers fit together in only one way: C5 is a ship."},
      {joint_step({0, 0, 1, 1, 1}, 3, {4, 4}, kMarkWater), false,
       "Toutes les façons de placer ensemble le porte-avions, le destroyer qui manque et la "
       "frégate qui manque touchent D4\u00a0: D4 est de l'eau.",
       "Every way to place the carrier, the missing destroyer and the missing frigate together "
       "touches D4: D4 is water."},
      {joint_step({0, 0, 3, 0, 0}, 1, {5, 2}, kMarkWater), false,
       "Les frégates qui manquent ne tiennent ensemble que d'une façon, qui touche E2\u00a0: E2 "
       "est de l'eau.",
       "The missing frigates fit together in only one way, which touches E2: E2 is water."},
      {no_room_step({8, 8}, NoRoomWhy::gaps, 3, 2), false,
       "Aucun navire qui manque ne tient sur H8\u00a0: le plus court a 3 cases et l'eau n'en "
       "laisse "
       "que 2 de suite\u00a0; H8 est de l'eau.",
       "No missing ship fits on H8: the shortest is 3 squares long and the water leaves only 2 "
       "in a row there; H8 is water."},
      {no_room_step({8, 8}, NoRoomWhy::gaps, 2, 1), false,
       "Aucun navire qui manque ne tient sur H8\u00a0: le plus court a 2 cases et l'eau n'en "
       "laisse "
       "qu'une\u00a0; H8 est de l'eau.",
       "No missing ship fits on H8: the shortest is 2 squares long and the water leaves only "
       "this one; H8 is water."},
      {no_room_step({8, 8}, NoRoomWhy::line_number, 2, 0, {true, 8}, 2), false,
       "Aucun navire qui manque ne tient sur H8\u00a0: il ferait passer la colonne H au-delà de "
       "2\u00a0; "
       "H8 est de l'eau.",
       "No missing ship fits on H8: it would take column H over 2; H8 is water."},
      {no_room_step({2, 2}, NoRoomWhy::line_squares, 1, 0, {true, 1}, 1), false,
       "Aucun navire qui manque ne tient sur B2\u00a0: l'eau autour laisserait trop peu de cases "
       "libres à la colonne A\u00a0; B2 est de l'eau.",
       "No missing ship fits on B2: the water around it would leave column A too few open "
       "squares; B2 is water."},
      {no_room_step({6, 2}, NoRoomWhy::ship_beside, 1, 0), false,
       "Aucun navire qui manque ne tient sur F2 sans toucher un navire déjà trouvé\u00a0; F2 est "
       "de "
       "l'eau.",
       "No missing ship fits on F2 without touching a ship already found; F2 is water."},
      {line_step(StepRule::line_short, false, 6, 1, {2, 6}, kMarkShip), false,
       "Ligne 6\u00a0: sa case de navire ne tient que sur sa dernière case libre, B6 est un "
       "navire.",
       "Row 6 needs its last open square for its ship square: B6 is a ship."},
      {line_step(StepRule::line_ways, true, 2, 1, {2, 5}, kMarkWater), false,
       "Où que soit la case de navire de la colonne B, B5 est de l'eau.",
       "Wherever the ship square of column B lies, B5 is water."},
      {trial_step({7, 7}, kMarkShip, Breakage::line_over, {true, 2}, 1), false,
       "Si G7 était de l'eau, la colonne B aurait plus d'une case de navire\u00a0: G7 est un "
       "navire.",
       "If G7 were water, column B would have more than one ship square: G7 is a ship."},
      {trial_step({7, 7}, kMarkShip, Breakage::line_over, {true, 2}, 0), false,
       "Si G7 était de l'eau, la colonne B aurait une case de navire\u00a0: G7 est un navire.",
       "If G7 were water, column B would have a ship square: G7 is a ship."},
      {trial_step({1, 1}, kMarkWater, Breakage::line_ways, {false, 2}, 1), false,
       "Si A1 était un navire, la ligne 2 ne pourrait plus recevoir sa case de navire\u00a0: A1 "
       "est "
       "de l'eau.",
       "If A1 were a ship, row 2 could no longer hold its ship square: A1 is water."},
      {line_step(StepRule::line_ways, false, 4, 3, {3, 4}, kMarkShip), false,
       "Quelle que soit la place des 3 cases de navire de la ligne 4, C4 est un navire.",
       "However the 3 ship squares of row 4 lie, C4 is a ship."},
      {trial_step({7, 7}, kMarkWater, Breakage::line_under, {false, 8}, 5), false,
       "Si G7 était un navire, la ligne 8 ne pourrait plus atteindre 5\u00a0: G7 est de l'eau.",
       "If G7 were a ship, row 8 could no longer reach 5: G7 is water."},
      {trial_step({7, 7}, kMarkShip, Breakage::line_over, {true, 2}, 3), false,
       "Si G7 était de l'eau, la colonne B aurait plus de 3 cases de navire\u00a0: G7 est un "
       "navire.",
       "If G7 were water, column B would have more than 3 ship squares: G7 is a ship."},
      {trial_step({1, 1}, kMarkWater, Breakage::line_ways, {false, 2}, 4), false,
       "Si A1 était un navire, la ligne 2 ne pourrait plus recevoir ses 4 cases de navire\u00a0: "
       "A1 est de l'eau.",
       "If A1 were a ship, row 2 could no longer hold its 4 ship squares: A1 is water."},
      {trial_step({1, 1}, kMarkWater, Breakage::ships_touch), false,
       "Si A1 était un navire, deux navires se toucheraient\u00a0: A1 est de l'eau.",
       "If A1 were a ship, two ships would touch: A1 is water."},
      {trial_step({1, 1}, kMarkWater, Breakage::run_too_long), false,
       "Si A1 était un navire, un navire serait plus long que tous ceux qui manquent\u00a0: A1 est "
       "de "
       "l'eau.",
       "If A1 were a ship, a ship would be longer than any ship still missing: A1 is water."},
      {trial_step({1, 1}, kMarkShip, Breakage::no_place, {}, 0, 4), false,
       "Si A1 était de l'eau, il ne resterait plus de place pour le porte-avions\u00a0: A1 est un "
       "navire.",
       "If A1 were water, no place would be left for the carrier: A1 is a ship."},
      {trial_step({1, 1}, kMarkShip, Breakage::no_place), false,
       "Si A1 était de l'eau, la flotte ne pourrait plus être complétée\u00a0: A1 est un navire.",
       "If A1 were water, the fleet could no longer be completed: A1 is a ship."},
      {trial_step({1, 1}, kMarkWater, Breakage::too_many, {}, 0, 1), false,
       "Si A1 était un navire, il y aurait trop de sous-marins\u00a0: A1 est de l'eau.",
       "If A1 were a ship, there would be too many submarines: A1 is water."},
      // What breaks off any line, named by its squares where the trial names them.
      {trial_step_at({1, 1}, kMarkWater, Breakage::ships_touch, {{3, 4}, {4, 5}}), false,
       "Si A1 était un navire, C4 et D5 se toucheraient\u00a0: A1 est de l'eau.",
       "If A1 were a ship, C4 and D5 would touch: A1 is water."},
      {trial_step_at({1, 1}, kMarkWater, Breakage::run_too_long, {{1, 3}, {1, 4}, {1, 5}}, 0, 0),
       false,
       "Si A1 était un navire, le navire de A3 à A5 serait plus long que tous ceux qui "
       "manquent\u00a0: A1 est de l'eau.",
       "If A1 were a ship, the ship from A3 to A5 would be longer than any ship still missing: "
       "A1 is water."},
      {trial_step_at({1, 1}, kMarkWater, Breakage::too_many,
                     {{1, 3}, {1, 4}, {5, 5}, {6, 5}, {9, 1}, {9, 2}, {2, 9}, {3, 9}}, 0, 2),
       false, "Si A1 était un navire, il y aurait 4 frégates au lieu de 3\u00a0: A1 est de l'eau.",
       "If A1 were a ship, there would be 4 frigates instead of 3: A1 is water."},
      {trial_step_at({1, 1}, kMarkWater, Breakage::too_many,
                     {{1, 3}, {1, 4}, {1, 5}, {1, 6}, {5, 1}, {5, 2}, {5, 3}, {5, 4}}, 0, 4),
       false,
       "Si A1 était un navire, il y aurait 2 porte-avions au lieu d'un seul\u00a0: A1 est de "
       "l'eau.",
       "If A1 were a ship, there would be 2 carriers instead of one: A1 is water."},
      {trial_step_at({1, 1}, kMarkShip, Breakage::no_place, {}, 3, 4), false,
       "Si A1 était de l'eau, il ne resterait plus de place pour le porte-avions, l'eau ne "
       "laissant que 3 cases de suite au plus\u00a0: A1 est un navire.",
       "If A1 were water, no place would be left for the carrier, the water leaving 3 squares "
       "in a row at most: A1 is a ship."},
      {trial_step_at({1, 1}, kMarkShip, Breakage::no_place, {}, 1, 2), false,
       "Si A1 était de l'eau, il ne resterait plus de place pour la frégate qui manque, l'eau "
       "ne laissant que des cases isolées\u00a0: A1 est un navire.",
       "If A1 were water, no place would be left for the missing frigate, the water leaving "
       "single squares only: A1 is a ship."},
      {trial_step_at({1, 1}, kMarkShip, Breakage::no_place, {{9, 4}}), false,
       "Si A1 était de l'eau, aucun navire qui manque ne pourrait couvrir I4\u00a0: A1 est un "
       "navire.",
       "If A1 were water, no missing ship could cover I4: A1 is a ship."},
      {trial_step_at({1, 1}, kMarkShip, Breakage::no_place, {{9, 4}, {9, 5}}), false,
       "Si A1 était de l'eau, aucun navire qui manque ne pourrait couvrir les cases de I4 à "
       "I5\u00a0: A1 est un navire.",
       "If A1 were water, no missing ship could cover the squares from I4 to I5: A1 is a ship."},
      {line_step(StepRule::line_complete, false, 4, 3, {3, 4}, kMarkWater), true,
       "C4 ne peut pas être un navire. Ligne 4\u00a0: ses 3 cases de navire sont trouvées, C4 "
       "est de l'eau.",
       "C4 cannot be a ship. Row 4 has its 3 ship squares: C4 is water."},
  };
  for (const TextCase& text_case : cases) {
    // The same step is put into words twice, so a row that fails in one language only points to
    // that language's text and not to the facts.
    const Hint hint{text_case.step, text_case.wrong_mark};
    EXPECT_EQ(hint_text(hint, false), QString::fromUtf8(text_case.french));
    EXPECT_EQ(hint_text(hint, true), QString::fromUtf8(text_case.english));
  }
}

// Here the wrong mark is not on the square the hint decides: the text names C1 first, then gives
// the reason for C4. This is why it has a field of its own beside the wrong-mark flag, which
// speaks of the step's own square.
TEST(HintText, AWrongMarkNothingOnTheBoardProvesYetIsNamedBeforeTheNextReason) {
  Hint hint{line_step(StepRule::line_complete, false, 4, 3, {3, 4}, kMarkWater), false};
  hint.wrong_ahead = SquareRef{3, 1};
  EXPECT_EQ(hint_text(hint, false),
            QString::fromUtf8("C1 n'est pas un navire. Les indices suivants y mènent. Ligne "
                              "4\u00a0: ses 3 cases de navire sont trouvées, C4 est de l'eau."));
  EXPECT_EQ(hint_text(hint, true),
            QStringLiteral("C1 is not a ship. The next hints lead there. Row 4 has its 3 ship "
                           "squares: C4 is water."));
}

// Complements the table of exact sentences: it builds many combinations and checks only what must
// be true of every text, such as its full stop, its verdict, its singulars and its spoken form. A
// new rule or breakage has to be added to the lists by hand to be covered.
TEST(HintText, EveryRuleWithZeroOneOrMoreReadsRightInBothLanguages) {
  // Every rule and every breakage, with the numbers 0, 1, 2 and 3 in each of its facts.
  std::vector<Step> steps;
  for (const int n : {0, 1, 2, 3}) {
    // Ship lengths start at 1, so the round with 0 uses a length of 1 where a real ship has to be
    // named.
    const int length = std::max(n, 1);
    for (const StepRule rule :
         {StepRule::line_complete, StepRule::line_short, StepRule::line_ways}) {
      // Even numbers make the line a column and odd ones a row, so both kinds of line are covered
      // without another loop.
      steps.push_back(line_step(rule, n % 2 == 0, 4, n, {3, 4}, kMarkWater));
    }
    steps.push_back(corner_step({7, 1}, {6, 2}));
    // A run too long has two squares at least; a stretch with no water, one.
    steps.push_back(fleet_step(StepRule::run_too_long, n, n + 2, {6, 6}, kMarkWater));
    for (const StepRule rule : {StepRule::only_places, StepRule::every_place}) {
      steps.push_back(fleet_step(rule, std::min(length, 4), n, {6, 6}, kMarkShip));
    }
    // The ship is one square longer than the free run in every round: 2 against 1 for the numbers
    // 0 and 1, then 3 against 2 and 4 against 3. So the sentence about gaps never claims that a
    // ship fails to fit where it would.
    for (const NoRoomWhy why : {NoRoomWhy::gaps, NoRoomWhy::line_number, NoRoomWhy::line_squares,
                                NoRoomWhy::ship_beside}) {
      // A submarine fits any open square: the shortest ship that finds no room is two
      // squares long at least.
      steps.push_back(no_room_step({8, 8}, why, std::min(length + 1, 4), length, {true, 8}, n));
    }
    for (const Breakage broken :
         {Breakage::line_over, Breakage::line_under, Breakage::line_ways, Breakage::ships_touch,
          Breakage::run_too_long, Breakage::no_place, Breakage::too_many}) {
      steps.push_back(trial_step({1, 1}, kMarkShip, broken, {false, 2}, n, std::min(length, 4)));
    }
    // What breaks off any line, with one to four squares named.
    std::vector<SquareRef> run;
    // One square more than the number, downwards from A3: A3 alone for 0, A3 to A6 for 3.
    for (int k = 0; k <= n; ++k) run.push_back({1, 3 + k});
    for (const Breakage broken :
         {Breakage::ships_touch, Breakage::run_too_long, Breakage::no_place, Breakage::too_many}) {
      // For this breakage the squares are told only when no ship length is given, as in the
      // table's sentences about covering I4; with a length the text speaks of the ship that finds
      // no place.
      const int ship = broken == Breakage::no_place ? 0 : std::min(length, 4);
      steps.push_back(trial_step_at({1, 1}, kMarkShip, broken, run, 0, ship));
    }
  }
  for (const Step& step : steps) {
    for (const bool english : {false, true}) {
      const QString text = hint_text(Hint{step, false}, english);
      // Puts the sentence itself into any failure message, since the loops give no other clue to
      // which step it came from.
      SCOPED_TRACE(text.toStdString());
      EXPECT_FALSE(text.isEmpty());
      EXPECT_TRUE(text.endsWith(u'.'));
      // The verdict names the square; no placeholder is left.
      EXPECT_TRUE(text.contains(english ? QStringLiteral(" is ") : QStringLiteral(" est ")));
      // A percent sign in the result would be a numbered placeholder that got no value.
      EXPECT_FALSE(text.contains(u'%'));
      // The singular for one, in either language.
      for (const char* plural : {" 1 ships", " 1 ship squares", " 1 squares", " 1 places",
                                 " 1 navires", " 1 cases", " 1 emplacements"}) {
        // The blank at the start of each pattern ties it to the number 1 alone, so a plural after
        // 11 or 21 would not be taken for a mistake.
        EXPECT_FALSE(text.contains(QString::fromUtf8(plural))) << plural;
      }
      // As a screen reader hears it (the wrong mark's words first or not): no colon nor
      // semicolon, and no blank left before the comma or full stop that took their place.
      for (const bool wrong_mark : {false, true}) {
        const QString spoken = QString::fromStdString(
            spoken_form(hint_text(Hint{step, wrong_mark}, english).toStdString()));
        EXPECT_FALSE(spoken.contains(u':') || spoken.contains(u';')) << spoken.toStdString();
        // The French texts have a no-break space before the colon and the semicolon. When the sign
        // is replaced that space has to go as well, so that "Ligne 4" is followed directly by its
        // comma.
        EXPECT_FALSE(spoken.contains(QStringLiteral("\u00a0,")) ||
                     spoken.contains(QStringLiteral("\u00a0.")) ||
                     spoken.contains(QStringLiteral(" ,")))
            << spoken.toStdString();
      }
      // The checks from here on concern French spacing alone, so the English round ends here.
      if (english) continue;
      // French typography: never an ordinary space before these four signs.
      for (const char* sign : {" :", " ;", " !", " ?"}) {
        // With a no-break space the sign can't be wrapped to the start of a line in the balloon;
        // an ordinary space would allow that.
        EXPECT_FALSE(text.contains(QString::fromUtf8(sign))) << sign;
      }
    }
  }
}

}  // namespace
}  // namespace korvelix
