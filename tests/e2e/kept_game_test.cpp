// A game of the single solution mode survives the end of the program: played a little on
// the real window, closed, started again, it is the same board with the same marks and a
// clock that goes on from where it stood; then the same after a SIGTERM in mid-game.
#include <gtest/gtest.h>

#include <QThread>
#include <algorithm>
#include <csignal>
#include <filesystem>
#include <string>

#include "board_on_screen.h"
#include "running_game.h"
#include "temp_folder.h"

namespace korvelix::e2e {
namespace {

namespace fs = std::filesystem;

// The value of the play record's line `key`, or "" when it has none.
std::string record_line(const fs::path& folder, const std::string& key) {
  const std::string bytes = test::read_bytes(folder / "korvelix.rec");
  const std::size_t at = bytes.find("\r\n" + key + "=");
  if (at == std::string::npos) return {};
  const std::size_t start = at + 3 + key.size();
  return bytes.substr(start, bytes.find("\r\n", start) - start);
}

// The kept clock in milliseconds: the second number of the GAME line.
long long kept_clock_ms(const fs::path& folder) {
  const std::string game = record_line(folder, "GAME");
  const std::size_t first = game.find(' ');
  if (first == std::string::npos) return -1;
  return std::stoll(game.substr(first + 1, game.find(' ', first + 1) - first - 1));
}

void focus(RunningGame& game) {
  ASSERT_TRUE(
      run(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(game.window_id())}));
}

// Puts a ship mark on the first `count` blank squares, column by column; a ship mark never
// loses, whatever the square holds.
void mark_blank_squares(RunningGame& game, int count) {
  QImage board = game.board();
  const BoardLooks looks = looks_of(board);
  for (int c = 1; c <= 10 && count > 0; ++c) {
    for (int r = 1; r <= 10 && count > 0; ++r) {
      if (looks[c - 1][r - 1] != SquareLook::blank) continue;
      game.click_square(c, r, Button::right);
      board = game.board_after_change(board);
      ASSERT_EQ(look_of(board, c, r), SquareLook::ship_mark) << c << "," << r;
      --count;
    }
  }
  ASSERT_EQ(count, 0) << "not enough blank squares";
}

TEST(KeptGame, SurvivesACloseAndASigtermWithItsMarksAndClock) {
  RunningGame game;
  ASSERT_TRUE(game.start(std::string("UNIQUE=1\r\n")));
  const fs::path folder = game.program_folder();
  focus(game);
  mark_blank_squares(game, 3);
  // Some time on the clock, so a clock started afresh would show.
  QThread::msleep(2500);
  const QImage before_close = game.board();
  ASSERT_EQ(game.close(), 0) << game.output().toStdString();

  const long long after_first_run = kept_clock_ms(folder);
  EXPECT_GE(after_first_run, 2000) << test::read_bytes(folder / "korvelix.rec");
  // Three ship marks more than New showed.
  const std::string marks = record_line(folder, "MARKS");
  const std::string start = record_line(folder, "START");
  ASSERT_FALSE(marks.empty());
  EXPECT_EQ(
      std::count(marks.begin(), marks.end(), '#') - std::count(start.begin(), start.end(), '#'), 3);

  ASSERT_TRUE(game.restart());
  const QImage restored = game.board();
  EXPECT_EQ(restored, before_close)
      << "the board after the start differs; saved to "
      << save_for_inspection(restored, "kept_game_restored").toStdString() << " and "
      << save_for_inspection(before_close, "kept_game_before_close").toStdString();
  save_shot(game.window_shot(), "kept_game_restored");

  // One move more, some time, and a SIGTERM in mid-game.
  focus(game);
  mark_blank_squares(game, 1);
  QThread::msleep(1500);
  const QImage before_signal = game.board();
  const std::optional<int> ended_by = game.end_with_signal(SIGTERM);
  ASSERT_TRUE(ended_by.has_value()) << game.output().toStdString();
  EXPECT_EQ(*ended_by, SIGTERM);
  const long long after_second_run = kept_clock_ms(folder);
  // The clock went on from where the first run left it.
  EXPECT_GE(after_second_run, after_first_run + 1000);
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "korvelix.~re")));

  ASSERT_TRUE(game.restart());
  const QImage restored_again = game.board();
  EXPECT_EQ(restored_again, before_signal)
      << "the board after the SIGTERM differs; saved to "
      << save_for_inspection(restored_again, "kept_game_after_sigterm").toStdString();
  EXPECT_EQ(game.close(), 0);
  EXPECT_GE(kept_clock_ms(folder), after_second_run);
}

}  // namespace
}  // namespace korvelix::e2e
