// Two windows of the mode over one settings folder, as two copies of the program: every
// game either ends is in the file, in either order of their saves; a game under way in
// each at close is not lost silently; a record that cannot be read is never replaced; and a
// save that fails says so in the window's language, after every file has been saved.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QCoreApplication>
#include <memory>

#include "moves.h"
#include "play_record_keeper.h"
#include "play_record_text.h"
#include "play_record_texts.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

using test::WindowOptions;
using test::WindowUnderTest;

std::unique_ptr<WindowUnderTest> window_over(const std::filesystem::path& folder,
                                             const char* settings = "UNIQUE=1\r\n") {
  WindowOptions options;
  options.folder = folder;
  options.settings = settings;
  auto window = std::make_unique<WindowUnderTest>(options);
  window->form().show();
  window->form().Timerdebut->stop();
  // What the event loop does first: the boxes about files found while the window was made.
  QCoreApplication::processEvents();
  window->form().TimerdebutTimer();
  return window;
}

// The first blank square the player may mark, marked as a ship: the game is under way.
void first_move(TForm1& form) {
  const BoardState& state = form.board_state();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (state.open_grid(c, r) == kOpen && state.mark_grid(c, r) == kMarkBlank) {
        form.StringGridGameSquarePlayed(MouseButton::right, c, r);
        return;
      }
    }
  }
  FAIL() << "no square left to mark";
}

// Water, rightly, on the first blank water square.
void water_move(TForm1& form) {
  const BoardState& state = form.board_state();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (state.solution_grid(c, r) == kWater && state.mark_grid(c, r) == kMarkBlank) {
        form.StringGridGameSquarePlayed(MouseButton::left, c, r);
        return;
      }
    }
  }
  FAIL() << "no water square left to mark";
}

// Water on a ship square New left open: the game is lost.
void lose(TForm1& form) {
  const BoardState& state = form.board_state();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (is_ship_code(state.solution_grid(c, r)) && state.open_grid(c, r) == kOpen &&
          state.mark_grid(c, r) == kMarkBlank) {
        form.StringGridGameSquarePlayed(MouseButton::left, c, r);
        ASSERT_TRUE(state.game_over);
        return;
      }
    }
  }
  FAIL() << "no ship square to lose on";
}

// The error boxes a window showed, without its sounds.
QStringList boxes_of(WindowUnderTest& window) {
  QStringList boxes;
  for (const QString& call : window.recorder().calls) {
    if (call.startsWith("error ")) boxes << call;
  }
  return boxes;
}

PlayRecordContents file_in(const std::filesystem::path& folder) {
  const PlayRecordParse parse = parse_play_record(test::read_bytes(folder / play_record_file_name));
  EXPECT_TRUE(parse.contents) << parse.error.value_or("");
  return parse.contents.value_or(PlayRecordContents{});
}

// The parameter says which saves first: the first window started, or the other.
class TwoWindows : public ::testing::TestWithParam<bool> {};

TEST_P(TwoWindows, KeepEveryGameEitherEndsWhicheverSavesFirst) {
  test::TempFolder folder;
  // Both start from the same file: one win of level 1 already.
  auto first = window_over(folder.path());
  first_move(first->form());
  test::play_to_the_win(first->form());
  first->form().MenuNouveau->trigger();
  // Both read that file, then one wins and the other loses; each saves at its game's end.
  auto winner = window_over(folder.path());
  auto loser = window_over(folder.path());
  const bool win_first = GetParam();
  first_move(winner->form());
  first_move(loser->form());
  if (win_first) test::play_to_the_win(winner->form());
  lose(loser->form());
  if (!win_first) test::play_to_the_win(winner->form());
  // And one game left by New in the winner.
  winner->form().MenuNouveau->trigger();
  first_move(winner->form());
  winner->form().MenuNouveau->trigger();
  loser->form().close();
  winner->form().close();
  first->form().close();

  const LevelStatistics level1 = file_in(folder.path()).statistics.at(1);
  EXPECT_EQ(level1.played, 4);
  EXPECT_EQ(level1.won, 2);
  EXPECT_EQ(level1.lost, 1);
  EXPECT_EQ(level1.win_seconds.size(), 2u);
  // A win saved before the loss goes on from the file's run of one.
  EXPECT_EQ(level1.best_streak, win_first ? 2 : 1);
  EXPECT_EQ(level1.current_streak, 0);
  // The figures a window shows after its save are the file's, the other's games included.
  EXPECT_EQ(winner->form().play_record().record().statistics().at(1), level1);
  for (WindowUnderTest* w : {first.get(), winner.get(), loser.get()}) {
    EXPECT_TRUE(boxes_of(*w).isEmpty()) << boxes_of(*w).join('\n').toStdString();
  }
}

TEST_P(TwoWindows, EachClosedDuringAGameTheLastKeepsItsGameAndTheOtherCountsAsLeft) {
  test::TempFolder folder;
  auto a = window_over(folder.path(), "LEVEL=2\r\nUNIQUE=1\r\n");
  auto b = window_over(folder.path(), "LEVEL=3\r\nUNIQUE=1\r\n");
  first_move(a->form());
  first_move(b->form());
  const bool a_first = GetParam();
  WindowUnderTest& closing_first = a_first ? *a : *b;
  WindowUnderTest& closing_last = a_first ? *b : *a;
  const int first_level = a_first ? 2 : 3;
  const int last_level = a_first ? 3 : 2;
  closing_first.form().close();
  closing_last.form().close();

  const PlayRecordContents file = file_in(folder.path());
  ASSERT_TRUE(file.game);
  EXPECT_EQ(file.game->level, last_level);
  EXPECT_EQ(file.game->fleet, closing_last.form().board_state().fleet_register);
  EXPECT_EQ(file.statistics.at(first_level).played, 1);
  EXPECT_EQ(file.statistics.at(first_level).abandoned(), 1);
  EXPECT_EQ(file.statistics.at(last_level).played, 0) << "its game is still to be played";

  // The next start takes that game; it counts once when it ends, and leaves the file.
  auto next = window_over(folder.path());
  EXPECT_EQ(next->form().board_state().fleet_register, file.game->fleet);
  lose(next->form());
  const PlayRecordContents after = file_in(folder.path());
  EXPECT_FALSE(after.game);
  EXPECT_EQ(after.statistics.at(last_level).lost, 1);
  EXPECT_EQ(after.statistics.at(first_level).played, 1);
}

INSTANTIATE_TEST_SUITE_P(PlayRecord, TwoWindows, ::testing::Bool(), [](const auto& info) {
  return std::string(info.param ? "FirstStartedFirst" : "OtherFirst");
});

// A record that cannot be read (here a named pipe, which works as root too) is left as it
// is however many games end; the player is told once, in the window's language.
TEST(UnreadableRecord, IsNeverReplacedAndSaysSoOnce) {
  test::TempFolder folder;
  const std::filesystem::path record = folder.path() / "korvelix.rec";
  ASSERT_EQ(::mkfifo(record.c_str(), 0644), 0);
  auto window = window_over(folder.path());
  first_move(window->form());
  test::play_to_the_win(window->form());
  window->form().MenuNouveau->trigger();
  first_move(window->form());
  window->form().close();

  EXPECT_TRUE(std::filesystem::is_fifo(record));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "korvelix.rec.bad"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "korvelix.~re"));
  const QStringList calls = boxes_of(*window);
  ASSERT_EQ(calls.size(), 1) << calls.join('\n').toStdString();
  EXPECT_TRUE(
      calls[0].contains("korvelix.rec\u00a0» n'a pas pu être lu\u00a0: ce n'est pas un "
                        "fichier ordinaire. "))
      << calls[0].toStdString();
  EXPECT_TRUE(calls[0].endsWith(text_in(kRecordLeftUnread, false))) << calls[0].toStdString();
}

// A record broken while the window ran is moved aside at the next save, never merged into,
// and the save goes on from nothing.
TEST(UnreadableRecord, ABrokenFileFoundAtASaveIsMovedAside) {
  test::TempFolder folder;
  auto window = window_over(folder.path());
  const std::string broken = "[KORVELIX RECORD]\r\nVERSION=1\r\nLEVEL1=5 9";
  test::write_bytes(folder.path() / "korvelix.rec", broken);
  first_move(window->form());
  lose(window->form());
  EXPECT_EQ(test::read_bytes(folder.path() / "korvelix.rec.bad"), broken);
  EXPECT_EQ(file_in(folder.path()).statistics.at(1).lost, 1);
  const QStringList boxes = boxes_of(*window);
  ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
  EXPECT_TRUE(
      boxes[0].contains("a été refusé\u00a0: il s'arrête avant sa dernière ligne, END. Il "
                        "est gardé sous le nom «\u00a0"))
      << boxes[0].toStdString();
  EXPECT_TRUE(boxes[0].contains("korvelix.rec.bad")) << boxes[0].toStdString();
}

// H pressed again and again with nothing played shows the same help, walks a trial to its
// conclusion and asks anew from there: one hint. A move makes a new position.
TEST(HintsInTheWindow, CountOncePerPosition) {
  test::TempFolder folder;
  auto window = window_over(folder.path(), "LEVEL=3\r\nUNIQUE=1\r\n");
  TForm1& form = window->form();
  water_move(form);
  for (int press = 0; press < 25; ++press) form.MenuIndice->trigger();
  EXPECT_EQ(form.play_record().record().hints_used(), 1);
  water_move(form);
  form.MenuIndice->trigger();
  form.MenuIndice->trigger();
  EXPECT_EQ(form.play_record().record().hints_used(), 2);
}

// The record's temporary name taken by a folder: the save fails. The window says so in its
// language with the reason, once until a save succeeds; at close, only after both files
// were saved, so nothing waits on the player before the record is on disk.
TEST(FailedRecordSave, SaysSoInTheWindowsLanguageAfterEveryFileIsSaved) {
  test::TempFolder folder;
  auto window = window_over(folder.path(), "LANGUAGE=ENGLISH\r\nUNIQUE=1\r\n");
  TForm1& form = window->form();
  const std::filesystem::path blocker = folder.path() / "korvelix.~re";
  std::filesystem::create_directory(blocker);
  std::filesystem::create_directory(blocker / "inside");
  first_move(form);
  lose(form);
  QStringList calls = boxes_of(*window);
  ASSERT_EQ(calls.size(), 1) << calls.join('\n').toStdString();
  EXPECT_TRUE(calls[0].startsWith("error Korvelix: " + text_in(kRecordSaveError, true)))
      << calls[0].toStdString();
  EXPECT_TRUE(calls[0].contains("korvelix.~re")) << calls[0].toStdString();
  // Failing again says nothing new; the loss is still waiting to be saved.
  form.MenuNouveau->trigger();
  first_move(form);
  form.MenuNouveau->trigger();
  EXPECT_EQ(boxes_of(*window).size(), 1);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "korvelix.rec"));

  // The settings' temporary name taken too, so the settings' box comes at close. No game is
  // under way: only the statistics the failed saves left are to be saved, and the record
  // must hold them by the time that box waits on the player.
  form.MenuFrancais->trigger();
  std::filesystem::remove_all(blocker);
  std::filesystem::create_directory(folder.path() / "korvelix.~in");
  std::filesystem::create_directory(folder.path() / "korvelix.~in" / "inside");
  window->recorder().calls.clear();
  std::optional<PlayRecordContents> at_the_box;
  window->recorder().on_error = [&] {
    if (!at_the_box) at_the_box = file_in(folder.path());
  };
  form.close();
  calls = boxes_of(*window);
  ASSERT_EQ(calls.size(), 1) << calls.join('\n').toStdString();
  EXPECT_TRUE(calls[0].contains("korvelix error"));
  ASSERT_TRUE(at_the_box);
  EXPECT_FALSE(at_the_box->game);
  EXPECT_EQ(at_the_box->statistics.at(1).played, 2);
  EXPECT_EQ(at_the_box->statistics.at(1).lost, 1);

  // A game under way at close: kept before the settings' box; a record save failing at
  // close is shown after it, in French now.
  auto again = window_over(folder.path());
  first_move(again->form());
  std::optional<PlayRecordContents> again_at_the_box;
  again->recorder().on_error = [&] {
    if (!again_at_the_box) again_at_the_box = file_in(folder.path());
  };
  again->form().close();
  ASSERT_TRUE(again_at_the_box);
  EXPECT_TRUE(again_at_the_box->game);
  EXPECT_EQ(boxes_of(*again).size(), 1);

  auto last = window_over(folder.path());
  first_move(last->form());
  std::filesystem::create_directory(blocker);
  std::filesystem::create_directory(blocker / "inside");
  last->form().close();
  const QStringList boxes = boxes_of(*last);
  ASSERT_EQ(boxes.size(), 2) << boxes.join('\n').toStdString();
  EXPECT_TRUE(boxes[0].contains("korvelix error"));
  EXPECT_TRUE(boxes[1].startsWith("error Korvelix: " + text_in(kRecordSaveError, false)))
      << boxes[1].toStdString();
}

}  // namespace
}  // namespace korvelix
