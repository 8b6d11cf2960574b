// The level commands (ship panel per level and language, a new game only for another
// level) and the language commands (every text, help file, title; no game touched).
#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>

#include "author_url.h"
#include "board_grid.h"
#include "label_url.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

// Triggers menu actions on a freshly built window and compares the captions, pictures, grids and
// help or link requests that follow. The level test is parameterised: each PanelCase row gives a
// level, a language and the panel expected for them. The language tests read all the translated
// texts into one Texts value and compare it with fixed tables, which hold for level 1 only.
// Requests that leave the window come back as text lines from the window's recorder, in the order
// they were made.
int locked_squares(const BoardState& state) {
  int locked = 0;
  for (int column = 1; column <= kSeaSize; ++column) {
    // Columns and rows count from 1 to kSeaSize inclusive. The comparison is evaluated before the
    // += and adds 1 for a locked square and 0 for another.
    for (int row = 1; row <= kSeaSize; ++row) locked += state.open_grid(column, row) == kLocked;
  }
  return locked;
}

// Any level other than 1 or 2 ends at the expert item, so a mistyped level in a test row raises no
// error here.
QAction* level_item(TForm1& form, int level) {
  return level == 1 ? form.MenuFacile : level == 2 ? form.MenuDifficile : form.MenuExpert;
}

// One expected ship panel. The rows below fill it by position, so a new field must go in at the
// same place in each of them.
struct PanelCase {
  int level;
  bool english;
  const char* carrier;
  bool carrier_picture;
  const char* destroyers;
  bool second_destroyer;
  // Squares that a new game of this level has already locked: 10 at level 1, 6 at level 2 and 3 at
  // level 3.
  int given_squares;
};

class LevelPanel : public ::testing::TestWithParam<PanelCase> {};

// The order matters: language first, then the detour for level 1, then the saved trace, and the
// level command under test last.
TEST_P(LevelPanel, AnotherLevelSetsItsPanelInTheCurrentLanguageAndStartsANewGame) {
  const PanelCase& c = GetParam();
  test::WindowUnderTest window;
  TForm1& form = window.form();
  // With English chosen before the level, the level command itself has to write the English
  // titles. Switching afterwards would test the language command instead.
  if (c.english) form.MenuEnglish->trigger();
  // Level 1 is checked by design; reach it from level 3.
  if (c.level == 1) form.MenuExpert->trigger();
  // Read after the detour, so for level 1 the later comparison is with the trace of the level 3
  // game just built, not with the caption before any game.
  const QString trace_before = form.Label1->text();
  level_item(form, c.level)->trigger();

  EXPECT_EQ(form.level(), c.level);
  EXPECT_TRUE(level_item(form, c.level)->isChecked());
  EXPECT_EQ(form.GroupBoxPA->title(), QString::fromUtf8(c.carrier));
  // The test never calls show(), so isVisible() would not do. isVisibleTo() tells whether the
  // picture would appear once its group box does.
  EXPECT_EQ(form.ImagePAH1->isVisibleTo(form.GroupBoxPA), c.carrier_picture);
  EXPECT_EQ(form.GroupBoxDE->title(), QString::fromUtf8(c.destroyers));
  EXPECT_TRUE(form.ImageDEH1->isVisibleTo(form.GroupBoxDE));
  EXPECT_EQ(form.ImageDEH2->isVisibleTo(form.GroupBoxDE), c.second_destroyer);
  // The frigate and submarine boxes are the same at every level.
  EXPECT_EQ(form.GroupBoxFR->title(),
            c.english ? " 2 Frigates (2 squares)" : " 2 Frégates (2 cases)");
  EXPECT_EQ(form.GroupBoxSM->title(),
            c.english ? " 3 Submarines (1 square)" : " 3 Sous-marins (1 case)");
  // A new game of that level: its given ships are locked.
  EXPECT_TRUE(form.Label1->text().startsWith("tirage PA : "));
  EXPECT_NE(form.Label1->text(), trace_before);
  EXPECT_EQ(locked_squares(form.board_state()), c.given_squares);
}

// Three levels in two languages. Between levels 1 and 2 only the carrier changes, from none to
// one; between 2 and 3 only the destroyers, from one to two.
INSTANTIATE_TEST_SUITE_P(EachLevelInBothLanguages, LevelPanel,
                         ::testing::Values(PanelCase{1, false, " 0 Porte-avions (4 cases)", false,
                                                     " 1 Destroyer (3 cases)", false, 10},
                                           PanelCase{2, false, " 1 Porte-avions (4 cases)", true,
                                                     " 1 Destroyer (3 cases)", false, 6},
                                           PanelCase{3, false, " 1 Porte-avions (4 cases)", true,
                                                     " 2 Destroyers (3 cases)", true, 3},
                                           PanelCase{1, true, " 0 Aircraft carrier (4 squares)",
                                                     false, " 1 Destroyer (3 squares)", false, 10},
                                           PanelCase{2, true, " 1 Aircraft carrier (4 squares)",
                                                     true, " 1 Destroyer (3 squares)", false, 6},
                                           PanelCase{3, true, " 1 Aircraft carrier (4 squares)",
                                                     true, " 2 Destroyers (3 squares)", true, 3}),
                         [](const auto& info) {
                           // Yields names such as EnglishLevel3. Googletest wants them unique and
                           // made of letters, digits and underscores. The std::string is needed
                           // because two plain character pointers cannot be added.
                           return std::string(info.param.english ? "English" : "French") + "Level" +
                                  std::to_string(info.param.level);
                         });

TEST(LevelCommands, TheCheckedLevelChangesNothing) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.MenuNouveau->trigger();
  // An object of its own, not a reference: a reference would compare the board with itself after
  // the command.
  const BoardState before = form.board_state();
  const QString trace = form.Label1->text();

  // QAction still emits triggered for the checked item of an exclusive group, so the command has
  // to notice for itself that the level is unchanged.
  form.MenuFacile->trigger();
  EXPECT_TRUE(form.MenuFacile->isChecked());
  EXPECT_EQ(form.Label1->text(), trace);
  EXPECT_EQ(form.board_state().solution_grid, before.solution_grid);
  EXPECT_EQ(form.board_state().open_grid, before.open_grid);
  EXPECT_EQ(form.GroupBoxPA->title(), " 0 Porte-avions (4 cases)");

  // The same after a real change: choosing level 2 twice builds one game only.
  form.MenuDifficile->trigger();
  const QString level2_trace = form.Label1->text();
  const Grid level2_solution = form.board_state().solution_grid;
  form.MenuDifficile->trigger();
  EXPECT_EQ(form.Label1->text(), level2_trace);
  EXPECT_EQ(form.board_state().solution_grid, level2_solution);
}

TEST(LevelCommands, TheGameInProgressIsDroppedWithoutAQuestion) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.MenuNouveau->trigger();
  // A reference this time, taken before the command and read after it, so the new game has to be
  // built in the same BoardState object.
  BoardState& state = form.board_state();
  state.mark_grid(5, 5) = kMarkShip;
  state.game_over = true;
  form.MenuExpert->trigger();
  EXPECT_FALSE(state.game_over);
  EXPECT_EQ(locked_squares(state), 3);
}

// Filled by position in texts_of and in the three tables below. Every field is a QString, so two
// swapped entries would still compile and only show up as failed comparisons.
struct Texts {
  QString nouveau, niveau, facile, difficile, expert, langue, label3, arsenal, frigates, submarines,
      carrier, destroyers, help;
};

Texts texts_of(TForm1& form) {
  return {form.MenuNouveau->text(), form.menuNiveau->title(),
          form.MenuFacile->text(),  form.MenuDifficile->text(),
          form.MenuExpert->text(),  form.MenuLangue->title(),
          form.Label3->text(),      form.GroupBoxArsenal->title(),
          form.GroupBoxFR->title(), form.GroupBoxSM->title(),
          form.GroupBoxPA->title(), form.GroupBoxDE->title(),
          form.help_file()};
}

// Uses EXPECT throughout, so one run reports every caption that differs instead of stopping at the
// first.
void expect_texts(TForm1& form, const Texts& want) {
  const Texts got = texts_of(form);
  EXPECT_EQ(got.nouveau, want.nouveau);
  EXPECT_EQ(got.niveau, want.niveau);
  EXPECT_EQ(got.facile, want.facile);
  EXPECT_EQ(got.difficile, want.difficile);
  EXPECT_EQ(got.expert, want.expert);
  EXPECT_EQ(got.langue, want.langue);
  EXPECT_EQ(got.label3, want.label3);
  EXPECT_EQ(got.arsenal, want.arsenal);
  EXPECT_EQ(got.frigates, want.frigates);
  EXPECT_EQ(got.submarines, want.submarines);
  EXPECT_EQ(got.carrier, want.carrier);
  EXPECT_EQ(got.destroyers, want.destroyers);
  EXPECT_EQ(got.help, want.help);
}

// Differs from kFrench in four entries: the three level captions, which carry a number here, and
// label3, which ends in a space.
const Texts kDesign{"Nouveau",
                    "Niveau",
                    "1 : Facile",
                    "2 : Difficile",
                    "3 : Pour Experts",
                    "Langue",
                    "Ecrit par Pellacor ",
                    "Navires restant à placer",
                    " 2 Frégates (2 cases)",
                    " 3 Sous-marins (1 case)",
                    " 0 Porte-avions (4 cases)",
                    " 1 Destroyer (3 cases)",
                    "KORVELIX_FR.HLP"};
// The carrier and destroyer lines are those of level 1, so this table and the English one fit only
// while that level is checked.
const Texts kFrench{"Nouveau",
                    "Niveau",
                    "Facile",
                    "Difficile",
                    "Pour experts",
                    "Langue",
                    "Ecrit par Pellacor",
                    "Navires restant à placer",
                    " 2 Frégates (2 cases)",
                    " 3 Sous-marins (1 case)",
                    " 0 Porte-avions (4 cases)",
                    " 1 Destroyer (3 cases)",
                    "KORVELIX_FR.HLP"};
const Texts kEnglish{"New",
                     "Level",
                     "Easy",
                     "Difficult",
                     "For experts",
                     "Language",
                     "Written by Pellacor",
                     "Remaining ships to place",
                     " 2 Frigates (2 squares)",
                     " 3 Submarines (1 square)",
                     " 0 Aircraft carrier (4 squares)",
                     " 1 Destroyer (3 squares)",
                     "KORVELIX_EN.HLP"};

// Walks from the design to French, English, English again and back to French, so each language is
// reached from the other and also from itself.
TEST(LanguageCommands, EveryTextBeforeAndAfterEachSwitch) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  expect_texts(form, kDesign);
  EXPECT_EQ(form.windowTitle(), "KORVELIX");

  // French while French: the design captions still change.
  form.MenuFrancais->trigger();
  expect_texts(form, kFrench);
  // The first language command also replaces the design title. The new title is the same in both
  // languages.
  EXPECT_EQ(form.windowTitle(), " KORVELIX  V 1.5.0");
  EXPECT_TRUE(form.MenuFrancais->isChecked());

  form.MenuEnglish->trigger();
  expect_texts(form, kEnglish);
  EXPECT_TRUE(form.MenuEnglish->isChecked());
  EXPECT_FALSE(form.MenuFrancais->isChecked());
  EXPECT_EQ(form.windowTitle(), " KORVELIX  V 1.5.0");

  // Again, with no guard: the same result.
  form.MenuEnglish->trigger();
  expect_texts(form, kEnglish);

  form.MenuFrancais->trigger();
  expect_texts(form, kFrench);

  // The texts no language changes.
  EXPECT_EQ(form.MenuEnglish->text(), "English");
  EXPECT_EQ(form.MenuFrancais->text(), "Français");
  EXPECT_EQ(form.MenuInfo->text(), "Info");
  EXPECT_EQ(form.MenuAide->text(), "?");
}

// Here the level comes first and the language second, the reverse of the panel test, so it is the
// language command that must pick the captions by level.
TEST(LanguageCommands, CarrierAndDestroyerCaptionsFollowTheLevel) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.MenuExpert->trigger();
  form.MenuEnglish->trigger();
  EXPECT_EQ(form.GroupBoxPA->title(), " 1 Aircraft carrier (4 squares)");
  EXPECT_EQ(form.GroupBoxDE->title(), " 2 Destroyers (3 squares)");
  form.MenuFrancais->trigger();
  EXPECT_EQ(form.GroupBoxPA->title(), " 1 Porte-avions (4 cases)");
  EXPECT_EQ(form.GroupBoxDE->title(), " 2 Destroyers (3 cases)");
}

TEST(LanguageCommands, ASwitchLeavesTheGameTheLevelAndThePicturesAlone) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  // Level 2 differs from the design in its level and its carrier picture, so a switch that fell
  // back to the design state would be caught.
  form.MenuDifficile->trigger();
  form.board_state().mark_grid(4, 4) = kMarkShip;
  const BoardState before = form.board_state();
  const QString trace = form.Label1->text();
  // Grabbed after the mark is set, so the picture compared later includes whatever the board draws
  // for it. grab() also renders a widget that is not on screen.
  const QImage surface = form.StringGridGame->grab().toImage();

  form.MenuEnglish->trigger();
  EXPECT_EQ(form.Label1->text(), trace);
  EXPECT_EQ(form.board_state().mark_grid, before.mark_grid);
  EXPECT_EQ(form.board_state().solution_grid, before.solution_grid);
  EXPECT_EQ(form.level(), 2);
  EXPECT_TRUE(form.ImagePAH1->isVisibleTo(form.GroupBoxPA));
  EXPECT_FALSE(form.ImageDEH2->isVisibleTo(form.GroupBoxDE));
  EXPECT_EQ(form.StringGridGame->grab().toImage(), surface);
}

// The first request comes before any language command and must already be French. Comparing the
// whole list checks the order and rules out extra calls.
TEST(HelpCommand, AsksForTheHelpFileInTheLanguageOfTheWindow) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.MenuAide->trigger();
  form.MenuEnglish->trigger();
  form.MenuAide->trigger();
  form.MenuFrancais->trigger();
  form.MenuAide->trigger();
  EXPECT_EQ(window.recorder().calls,
            QStringList({"help KORVELIX_FR.HLP in French", "help KORVELIX_EN.HLP in English",
                         "help KORVELIX_FR.HLP in French"}));
}

TEST(CreditPanel, ClickingTheLinkOpensTheAuthorsPage) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.show();
  QTest::mouseClick(form.LabelUrl1, Qt::LeftButton);
  // The list must hold this single entry, so showing the window may not cause a recorded call of
  // its own.
  EXPECT_EQ(window.recorder().calls, QStringList({"url " + QString::fromUtf8(kAuthorUrl)}));
  form.Timerdebut->stop();
}

TEST(InfoCommand, ShowsTheAboutWindowOnceAndBringsItToTheFront) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.MenuInfo->trigger();  // no about window yet: nothing happens
  // A local variable, so the test owns this window and the form must not delete it.
  QWidget about;
  form.set_info_window(&about);
  form.MenuInfo->trigger();
  EXPECT_TRUE(about.isVisible());
  form.MenuInfo->trigger();
  EXPECT_TRUE(about.isVisible());
  about.hide();
  form.MenuInfo->trigger();
  EXPECT_TRUE(about.isVisible());
}

}  // namespace
}  // namespace korvelix
