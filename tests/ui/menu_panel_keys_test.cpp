// The window by keys alone: F10 and Alt with an access letter reach the menu bar, whose
// letters show only while Alt is held; Tab goes from the board through the ship panel's
// boxes and back; F on the board says the ships still to find.
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <vector>

#include "bevel_panel.h"
#include "board_accessible.h"
#include "board_grid.h"
#include "core_fixtures.h"
#include "menu_access_keys.h"
#include "play_record_texts.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

// A shown, active window holding the sample fleet with every square blank.
class WindowKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    form().show();
    form().Timerdebut->stop();
    form().board_state() = testing::board_from_text(testing::kSampleFleet);
    form().board_state().game_started = true;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
    ASSERT_EQ(QApplication::focusWidget(), &board());
  }
  void TearDown() override {
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
  }
  TForm1& form() { return window_.form(); }
  BoardGrid& board() { return *form().StringGridGame; }
  QMenuBar& bar() { return *form().menuBar(); }
  // A key pressed where the keys go now, as the keyboard would send it.
  void key(Qt::Key k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* target = QApplication::activePopupWidget();
    if (target == nullptr) target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QTest::keyClick(target, k, modifiers);
  }

  test::WindowUnderTest window_;
};

TEST_F(WindowKeys, F10ActivatesTheBarOnItsFirstItemAndEscapeGivesTheKeysBack) {
  key(Qt::Key_F10);
  EXPECT_TRUE(bar().hasFocus());
  EXPECT_EQ(bar().activeAction(), form().MenuNouveau);
  key(Qt::Key_Right);
  EXPECT_EQ(bar().activeAction(), form().menuNiveau->menuAction());
  key(Qt::Key_Down);
  EXPECT_TRUE(form().menuNiveau->isVisible());
  key(Qt::Key_Escape);
  EXPECT_FALSE(form().menuNiveau->isVisible());
  if (bar().hasFocus()) key(Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), &board());
  EXPECT_EQ(bar().activeAction(), nullptr);

  // A click elsewhere takes the keys and the bar lets its item go.
  key(Qt::Key_F10);
  ASSERT_TRUE(bar().hasFocus());
  QTest::mouseClick(&board(), Qt::LeftButton, {}, QPoint(200, 200));
  EXPECT_EQ(QApplication::focusWidget(), &board());
  EXPECT_EQ(bar().activeAction(), nullptr);

  // Enter on the first item runs New, as a click does.
  const QString trace = form().Label1->text();
  key(Qt::Key_F10);
  key(Qt::Key_Return);
  EXPECT_NE(form().Label1->text(), trace);
  EXPECT_EQ(QApplication::focusWidget(), &board());
}

TEST_F(WindowKeys, AltAndAnAccessLetterOpensItsMenuOrRunsItsCommand) {
  struct Case {
    bool english;
    Qt::Key letter;
    QMenu* TForm1::*menu;
  };
  const Case menus[] = {{false, Qt::Key_V, &TForm1::menuNiveau},
                        {false, Qt::Key_L, &TForm1::MenuLangue},
                        {true, Qt::Key_L, &TForm1::menuNiveau},
                        {true, Qt::Key_A, &TForm1::MenuLangue}};
  for (const Case& c : menus) {
    SCOPED_TRACE(::testing::Message() << (c.english ? "English" : "French") << ", Alt and "
                                      << static_cast<char>(c.letter));
    (c.english ? form().MenuEnglish : form().MenuFrancais)->trigger();
    QMenu* menu = form().*c.menu;
    key(c.letter, Qt::AltModifier);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_EQ(QApplication::activePopupWidget(), menu);
    EXPECT_EQ(bar().activeAction(), menu->menuAction());
    // Opened on its first item: Enter would run it.
    EXPECT_EQ(menu->activeAction(), menu->actions().front());
    key(Qt::Key_Escape);
    EXPECT_FALSE(menu->isVisible());
    if (bar().hasFocus()) key(Qt::Key_Escape);
    EXPECT_EQ(QApplication::focusWidget(), &board());
  }

  // A command on the bar runs at once: New, and Info.
  int info_asked = 0;
  form().set_info_window_maker([&] {
    ++info_asked;
    return nullptr;
  });
  const QString trace = form().Label1->text();
  key(Qt::Key_N, Qt::AltModifier);
  EXPECT_NE(form().Label1->text(), trace);
  key(Qt::Key_I, Qt::AltModifier);
  EXPECT_EQ(info_asked, 1);
  // A letter no caption has does nothing, and reaches the board as before.
  key(Qt::Key_Z, Qt::AltModifier);
  EXPECT_EQ(QApplication::activePopupWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget(), &board());
}

TEST_F(WindowKeys, EveryBarHasOneLetterPerCaptionAndNoneTwice) {
  for (const bool mode : {false, true}) {
    for (const bool english : {false, true}) {
      SCOPED_TRACE(::testing::Message() << (english ? "English" : "French")
                                        << (mode ? " with the single solution mode" : ""));
      if (form().MenuSolutionUnique->isChecked() != mode) form().MenuSolutionUnique->trigger();
      (english ? form().MenuEnglish : form().MenuFrancais)->trigger();
      QSet<QChar> letters;
      const QStringList captions = test::bar_texts(form());
      EXPECT_EQ(captions.size(), mode ? 10 : 5);
      for (const QString& caption : captions) {
        const int at = access_letter(caption);
        if (caption == "?") {
          EXPECT_EQ(at, -1);
          continue;
        }
        ASSERT_GE(at, 0) << caption.toStdString();
        ASSERT_LT(at, caption.size());
        EXPECT_TRUE(caption[at].isLetter());
        EXPECT_FALSE(letters.contains(caption[at].toUpper())) << caption.toStdString();
        letters.insert(caption[at].toUpper());
      }
    }
  }
}

// The captions never change: the letters are drawn underlined while Alt is down, and the
// bar is otherwise drawn to the pixel as the application's own style draws it.
TEST_F(WindowKeys, TheLettersShowOnlyWhileAltIsHeld) {
  const QImage plain = bar().grab().toImage();
  QTest::keyPress(&board(), Qt::Key_Alt, Qt::AltModifier);
  const QImage held = bar().grab().toImage();
  EXPECT_NE(held, plain);
  QTest::keyRelease(&board(), Qt::Key_Alt, Qt::NoModifier);
  EXPECT_EQ(bar().grab().toImage(), plain);
  if (bar().hasFocus()) key(Qt::Key_Escape);
  // The underline is below the captions' letters and nowhere else on the bar.
  int changed_rows = 0;
  for (int y = 0; y < plain.height(); ++y) {
    bool changed = false;
    for (int x = 0; x < plain.width(); ++x) changed |= plain.pixel(x, y) != held.pixel(x, y);
    changed_rows += changed;
  }
  EXPECT_GE(changed_rows, 1);
  EXPECT_LE(changed_rows, 2);
  for (const QAction* action : bar().actions()) EXPECT_FALSE(action->text().contains('&'));

  bar().setStyle(QApplication::style());
  EXPECT_EQ(bar().grab().toImage(), plain);
}

TEST_F(WindowKeys, TabGoesThroughTheShipBoxesAndBackToTheBoard) {
  const QList<QGroupBox*> boxes = {form().GroupBoxArsenal, form().GroupBoxPA, form().GroupBoxDE,
                                   form().GroupBoxFR, form().GroupBoxSM};
  for (QGroupBox* box : boxes) {
    key(Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), box) << box->title().toStdString();
  }
  key(Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), &board());
  key(Qt::Key_Backtab);
  EXPECT_EQ(QApplication::focusWidget(), boxes.back());
  // A click leaves the keys where they are.
  QTest::mouseClick(form().GroupBoxPA, Qt::LeftButton);
  EXPECT_EQ(QApplication::focusWidget(), boxes.back());
}

// A screen reader hears each menu of the bar named as a menu and "?" as Help, as F10 and
// the arrows or Alt and a letter reach them; captions that say it all add nothing; Down on
// a command names it and does not run it (on New it would lose the game in progress).
TEST_F(WindowKeys, TheBarSaysItsMenusNamesAndDownNamesACommand) {
  struct Case {
    bool english;
    int rights;  // after F10, on Nouveau / New
    bool down;
    const char* said;  // by the last key; "-" for nothing
  };
  const Case cases[] = {
      {false, 0, false, "-"},
      {false, 1, false, "menu Niveau"},
      {false, 2, false, "menu Langue"},
      {false, 3, false, "-"},  // Info
      {false, 4, false, "Aide"},
      {false, 0, true, "Nouveau. Entrée pour lancer"},
      {false, 4, true, "Aide. Entrée pour lancer"},
      {true, 1, false, "Level menu"},
      {true, 2, false, "Language menu"},
      {true, 4, false, "Help"},
      {true, 0, true, "New. Enter runs it"},
      {true, 3, true, "Info. Enter runs it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << (c.english ? "English, " : "French, ") << c.rights
                                      << " Right" << (c.down ? ", Down" : ""));
    (c.english ? form().MenuEnglish : form().MenuFrancais)->trigger();
    const QString trace = form().Label1->text();
    std::vector<Qt::Key> keys{Qt::Key_F10};
    keys.insert(keys.end(), c.rights, Qt::Key_Right);
    if (c.down) keys.push_back(Qt::Key_Down);
    for (std::size_t i = 0; i < keys.size(); ++i) {
      if (i + 1 == keys.size()) announce(board(), QStringLiteral("-"));
      key(keys[i]);
    }
    EXPECT_EQ(last_announcement(board()), QString::fromUtf8(c.said));
    EXPECT_EQ(form().Label1->text(), trace) << "a command ran";
    while (QWidget* popup = QApplication::activePopupWidget()) popup->close();
    if (bar().hasFocus()) key(Qt::Key_Escape);
    ASSERT_EQ(QApplication::focusWidget(), &board());
  }
  // Alt and a menu's letter names the menu it opens.
  key(Qt::Key_L, Qt::AltModifier);
  EXPECT_EQ(last_announcement(board()), "Level menu");
}

// The congratulation's OK button is pressed by Enter or a click and never takes the keys:
// neither while the panel shows nor, once it is hidden, in the games after.
TEST_F(WindowKeys, TheWinPanelsOkButtonIsNeverInTheTabOrder) {
  BoardState& state = form().board_state();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      state.mark_grid(c, r) = is_ship_code(state.solution_grid(c, r)) ? kMarkShip : kMarkWater;
    }
  }
  const bool last_is_ship = is_ship_code(state.solution_grid(10, 10));
  state.mark_grid(10, 10) = kMarkBlank;
  form().StringGridGameSquarePlayed(last_is_ship ? MouseButton::right : MouseButton::left, 10, 10);
  ASSERT_TRUE(form().PanelReussi->isVisible());
  const auto tab_round = [&](const char* when) {
    for (int i = 0; i < 8; ++i) {
      key(Qt::Key_Tab);
      EXPECT_NE(QApplication::focusWidget(), form().BitBtnOK) << when;
    }
    board().setFocus();
  };
  tab_round("while the panel shows");
  QTest::mouseClick(form().BitBtnOK, Qt::LeftButton);
  EXPECT_FALSE(form().PanelReussi->isVisible());
  EXPECT_EQ(QApplication::focusWidget(), &board());
  key(Qt::Key_F2);
  tab_round("in the next game");
}

TEST_F(WindowKeys, FOnTheBoardSaysTheShipsStillToFind) {
  const QStringList calls_before = window_.recorder().calls;
  key(Qt::Key_F);
  EXPECT_EQ(last_announcement(board()),
            "Encore à trouver, 1 porte-avions de 4 cases, 2 destroyers de 3 cases, "
            "3 frégates de 2 cases, 4 sous-marins d'une case");
  // Nothing else happens: no cursor, no move, no sound.
  EXPECT_FALSE(board().cursor_shown());
  EXPECT_EQ(form().board_state().mark_grid,
            testing::board_from_text(testing::kSampleFleet).mark_grid);
  EXPECT_EQ(window_.recorder().calls, calls_before);

  // The carrier and a submarine closed by water, the rest blank.
  BoardState& state = form().board_state();
  for (int column = 1; column <= 4; ++column) state.mark_grid(column, 1) = kMarkShip;
  state.mark_grid(5, 1) = kMarkWater;
  for (int column = 1; column <= 5; ++column) state.mark_grid(column, 2) = kMarkWater;
  state.mark_grid(3, 5) = kMarkShip;
  for (const auto& [c, r] : {std::pair{2, 5}, {4, 5}, {3, 4}, {3, 6}}) {
    state.mark_grid(c, r) = kMarkWater;
  }
  form().MenuEnglish->trigger();
  form().board_state() = state;
  key(Qt::Key_F);
  EXPECT_EQ(last_announcement(board()),
            "Still to find, 2 destroyers of 3 squares, 3 frigates of 2 squares, "
            "3 submarines of 1 square");
}

// The greeting goes out as the window shows, before its first game; F then says nothing.
TEST(WindowKeysBeforeTheFirstGame, FSaysNothing) {
  test::WindowUnderTest window;
  window->show();
  window->Timerdebut->stop();
  const QString greeting = QString::fromUtf8(
      "Korvelix, niveau 1. Flèches pour se déplacer, E eau, N navire, F2 nouvelle partie, F1 "
      "aide");
  EXPECT_EQ(last_announcement(*window->StringGridGame), greeting);
  QTest::keyClick(window->StringGridGame, Qt::Key_F);
  EXPECT_EQ(last_announcement(*window->StringGridGame), greeting);
}

}  // namespace
}  // namespace korvelix
