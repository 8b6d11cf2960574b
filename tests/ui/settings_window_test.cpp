// The settings file as the window sees it: read while the window is made, through the
// clicks of the menu items, and saved when it closes.
#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>

#include "new_game.h"
#include "null_painter.h"
#include "random_source.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

using test::WindowOptions;
using test::WindowUnderTest;

WindowOptions with_settings(const std::string& text) {
  WindowOptions options;
  options.settings = text;
  return options;
}

TEST(SettingsRead, EnglishLevel3GivesItsPanelAndAnEarlyGame) {
  WindowUnderTest window(with_settings("[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=3\r\n"));
  TForm1& form = window.form();
  EXPECT_TRUE(form.MenuEnglish->isChecked());
  EXPECT_TRUE(form.MenuExpert->isChecked());
  EXPECT_EQ(form.MenuExpert->text(), "For experts");
  EXPECT_EQ(form.GroupBoxPA->title(), " 1 Aircraft carrier (4 squares)");
  EXPECT_EQ(form.GroupBoxDE->title(), " 2 Destroyers (3 squares)");
  EXPECT_TRUE(form.ImagePAH1->isVisibleTo(form.GroupBoxPA));
  EXPECT_TRUE(form.ImageDEH2->isVisibleTo(form.GroupBoxDE));
  EXPECT_EQ(form.help_file(), "KORVELIX_EN.HLP");
  // The level change built a game while the window was made; it is not yet shown.
  EXPECT_TRUE(form.Label1->text().startsWith("tirage PA : "));
  EXPECT_FALSE(form.board_state().game_started);
  EXPECT_EQ(form.MemoFileInit->toPlainText(), "[KORVELIX]\nLANGUAGE=ENGLISH\nLEVEL=3");
  EXPECT_TRUE(window.recorder().calls.isEmpty());
}

TEST(SettingsRead, Level1AloneChangesNothing) {
  WindowUnderTest window(with_settings("LEVEL=1\r\n"));
  TForm1& form = window.form();
  EXPECT_TRUE(form.MenuFacile->isChecked());
  EXPECT_EQ(form.MenuFacile->text(), "1 : Facile");
  EXPECT_EQ(form.GroupBoxPA->title(), " 0 Porte-avions (4 cases)");
  // No early game.
  EXPECT_EQ(form.Label1->text(), "Label1");
}

TEST(SettingsRead, FrenchRunsTheFrenchCommand) {
  WindowUnderTest window(with_settings("[KORVELIX]\nLANGUAGE=FRENCH\n"));
  TForm1& form = window.form();
  EXPECT_EQ(form.MenuFacile->text(), "Facile");
  EXPECT_EQ(form.MenuDifficile->text(), "Difficile");
  EXPECT_EQ(form.MenuExpert->text(), "Pour experts");
  EXPECT_EQ(form.Label3->text(), "Ecrit par Pellacor");
  EXPECT_EQ(form.windowTitle(), " KORVELIX  V 1.5.0");
}

// The file is applied once, as what its lines come to: however many level lines it
// repeats, the window builds one early game, for the last level, and a file that turns the
// single solution mode on builds it before the mode's check is set, as a plain game. The
// window's random source is seeded, so the game it built can be replayed: its board is the
// game a single early game gives, not the one that follows a level-2 game.
TEST(SettingsRead, RepeatedLevelLinesBuildOneEarlyGame) {
  std::string alternating;
  for (int i = 0; i < 500; ++i) alternating += "LEVEL=2\r\nLEVEL=1\r\n";
  struct Case {
    const char* name;
    std::string text;
    int level;
    bool single_solution;
  };
  const Case cases[] = {
      {"level 2, then 3", "LEVEL=2\r\nLEVEL=3\r\n", 3, false},
      {"a thousand lines, then 3", alternating + "LEVEL=3\r\n", 3, false},
      {"mode on, a thousand lines, then 2", "UNIQUE=1\r\n" + alternating + "LEVEL=2\r\n", 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowOptions options = with_settings(c.text);
    WindowUnderTest window(options);
    NullPainter painter;

    ClockRandom random(options.seed);
    BoardState one_game;
    const std::string trace = new_game(one_game, random, painter, c.level);
    BoardState second_game = one_game;
    new_game(second_game, random, painter, c.level);
    ASSERT_NE(one_game.solution_grid, second_game.solution_grid)
        << "this seed cannot tell one early game from two";

    EXPECT_EQ(window->level(), c.level);
    EXPECT_EQ(window->single_solution(), c.single_solution);
    EXPECT_EQ(window->board_state().solution_grid, one_game.solution_grid);
    EXPECT_EQ(window->Label1->text().toStdString(), trace);
    EXPECT_FALSE(window->board_state().game_started);
  }
}

TEST(SettingsRead, OnlyExactLinesActAndTheLastOfRepeatedKeysStays) {
  struct Case {
    const char* name;
    std::string text;
    bool english;
    int level;
  };
  const Case cases[] = {
      {"lower case", "language=english\rlevel=2\r", false, 1},
      {"blanks around =", "LANGUAGE = ENGLISH\nLEVEL =2\n", false, 1},
      {"blank at the end", "LANGUAGE=ENGLISH \nLEVEL=3 \n", false, 1},
      {"doubled =", "LANGUAGE==ENGLISH\nLEVEL==3\n", false, 1},
      {"line starting with =", "=LEVEL=3\n", false, 1},
      {"CR only, no section", "LANGUAGE=ENGLISH\rLEVEL=2\r", true, 2},
      {"another section", "[OTHER]\nLEVEL=2\nLEVEL=3", false, 3},
      {"language twice", "LANGUAGE=ENGLISH\r\nLANGUAGE=FRENCH\r\n", false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WindowUnderTest window(with_settings(c.text));
    EXPECT_EQ(window->english(), c.english);
    EXPECT_EQ(window->level(), c.level);
    EXPECT_TRUE(window.recorder().calls.isEmpty());
  }
}

TEST(SettingsRead, NoFileAtStartUpReadsNothing) {
  WindowUnderTest window;
  EXPECT_EQ(window->MemoFileInit->toPlainText(), "MemoFileInit");
  EXPECT_TRUE(window.recorder().calls.isEmpty());
}

TEST(SettingsRead, AReadErrorIsReportedOverTheShownWindowInItsLanguageAndStartUpGoesOn) {
  WindowOptions options;
  options.settings_unreadable = true;
  WindowUnderTest window(options);
  TForm1& form = window.form();
  // Nothing while the window is made: the box waits for the window on screen.
  EXPECT_TRUE(window.recorder().calls.isEmpty())
      << window.recorder().calls.join('\n').toStdString();
  // French, level 1, and the window still starts its first game.
  EXPECT_TRUE(form.MenuFrancais->isChecked());
  EXPECT_TRUE(form.MenuFacile->isChecked());
  form.show();
  EXPECT_TRUE(form.Timerdebut->isActive());
  QCoreApplication::processEvents();
  ASSERT_EQ(window.recorder().calls.size(), 1);
  const QString path = QFile::decodeName(
      QByteArray::fromStdString((window.settings_folder() / "korvelix.ini").string()));
  EXPECT_EQ(window.recorder().calls[0],
            "error Korvelix: Le fichier des réglages «\u00a0" + path +
                "\u00a0» n'a pas pu être lu\u00a0: ce n'est pas un fichier ordinaire. Le jeu "
                "démarre avec ses réglages par défaut.");
  ASSERT_EQ(window.recorder().error_parents.size(), 1u);
  EXPECT_EQ(window.recorder().error_parents[0].window, &form);
  EXPECT_TRUE(window.recorder().error_parents[0].shown);
  form.Timerdebut->stop();
}

TEST(SettingsSave, CloseWritesTheCheckedLanguageAndLevelReadOnly) {
  WindowUnderTest window;
  TForm1& form = window.form();
  form.MenuEnglish->trigger();
  form.MenuDifficile->trigger();
  form.close();
  const auto file = window.settings_folder() / "korvelix.ini";
  EXPECT_EQ(test::read_bytes(file), "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=2\r\n");
  EXPECT_EQ(test::mode_of(file), 0444u);
  EXPECT_FALSE(std::filesystem::exists(window.settings_folder() / "korvelix.~in"));
  EXPECT_EQ(form.MemoFileInit->toPlainText(), "[KORVELIX]\nLANGUAGE=ENGLISH\nLEVEL=2");
  EXPECT_TRUE(window.recorder().calls.isEmpty());
}

TEST(SettingsSave, ReplacesTheFileItReadAndAStaleTemporaryFile) {
  WindowUnderTest window(with_settings("LANGUAGE=ENGLISH\r\nLEVEL=3\r\n"));
  const auto folder = window.settings_folder();
  std::filesystem::permissions(folder / "korvelix.ini", std::filesystem::perms::owner_read);
  test::write_bytes(folder / "korvelix.~in", "half");
  std::filesystem::permissions(folder / "korvelix.~in", std::filesystem::perms::owner_read);
  window->MenuFrancais->trigger();
  window->close();
  EXPECT_EQ(test::read_bytes(folder / "korvelix.ini"),
            "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=3\r\n");
  EXPECT_FALSE(std::filesystem::exists(folder / "korvelix.~in"));
}

TEST(SettingsSave, AFolderThatCannotBeWrittenShowsTheErrorAndKeepsNothingHalfDone) {
  // A plain file stands where the settings folder should be made, which stops even root.
  WindowOptions options;
  options.subfolder = "blocked/settings";
  WindowUnderTest window(options);
  test::write_bytes(window.folder().path() / "blocked", "not a folder");
  window->close();
  ASSERT_EQ(window.recorder().calls.size(), 1);
  const QString call = window.recorder().calls.front();
  EXPECT_TRUE(call.startsWith("error Erreur: korvelix error\n\ncannot create "))
      << call.toStdString();
  EXPECT_TRUE(call.contains("blocked/settings: ")) << call.toStdString();
}

// A leftover folder with the temporary file's name: the box says which path is in the way
// and why it could not go, and the settings file stays as it was.
TEST(SettingsSave, AFolderAtTheTemporaryNameIsNamedInTheError) {
  WindowUnderTest window(with_settings("LANGUAGE=ENGLISH\r\nLEVEL=3\r\n"));
  const auto folder = window.settings_folder();
  std::filesystem::create_directories(folder / "korvelix.~in" / "left over");
  window->MenuFrancais->trigger();
  window->close();
  const QString temp =
      QFile::decodeName(QByteArray::fromStdString((folder / "korvelix.~in").string()));
  EXPECT_EQ(window.recorder().calls, QStringList({"error Erreur: korvelix error\n\ncannot remove " +
                                                  temp + ": Is a directory"}));
  EXPECT_EQ(test::read_bytes(folder / "korvelix.ini"), "LANGUAGE=ENGLISH\r\nLEVEL=3\r\n");
}

TEST(SettingsSave, AFailedRenameIsNotReported) {
  WindowUnderTest window;
  std::filesystem::create_directory(window.settings_folder() / "korvelix.ini");
  window->close();
  EXPECT_TRUE(window.recorder().calls.isEmpty());
  EXPECT_TRUE(std::filesystem::is_directory(window.settings_folder() / "korvelix.ini"));
  EXPECT_FALSE(std::filesystem::exists(window.settings_folder() / "korvelix.~in"));
}

TEST(SettingsSave, WhatOneRunSavesTheNextReads) {
  std::string saved;
  {
    WindowUnderTest first;
    first->MenuEnglish->trigger();
    first->MenuExpert->trigger();
    first->close();
    saved = test::read_bytes(first.settings_folder() / "korvelix.ini");
  }
  WindowUnderTest second(with_settings(saved));
  EXPECT_TRUE(second->english());
  EXPECT_EQ(second->level(), 3);
  EXPECT_EQ(second->GroupBoxDE->title(), " 2 Destroyers (3 squares)");
}

}  // namespace
}  // namespace korvelix
