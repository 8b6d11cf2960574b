// The record of play in the window: the clock on the menu bar starts at the first move,
// pauses while the window is inactive or minimised and stops at the end; a win in the mode
// says its time and best time under the congratulation without moving OK; the statistics
// window shows a won game; the commands show only in the mode; a game under way is kept at
// close and shown again by the next window; and with the mode off the menu bar, the
// congratulation and the folder are what they always were.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <set>

#include "bevel_panel.h"
#include "board_accessible.h"
#include "board_grid.h"
#include "moves.h"
#include "play_record_keeper.h"
#include "play_record_texts.h"
#include "ui_test_support.h"
#include "unit_statistics.h"

namespace korvelix {
namespace {

using test::bar_texts;
using test::WindowOptions;
using test::WindowUnderTest;

std::set<std::string> files_in(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// A window in the mode with its first game on the board and a clock the test moves.
class RecordInTheWindow : public ::testing::Test {
 protected:
  explicit RecordInTheWindow(WindowOptions options = mode_on()) : window_(std::move(options)) {}
  static WindowOptions mode_on() {
    WindowOptions options;
    options.settings = "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=1\r\nUNIQUE=1\r\n";
    return options;
  }
  void SetUp() override {
    keeper().set_time_source([this] { return now_; });
    form().show();
    form().Timerdebut->stop();
    form().TimerdebutTimer();
    form().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  }
  TForm1& form() { return window_.form(); }
  BoardState& state() { return form().board_state(); }
  PlayRecordKeeper& keeper() { return form().play_record(); }
  QString clock_text() { return keeper().clock_label()->text(); }
  // What the clock's own tick does when it comes, without waiting for it: it must be due
  // at the game's next whole second, given the time now.
  void fire_clock_tick() {
    QTimer& tick = keeper().clock_tick();
    ASSERT_TRUE(tick.isActive()) << "the clock runs, so its tick is due";
    ASSERT_TRUE(tick.isSingleShot());
    ASSERT_TRUE(QMetaObject::invokeMethod(&tick, "timeout", Qt::DirectConnection));
  }

  // A square the player can still mark: open and blank.
  SquareRef blank_square() {
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        if (state().open_grid(c, r) == kOpen && state().mark_grid(c, r) == kMarkBlank) {
          return {c, r};
        }
      }
    }
    return {};
  }
  void mark_ship(SquareRef square) {
    form().StringGridGameSquarePlayed(MouseButton::right, square.column, square.row);
  }
  // Every square its right mark: the win.
  void play_to_the_win() { test::play_to_the_win(form()); }

  WindowUnderTest window_;
  std::int64_t now_ = 50'000;
};

TEST_F(RecordInTheWindow, TheClockStartsAtTheFirstMovePausesWhileInactiveAndStopsAtTheEnd) {
  ASSERT_EQ(form().menuBar()->cornerWidget(Qt::TopRightCorner), keeper().clock_label());
  EXPECT_TRUE(keeper().clock_label()->isVisible());
  EXPECT_EQ(clock_text(), "0 s");
  now_ += 30'000;  // looking at the puzzle is free
  const SquareRef first = blank_square();
  mark_ship(first);
  EXPECT_EQ(keeper().clock_tick().interval(), 1000);
  now_ += 65'300;
  fire_clock_tick();
  EXPECT_EQ(clock_text(), "1 min 05 s");
  EXPECT_EQ(keeper().clock_tick().interval(), 700) << "due at the next whole second";
  // Shown whole, though the bar sized its corner when the clock said "0 s".
  EXPECT_GE(keeper().clock_label()->width(), keeper().clock_label()->sizeHint().width());
  EXPECT_EQ(keeper().clock_spoken_now(), "Temps de jeu, 1 minute 5 secondes");

  // Another window takes the focus: the clock waits.
  QWidget other;
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
  ASSERT_FALSE(form().isActiveWindow());
  now_ += 600'000;
  form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  now_ += 5'000;
  EXPECT_EQ(keeper().clock_spoken_now(), "Temps de jeu, 1 minute 10 secondes");

  // Minimised, the same.
  form().showMinimized();
  QTest::qWait(50);
  now_ += 600'000;
  form().showNormal();
  form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  now_ += 2'000;
  mark_ship(first);  // and off again: a move like any other
  EXPECT_EQ(keeper().clock_spoken_now(), "Temps de jeu, 1 minute 12 secondes");

  // Asked for by key, the time is spoken once; English writes it its own way.
  form().MenuEnglish->trigger();
  QTest::keyClick(&form(), Qt::Key_T);
  EXPECT_EQ(last_announcement(*form().StringGridGame), "Game time, 1 minute 12 seconds");
  EXPECT_EQ(clock_text(), "1:12");

  play_to_the_win();
  EXPECT_FALSE(keeper().clock_tick().isActive()) << "a stopped clock has no tick";
  now_ += 90'000;
  QMetaObject::invokeMethod(&keeper().clock_tick(), "timeout", Qt::DirectConnection);
  EXPECT_EQ(clock_text(), "1:12") << "the clock stops at the win";
}

// A screen reader asks the clock's name and hears the time of the moment it asks; the label
// itself only shows it.
TEST_F(RecordInTheWindow, TheClockSaysItsTimeWhenAScreenReaderAsks) {
  QAccessibleInterface* clock = QAccessible::queryAccessibleInterface(keeper().clock_label());
  ASSERT_NE(clock, nullptr);
  EXPECT_EQ(clock->text(QAccessible::Name), "Temps de jeu, 0 seconde");
  mark_ship(blank_square());
  now_ += 3'400;
  EXPECT_EQ(clock->text(QAccessible::Name), "Temps de jeu, 3 secondes");
  form().MenuEnglish->trigger();
  now_ += 60'000;
  EXPECT_EQ(clock->text(QAccessible::Name), "Game time, 1 minute 3 seconds");
}

TEST_F(RecordInTheWindow, AWinSaysItsTimeAndBestUnderTheCongratulationWithoutMovingOk) {
  const QRect panel = form().PanelReussi->geometry();
  const QRect ok = form().BitBtnOK->geometry();
  mark_ship(blank_square());
  now_ += 125'000;
  form().MenuIndice->trigger();
  play_to_the_win();
  ASSERT_TRUE(form().PanelReussi->isVisible());
  EXPECT_EQ(form().PanelReussi->geometry(), panel);
  EXPECT_EQ(form().BitBtnOK->geometry(), ok);
  QWidget* details = keeper().win_details();
  ASSERT_NE(details, nullptr);
  EXPECT_TRUE(details->isVisible());
  EXPECT_EQ(details->geometry().top(), panel.bottom() + 1);
  EXPECT_FALSE(details->geometry().intersects(panel));
  if (const QByteArray shots = qgetenv("KORVELIX_UI_SHOTS"); !shots.isEmpty()) {
    form().grab().save(QDir(QString::fromLocal8Bit(shots)).filePath("record_win_fr.png"));
  }
  const QString text = details->findChild<QLabel*>()->text();
  EXPECT_EQ(text,
            QStringLiteral("Temps\u00a0: 2 min 05 s\nIndices\u00a0: 1\nRecord\u00a0: 2 min 05 "
                           "s\nNouveau record\u00a0!"));
  // The last move's result, the win, then the record, each its own sentence.
  EXPECT_TRUE(
      QRegularExpression(QString::fromUtf8("^(Eau|Navire)\\. Partie gagnée\\. Temps 2 minutes 5 "
                                           "secondes\\. Indices utilisés 1\\. Nouveau record\\.$"))
          .match(last_announcement(*form().StringGridGame))
          .hasMatch())
      << last_announcement(*form().StringGridGame).toStdString();
  form().BitBtnOK->click();
  EXPECT_FALSE(details->isVisible());

  // A slower second win keeps the best.
  form().MenuNouveau->trigger();
  mark_ship(blank_square());
  now_ += 200'000;
  play_to_the_win();
  EXPECT_EQ(details->findChild<QLabel*>()->text(),
            QStringLiteral("Temps\u00a0: 3 min 20 s\nIndices\u00a0: 0\nRecord\u00a0: 2 min 05 s"));
}

TEST_F(RecordInTheWindow, TheStatisticsWindowShowsAWonGameAndResetsAfterAskingFirst) {
  mark_ship(blank_square());
  now_ += 61'000;
  play_to_the_win();
  form().BitBtnOK->click();
  form().MenuNouveau->trigger();
  mark_ship(blank_square());
  form().MenuNouveau->trigger();  // a game left

  form().MenuStatistiques->trigger();
  TFormStatistics* statistics = keeper().statistics_window();
  ASSERT_NE(statistics, nullptr);
  EXPECT_TRUE(statistics->isVisible());
  EXPECT_EQ(statistics->windowTitle(), "Statistiques - solution unique");
  const QTableWidget* grid = statistics->GridStatistics;
  const auto cell = [&](int row, int level) { return grid->item(row, level - 1)->text(); };
  // Level 1: two played, one won, none lost, one left, 50 %, no streak now, best 1, a
  // minute and a second, without a hint.
  const QStringList level1 = {"2", "1", "0",          "1",          QStringLiteral("50\u00a0%"),
                              "0", "1", "1 min 01 s", "1 min 01 s", "1"};
  for (int row = 0; row < 10; ++row) EXPECT_EQ(cell(row, 1), level1[row]) << row;
  EXPECT_EQ(cell(0, 3), "0");
  EXPECT_EQ(cell(4, 3), "-");
  EXPECT_EQ(cell(7, 2), "-");
  EXPECT_EQ(grid->verticalHeaderItem(7)->text(), "Meilleur temps");

  // No: nothing changes. Yes: all back to nothing, in the window and in the file.
  QStringList asked;
  bool answer = false;
  statistics->set_question([&](const QString& question) {
    asked << question;
    return answer;
  });
  statistics->BitBtnReset->click();
  EXPECT_EQ(cell(1, 1), "1");
  answer = true;
  statistics->BitBtnReset->click();
  EXPECT_EQ(asked.size(), 2);
  EXPECT_EQ(cell(0, 1), "0");
  EXPECT_EQ(cell(7, 1), "-");
  EXPECT_NE(test::read_bytes(window_.settings_folder() / "korvelix.rec").find("LEVEL1=0 0 0 0 0 0"),
            std::string::npos);
}

TEST(RecordTexts, DurationsAsEachLanguageWritesAndSpeaksThem) {
  struct Case {
    std::int64_t seconds;
    const char* french;
    const char* english;
    const char* french_spoken;
    const char* english_spoken;
  };
  const Case cases[] = {
      {0, "0 s", "0:00", "0 seconde", "0 seconds"},
      {1, "1 s", "0:01", "1 seconde", "1 second"},
      {59, "59 s", "0:59", "59 secondes", "59 seconds"},
      {60, "1 min 00 s", "1:00", "1 minute", "1 minute"},
      {3599, "59 min 59 s", "59:59", "59 minutes 59 secondes", "59 minutes 59 seconds"},
      {3600, "1 h 00 min 00 s", "1:00:00", "1 heure", "1 hour"},
      {7384, "2 h 03 min 04 s", "2:03:04", "2 heures 3 minutes 4 secondes",
       "2 hours 3 minutes 4 seconds"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(duration_text(c.seconds, false), QString::fromUtf8(c.french)) << c.seconds;
    EXPECT_EQ(duration_text(c.seconds, true), QString::fromUtf8(c.english)) << c.seconds;
    EXPECT_EQ(spoken_duration(c.seconds, false), QString::fromUtf8(c.french_spoken)) << c.seconds;
    EXPECT_EQ(spoken_duration(c.seconds, true), QString::fromUtf8(c.english_spoken)) << c.seconds;
  }
}

TEST(RecordCommands, StatisticsAndTheClockShowOnlyInTheMode) {
  WindowUnderTest window;
  TForm1& form = window.form();
  form.show();
  const QSize size = form.size();
  const int bar_height = form.menuBar()->height();
  const QStringList plain = {"Nouveau", "Niveau", "Langue", "Info", "?"};
  EXPECT_EQ(bar_texts(form), plain);
  EXPECT_EQ(form.menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
  form.MenuSolutionUnique->trigger();
  EXPECT_EQ(bar_texts(form),
            (QStringList{"Nouveau", "Indice", "Statistiques", "Puzzle", "Annuler", "Rétablir", "Niveau", "Langue", "Info", "?"}));
  EXPECT_NE(form.menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
  // The clock fits the bar: nothing of the window moves or grows.
  QTest::qWait(50);
  EXPECT_EQ(form.menuBar()->height(), bar_height);
  EXPECT_EQ(form.size(), size);
  form.MenuEnglish->trigger();
  EXPECT_EQ(bar_texts(form),
            (QStringList{"New", "Hint", "Statistics", "Puzzle", "Undo", "Redo", "Level", "Language", "Info", "?"}));
  form.MenuSolutionUnique->trigger();
  EXPECT_EQ(bar_texts(form), (QStringList{"New", "Level", "Language", "Info", "?"}));
  EXPECT_EQ(form.menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
  // Outside the mode the command does nothing, even when triggered by other means.
  form.MenuStatistiques->trigger();
  EXPECT_EQ(form.play_record().statistics_window(), nullptr);
}

TEST(RecordWithTheModeOff, LeavesTheBarTheCongratulationAndTheFolderAsTheyWere) {
  WindowUnderTest window;
  TForm1& form = window.form();
  form.show();
  form.Timerdebut->stop();
  form.TimerdebutTimer();
  const QSize bar = form.menuBar()->sizeHint();
  BoardState& state = form.board_state();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      form.StringGridGameSquarePlayed(
          is_ship_code(state.solution_grid(c, r)) ? MouseButton::right : MouseButton::left, c, r);
    }
  }
  ASSERT_TRUE(form.PanelReussi->isVisible());
  EXPECT_TRUE(form.play_record().win_details() == nullptr ||
              !form.play_record().win_details()->isVisible());
  EXPECT_EQ(form.menuBar()->sizeHint(), bar);
  EXPECT_EQ(form.menuBar()->cornerWidget(Qt::TopRightCorner), nullptr);
  form.MenuNouveau->trigger();
  form.close();
  EXPECT_EQ(files_in(window.settings_folder()), (std::set<std::string>{"korvelix.ini"}));
  EXPECT_EQ(test::read_bytes(window.settings_folder() / "korvelix.ini"),
            "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=1\r\n");
}

TEST(RecordWithTheModeOff, AGameLeftByTurningTheModeOffIsCountedAtOnce) {
  WindowOptions options;
  options.settings = "UNIQUE=1\r\n";
  WindowUnderTest window(options);
  TForm1& form = window.form();
  form.show();
  form.Timerdebut->stop();
  form.TimerdebutTimer();
  const BoardState& state = form.board_state();
  for (int c = 1; c <= kSeaSize; ++c) {
    if (state.open_grid(c, 10) == kOpen && state.mark_grid(c, 10) == kMarkBlank) {
      form.StringGridGameSquarePlayed(MouseButton::right, c, 10);
      break;
    }
  }
  form.MenuSolutionUnique->trigger();
  EXPECT_NE(test::read_bytes(window.settings_folder() / "korvelix.rec").find("LEVEL1=1 0 0 0 0 0"),
            std::string::npos);
  // Closed with the mode off, nothing is kept and the record is not written again.
  const auto written = std::filesystem::last_write_time(window.settings_folder() / "korvelix.rec");
  form.close();
  EXPECT_EQ(std::filesystem::last_write_time(window.settings_folder() / "korvelix.rec"), written);
  EXPECT_EQ(test::read_bytes(window.settings_folder() / "korvelix.rec").find("GAME="),
            std::string::npos);
}

TEST(KeptGameInTheWindow, AGameUnderWayAtCloseIsTheNextWindowsFirstGame) {
  test::TempFolder folder;
  WindowOptions options;
  options.folder = folder.path();
  options.settings = "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=2\r\nUNIQUE=1\r\n";
  BoardState kept;
  {
    WindowUnderTest window(options);
    TForm1& form = window.form();
    std::int64_t now = 1000;
    form.play_record().set_time_source([&now] { return now; });
    form.show();
    form.Timerdebut->stop();
    form.TimerdebutTimer();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
    form.MenuIndice->trigger();
    const BoardState& state = form.board_state();
    int marks = 0;
    for (int c = 1; c <= kSeaSize && marks < 2; ++c) {
      for (int r = 1; r <= kSeaSize && marks < 2; ++r) {
        if (state.open_grid(c, r) == kOpen && state.mark_grid(c, r) == kMarkBlank) {
          form.StringGridGameSquarePlayed(MouseButton::right, c, r);
          ++marks;
        }
      }
    }
    now += 42'000;
    kept = state;
    form.close();
  }
  options.settings.reset();
  WindowUnderTest window(options);
  TForm1& form = window.form();
  std::int64_t now = 7;
  form.play_record().set_time_source([&now] { return now; });
  form.show();
  form.Timerdebut->stop();
  form.TimerdebutTimer();
  const BoardState& state = form.board_state();
  EXPECT_EQ(state.mark_grid, kept.mark_grid);
  EXPECT_EQ(state.solution_grid, kept.solution_grid);
  EXPECT_EQ(state.open_grid, kept.open_grid);
  EXPECT_EQ(state.fleet_register, kept.fleet_register);
  EXPECT_TRUE(form.MenuDifficile->isChecked());
  EXPECT_EQ(form.play_record().record().hints_used(), 1);
  EXPECT_EQ(form.play_record().clock_label()->text(), "0:42");
  EXPECT_TRUE(window.recorder().calls.isEmpty())
      << window.recorder().calls.join('\n').toStdString();
}

// A sea of ten rows with nothing on it, as the record file writes a grid: rows of ten
// squares joined by "/".
std::string empty_sea_line() {
  std::string line = std::string(10, '.');
  for (int row = 2; row <= 10; ++row) line += "/" + std::string(10, '.');
  return line;
}

TEST(KeptGameInTheWindow, AHandEditedGameIsRefusedAloneAndANewPuzzleStarts) {
  test::TempFolder folder;
  WindowOptions options;
  options.folder = folder.path();
  options.settings = "UNIQUE=1\r\n";
  // A well-formed record whose game claims a fleet of ships on top of each other.
  test::write_bytes(folder.path() / "korvelix.rec",
                    "[KORVELIX RECORD]\r\nVERSION=1\r\nLEVEL1=3 1 1 0 1 1\r\nTIMES1=77\r\n"
                    "LEVEL2=0 0 0 0 0 0\r\nTIMES2=\r\nLEVEL3=0 0 0 0 0 0\r\nTIMES3=\r\n"
                    "GAME=1 5000 0\r\nTRACE=tirage PA : 1 / 1 / 1\r\n"
                    "FLEET=1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1\r\n"
                    "START=" +
                        empty_sea_line() +
                        "\r\n"
                        "MARKS=" +
                        empty_sea_line() + "\r\nEND\r\n");
  WindowUnderTest window(options);
  TForm1& form = window.form();
  form.show();
  form.Timerdebut->stop();
  // Nothing shows before the window; then the box, over it, in its language.
  EXPECT_TRUE(window.recorder().calls.isEmpty());
  QCoreApplication::processEvents();
  form.TimerdebutTimer();
  ASSERT_EQ(window.recorder().calls.size(), 1);
  EXPECT_TRUE(window.recorder().calls[0].contains(
      "korvelix.rec\u00a0» n'a pas pu être reprise\u00a0: ce n'est pas une partie que le jeu a "
      "pu faire. Les statistiques sont gardées."))
      << window.recorder().calls[0].toStdString();
  ASSERT_EQ(window.recorder().error_parents.size(), 1u);
  EXPECT_EQ(window.recorder().error_parents[0].window, &form);
  EXPECT_TRUE(window.recorder().error_parents[0].shown);
  EXPECT_FALSE(form.play_record().record().game_under_way());
  EXPECT_EQ(form.play_record().record().statistics().at(1).won, 1);
  // The refused game is gone from the file; the statistics stay.
  const std::string bytes = test::read_bytes(folder.path() / "korvelix.rec");
  EXPECT_EQ(bytes.find("GAME="), std::string::npos);
  EXPECT_NE(bytes.find("TIMES1=77"), std::string::npos);
}

}  // namespace
}  // namespace korvelix
