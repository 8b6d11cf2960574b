// The comfort of the single solution mode in the window: undo and redo by Ctrl+Z, Ctrl+Y,
// Ctrl+Shift+Z and the bar's commands, greyed when there is nothing to do; the clues drawn
// done or wrong and the ship panel crossing off the found ships; water filled by a click on
// a clue or by Space or X; and with the mode off none of it.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "board_accessible.h"
#include "board_grid.h"
#include "board_painting.h"
#include "core_fixtures.h"
#include "play_record_keeper.h"
#include "ship_cross_off.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

using test::bar_texts;
using test::shown_board;

// Drawing-area pixel in the middle of a square or a header square.
int mid(int index) {
  return kPitch * index + 20;
}

// A shown, active window on the sample fleet (clues: columns 4 2 2 2 0 3 3 0 4 0, rows
// 5 2 2 2 1 2 3 3 0 0) with nothing marked, followed as a game of the mode when `mode`.
class Comfort : public ::testing::Test {
 protected:
  void start(bool mode) {
    form().show();
    form().Timerdebut->stop();
    state().game_started = true;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    if (mode) form().MenuSolutionUnique->trigger();
    state() = testing::board_from_text(testing::kSampleFleet);
    // As New leaves the board: every square blank, then the whole board from the state.
    for (int column = 1; column <= kSeaSize; ++column) {
      for (int row = 1; row <= kSeaSize; ++row) board().draw_blank(column, row);
    }
    redraw_board(state(), board());
    form().play_record().new_game(state(), 1, "tirage PA : 1 / 1 / 1");
    // A move that changes nothing brings the window up to date with the new board.
    form().StringGridGameSquarePlayed(MouseButton::middle, 1, 1);
    board().setFocus();
  }
  TForm1& form() { return window_.form(); }
  BoardState& state() { return form().board_state(); }
  BoardGrid& board() { return *form().StringGridGame; }
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QTest::keyClick(QApplication::focusWidget(), k, modifiers);
  }
  void click_clue(int x, int y) {
    QTest::mouseClick(&board(), Qt::LeftButton, {}, BoardGrid::drawing_origin() + QPoint(x, y));
  }
  std::string said() { return last_announcement(board()).toStdString(); }
  std::vector<std::string> marks() { return testing::marks_as_text(state()); }
  // The crossed-off pictures of the panel.
  std::vector<QWidget*> crossed() {
    std::vector<QWidget*> shown;
    for (ShipCrossOff* mark : form().findChildren<ShipCrossOff*>()) {
      if (mark->isVisible()) shown.push_back(mark);
    }
    return shown;
  }

  test::WindowUnderTest window_;
};

TEST_F(Comfort, UndoAndRedoByTheKeysAndTheBarGreyedWhenThereIsNothingToDo) {
  start(true);
  EXPECT_EQ(bar_texts(form()), (QStringList{"Nouveau", "Indice", "Statistiques", "Puzzle",
                                            "Annuler", "Rétablir", "Niveau", "Langue", "Info",
                                            "?"}));
  EXPECT_FALSE(form().MenuAnnuler->isEnabled());
  EXPECT_FALSE(form().MenuRetablir->isEnabled());
  const QImage before = shown_board(form());
  const auto blank = marks();

  // B2: water, on lines whose clues are not 0 (those New has watered already).
  form().StringGridGameSquarePlayed(MouseButton::left, 2, 2);
  const auto watered = marks();
  ASSERT_NE(watered, blank);
  EXPECT_TRUE(form().MenuAnnuler->isEnabled());
  EXPECT_FALSE(form().MenuRetablir->isEnabled());

  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(marks(), blank);
  EXPECT_EQ(said(), "Annulé, B2");
  EXPECT_EQ(shown_board(form()), before) << "the board does not show the square blank again";
  EXPECT_FALSE(form().MenuAnnuler->isEnabled());
  EXPECT_TRUE(form().MenuRetablir->isEnabled());
  // The greyed command does not run, but the key still says why nothing happens.
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(marks(), blank);
  EXPECT_EQ(said(), "Rien à annuler");

  key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(marks(), watered);
  EXPECT_EQ(said(), "Rétabli, B2");
  form().MenuAnnuler->trigger();
  EXPECT_EQ(marks(), blank);
  key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(marks(), watered);
  form().MenuEnglish->trigger();
  EXPECT_EQ(form().MenuAnnuler->text(), "Undo");
  EXPECT_EQ(form().MenuRetablir->text(), "Redo");
  key(Qt::Key_Y, Qt::ControlModifier);
  EXPECT_EQ(said(), "Nothing to redo");
  EXPECT_EQ(marks(), watered);
}

TEST_F(Comfort, UndoTakesTheHintAway) {
  start(true);
  form().StringGridGameSquarePlayed(MouseButton::right, 9, 2);
  form().MenuIndice->trigger();
  ASSERT_TRUE(form().hint_balloon()->isVisible());
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_FALSE(form().hint_balloon()->isVisible());
  EXPECT_EQ(state().mark_grid(9, 2), kMarkBlank);
}

TEST_F(Comfort, AClickOnAClueOrSpaceOrXFillsTheWaterAndOneUndoTakesItBack) {
  start(true);
  const auto blank = marks();
  click_clue(mid(5), 20);
  EXPECT_EQ(said(), "Colonne E, 10 cases d'eau");
  for (int row = 1; row <= kSeaSize; ++row) EXPECT_EQ(state().mark_grid(5, row), kMarkWater);
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(marks(), blank);
  // A clue not reached yet fills nothing.
  click_clue(20, mid(1));
  EXPECT_EQ(marks(), blank);
  EXPECT_EQ(said(), "Rien à remplir");

  // X on the cursor's square: its column and its row, both clues of 0.
  board().point_at(5, 9);
  key(Qt::Key_X);
  EXPECT_EQ(said(), "Colonne E et ligne 9, 19 cases d'eau");
  // Space on a found submarine: the water around it.
  for (auto [c, r] : {std::pair{9, 1}, {8, 2}, {10, 2}, {9, 3}}) {
    form().StringGridGameSquarePlayed(MouseButton::left, c, r);
  }
  form().StringGridGameSquarePlayed(MouseButton::right, 9, 2);
  board().point_at(9, 2);
  key(Qt::Key_Space);
  EXPECT_EQ(said(), "Autour de I2, 4 cases d'eau");
  for (auto [c, r] : {std::pair{8, 1}, {10, 1}, {8, 3}, {10, 3}}) {
    EXPECT_EQ(state().mark_grid(c, r), kMarkWater) << c << ", " << r;
  }
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(state().mark_grid(8, 1), kMarkBlank);
  EXPECT_EQ(state().mark_grid(9, 2), kMarkShip);
}

TEST_F(Comfort, CluesShowDoneAndWrongAndThePanelCrossesOffTheShipsFound) {
  start(true);
  EXPECT_TRUE(crossed().empty());
  const QImage plain = shown_board(form());
  // Column 5 done, row 5 (a clue of 1) with two ship marks: wrong.
  click_clue(mid(5), 20);
  form().StringGridGameSquarePlayed(MouseButton::right, 1, 5);
  form().StringGridGameSquarePlayed(MouseButton::right, 3, 5);
  const QImage shown = shown_board(form());
  // The done clue: a green tick beside its digit; column 8's clue of 0 stays as it was.
  auto tick_pixels = [](const QImage& image, int column) {
    int count = 0;
    for (int y = 0; y < kSquare; ++y) {
      for (int x = 0; x < kSquare; ++x) {
        count += image.pixelColor(kPitch * column + x, y) == QColor(0, 110, 0);
      }
    }
    return count;
  };
  EXPECT_GE(tick_pixels(shown, 5), 10);
  EXPECT_EQ(tick_pixels(plain, 5), 0);
  EXPECT_EQ(shown.copy(kPitch * 8, 0, kSquare, kSquare),
            plain.copy(kPitch * 8, 0, kSquare, kSquare));
  // The digit itself is untouched.
  EXPECT_EQ(shown.copy(kPitch * 5 + 13, 12, 23, 24), plain.copy(kPitch * 5 + 13, 12, 23, 24));
  // The wrong clue: framed in red.
  EXPECT_EQ(shown.pixelColor(1, 41 * 5 + 1), QColor(220, 0, 0));
  EXPECT_EQ(shown.pixelColor(1, 41 * 4 + 1), plain.pixelColor(1, 41 * 4 + 1));

  // The submarines at C5 and I2 found: the sample board has no given ship, so that leaves
  // two of the panel's three to find, and the last picture is crossed off.
  form().StringGridGameSquarePlayed(MouseButton::right, 1, 5);
  for (auto [c, r] : {std::pair{3, 4}, {2, 5}, {4, 5}, {3, 6}}) {
    form().StringGridGameSquarePlayed(MouseButton::left, c, r);
  }
  EXPECT_TRUE(crossed().empty());
  for (auto [c, r] : {std::pair{9, 1}, {8, 2}, {10, 2}, {9, 3}}) {
    form().StringGridGameSquarePlayed(MouseButton::left, c, r);
  }
  form().StringGridGameSquarePlayed(MouseButton::right, 9, 2);
  ASSERT_EQ(crossed().size(), 1U);
  // A screen reader hears the cross-off with the move, and the clues as they are drawn:
  // column 8's clue of 0 is not done while its squares are blank, nor row 5 (its ship found).
  EXPECT_EQ(said(), "Navire. Sous-marin trouvé");
  EXPECT_EQ(board_cell_description(board(), 8, 9).toStdString(),
            "Colonne H, 0 à trouver. Ligne 9, 0 à trouver");
  EXPECT_EQ(board_cell_description(board(), 5, 5).toStdString(),
            "Colonne E, complète. Ligne 5, 0 à trouver");
  EXPECT_EQ(crossed().front()->geometry().topLeft(), form().ImageSM3->geometry().topLeft());
  const QImage panel = form().GroupBoxSM->grab().toImage();
  const QPoint bar = crossed().front()->geometry().center();
  EXPECT_EQ(panel.pixelColor(bar), QColor(200, 0, 0));
  key(Qt::Key_Z, Qt::ControlModifier);
  EXPECT_TRUE(crossed().empty());

  // The mode turned off: no clue state, no cross.
  form().StringGridGameSquarePlayed(MouseButton::right, 9, 2);
  ASSERT_EQ(crossed().size(), 1U);
  form().MenuSolutionUnique->trigger();
  EXPECT_TRUE(crossed().empty());
  EXPECT_FALSE(board().clue_states_shown());
}

TEST_F(Comfort, WithTheModeOffNothingOfItShowsOrActs) {
  start(false);
  EXPECT_EQ(bar_texts(form()), (QStringList{"Nouveau", "Niveau", "Langue", "Info", "?"}));
  const QImage plain = shown_board(form());
  form().StringGridGameSquarePlayed(MouseButton::left, 5, 5);
  const auto watered = marks();
  key(Qt::Key_Z, Qt::ControlModifier);
  form().MenuAnnuler->trigger();
  EXPECT_EQ(marks(), watered);
  click_clue(mid(8), 20);
  board().point_at(10, 10);
  key(Qt::Key_X);
  key(Qt::Key_Space);
  EXPECT_EQ(marks(), watered);
  // Column 10 watered by hand: its clue is drawn as ever, like column 8's.
  for (int row = 1; row <= kSeaSize; ++row) {
    form().StringGridGameSquarePlayed(MouseButton::left, 10, row);
  }
  const QImage shown = shown_board(form());
  EXPECT_EQ(shown.copy(41 * 10, 0, 40, 40), plain.copy(41 * 10, 0, 40, 40));
  // Ships found cross off nothing.
  for (auto [c, r] : {std::pair{9, 1}, {8, 2}, {9, 3}}) {
    form().StringGridGameSquarePlayed(MouseButton::left, c, r);
  }
  form().StringGridGameSquarePlayed(MouseButton::right, 9, 2);
  EXPECT_TRUE(crossed().empty());
  // And a screen reader hears the classic game's words.
  EXPECT_EQ(said(), "Navire");
  EXPECT_EQ(board_cell_description(board(), 8, 9).toStdString(),
            "Colonne H, complète. Ligne 9, complète");
}

}  // namespace
}  // namespace korvelix
