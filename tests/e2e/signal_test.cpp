// The real program ended by a signal, as a desktop's logout (SIGTERM), a closed terminal
// (SIGHUP) or Ctrl+C (SIGINT) end it: the settings are saved as a close saves them, and
// the program still ends by that signal; two in a row end it by the first; a further one
// ends a program waiting in its save's error box; one that finds a box about a broken file
// up at the start still saves; SIGPIPE never ends it.
#include <gtest/gtest.h>

#include <QImage>
#include <QThread>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <string>

#include "running_game.h"
#include "temp_folder.h"

namespace korvelix::e2e {
namespace {

namespace fs = std::filesystem;

struct Ending {
  const char* name;
  int signal;
};

void PrintTo(const Ending& ending, std::ostream* out) {
  *out << ending.name;
}

class EndedBySignal : public testing::TestWithParam<Ending> {};

TEST_P(EndedBySignal, SavesTheSettingsAsACloseDoes) {
  const Ending& ending = GetParam();
  RunningGame game;
  // English at level 2, written by hand with LF line ends: only a save rewrites it with
  // the section line and CR LF.
  ASSERT_TRUE(game.start(std::string("LANGUAGE=ENGLISH\nLEVEL=2\n")));
  const fs::path ini = game.program_folder() / "korvelix.ini";
  ASSERT_EQ(test::read_bytes(ini), "LANGUAGE=ENGLISH\nLEVEL=2\n");

  const std::optional<int> ended_by = game.end_with_signal(ending.signal);
  ASSERT_TRUE(ended_by.has_value()) << "still running; it said: " << game.output().toStdString();
  EXPECT_EQ(*ended_by, ending.signal) << game.output().toStdString();
  EXPECT_EQ(test::read_bytes(ini), "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=2\r\n");
  EXPECT_EQ(test::mode_of(ini), 0444u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.program_folder() / "korvelix.~in")));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignal,
                         testing::Values(Ending{"Terminate", SIGTERM}, Ending{"HangUp", SIGHUP},
                                         Ending{"Interrupt", SIGINT}),
                         [](const auto& info) { return std::string(info.param.name); });

struct Pair {
  const char* name;
  int first;
  int second;
};

void PrintTo(const Pair& pair, std::ostream* out) {
  *out << pair.name;
}

// Whether a signal sent to process `pid` is still waiting to be handed to one of its
// threads (the "ShdPnd" mask of /proc/<pid>/status).
bool still_pending(qint64 pid, int signal) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("ShdPnd:", 0) == 0) {
      return (std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1u;
    }
  }
  return false;
}

class EndedBySignalPair : public testing::TestWithParam<Pair> {};

// Two signals in a row, as a session manager sends at logout: saved once, ended by the
// first. The second is sent once the program has had the first: two that wait at once are
// handed over by the kernel in the order of their numbers, not of their sending.
TEST_P(EndedBySignalPair, SavesAndEndsByTheFirst) {
  const Pair& pair = GetParam();
  RunningGame game;
  ASSERT_TRUE(game.start(std::string("LANGUAGE=ENGLISH\nLEVEL=2\n")));
  const fs::path ini = game.program_folder() / "korvelix.ini";
  ASSERT_EQ(::kill(static_cast<pid_t>(game.pid()), pair.first), 0);
  for (int wait = 0; wait < 200 && still_pending(game.pid(), pair.first); ++wait) {
    QThread::msleep(5);
  }
  // Handed over is not yet handled: the thread that took it may wait for a processor.
  QThread::msleep(100);
  const std::optional<int> ended_by = game.end_with_signal(pair.second);
  ASSERT_TRUE(ended_by.has_value()) << "still running; it said: " << game.output().toStdString();
  EXPECT_EQ(*ended_by, pair.first) << game.output().toStdString();
  EXPECT_EQ(test::read_bytes(ini), "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=2\r\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.program_folder() / "korvelix.~in")));
}

// `kill -TERM $p; kill -HUP $p`, both at once: saved, and ended by one of the two.
TEST(EndedBySignalsAtOnce, SavesAndEndsByOneOfThem) {
  RunningGame game;
  ASSERT_TRUE(game.start(std::string("LANGUAGE=ENGLISH\nLEVEL=2\n")));
  ASSERT_EQ(::kill(static_cast<pid_t>(game.pid()), SIGTERM), 0);
  const std::optional<int> ended_by = game.end_with_signal(SIGHUP);
  ASSERT_TRUE(ended_by.has_value()) << "still running; it said: " << game.output().toStdString();
  EXPECT_TRUE(*ended_by == SIGTERM || *ended_by == SIGHUP) << "ended by " << *ended_by;
  EXPECT_EQ(test::read_bytes(game.program_folder() / "korvelix.ini"),
            "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=2\r\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.program_folder() / "korvelix.~in")));
}

INSTANTIATE_TEST_SUITE_P(Signals, EndedBySignalPair,
                         testing::Values(Pair{"TerminateThenHangUp", SIGTERM, SIGHUP},
                                         Pair{"HangUpThenTerminate", SIGHUP, SIGTERM},
                                         Pair{"InterruptThenTerminate", SIGINT, SIGTERM}),
                         [](const auto& info) { return std::string(info.param.name); });

// A save that cannot write shows its error box; nobody answers it. A further signal ends
// the program, with the first signal's status, and the settings file stays as it was.
TEST(EndedBySignalInTheSaveBox, AFurtherSignalEndsItByTheFirst) {
  RunningGame game;
  RunningGame::Layout layout;
  layout.prepare = [](const fs::path& folder) {
    test::write_bytes(folder / "korvelix.ini", "LANGUAGE=ENGLISH\nLEVEL=2\n");
    // The temporary file's name taken by a folder that cannot be removed.
    fs::create_directories(folder / "korvelix.~in" / "left over");
  };
  ASSERT_TRUE(game.launch(layout));
  ASSERT_TRUE(game.find_window());
  ASSERT_TRUE(game.wait_for_board());
  ASSERT_EQ(::kill(static_cast<pid_t>(game.pid()), SIGTERM), 0);
  const std::optional<std::uint64_t> box = game.wait_for_window("^Erreur$", 10000);
  ASSERT_TRUE(box.has_value()) << "no error box; it said: " << game.output().toStdString();
  const std::optional<int> ended_by = game.end_with_signal(SIGHUP);
  ASSERT_TRUE(ended_by.has_value()) << "still running in its box";
  EXPECT_EQ(*ended_by, SIGTERM);
  EXPECT_EQ(test::read_bytes(game.program_folder() / "korvelix.ini"),
            "LANGUAGE=ENGLISH\nLEVEL=2\n");
}

// A record of play cut short, found as the program starts in the mode: its box comes over
// the main window, and a signal while nobody answers it ends the program as a close does.
// The settings are saved, the broken record stays whole beside them, and no temporary file
// is left.
TEST(EndedBySignalInTheStartBox, SavesTheSettingsAndKeepsTheRecord) {
  RunningGame game;
  RunningGame::Layout layout;
  const std::string broken = "[KORVELIX RECORD]\r\nVERSION=1\r\nLEVEL1=5 9";
  layout.prepare = [&broken](const fs::path& folder) {
    test::write_bytes(folder / "korvelix.ini", "LANGUAGE=ENGLISH\nUNIQUE=1\n");
    test::write_bytes(folder / "korvelix.rec", broken);
  };
  ASSERT_TRUE(game.launch(layout));
  const std::optional<std::uint64_t> box = game.wait_for_window("^Korvelix$", 30000);
  ASSERT_TRUE(box.has_value()) << "no error box; it said: " << game.output().toStdString();
  ASSERT_TRUE(game.wait_for_window("KORVELIX +V ", 5000).has_value())
      << "the box came without the main window";
  const std::optional<int> ended_by = game.end_with_signal(SIGTERM);
  ASSERT_TRUE(ended_by.has_value()) << "still running in its box";
  EXPECT_EQ(*ended_by, SIGTERM);
  const fs::path folder = game.program_folder();
  EXPECT_EQ(test::read_bytes(folder / "korvelix.ini"),
            "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=1\r\nUNIQUE=1\r\n");
  EXPECT_EQ(test::read_bytes(folder / "korvelix.rec.bad"), broken);
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "korvelix.~in")));
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder / "korvelix.~re")));
}

// Standard output and error into a pipe nobody reads (`korvelix 2>&1 | true`), with Qt
// writing its platform messages there at every X event: the game plays on, and its close saves.
TEST(BrokenPipe, NeitherEndsNorStopsTheGame) {
  RunningGame game;
  RunningGame::Layout layout;
  layout.output_to_closed_pipe = true;
  layout.environment = {{"QT_LOGGING_RULES", "qt.qpa.*=true"}};
  layout.prepare = [](const fs::path& folder) {
    test::write_bytes(folder / "korvelix.ini", "LANGUAGE=ENGLISH\nLEVEL=2\n");
  };
  ASSERT_TRUE(game.launch(layout));
  ASSERT_TRUE(game.find_window());
  ASSERT_TRUE(game.wait_for_board());
  // Moves, and their sounds once the wave player is there.
  QImage board = game.board();
  for (int row = 1; row <= 3; ++row) {
    game.click_square(1, row, Button::left);
    board = game.board_after_change(board);
  }
  EXPECT_EQ(game.close(), 0);
  EXPECT_EQ(test::read_bytes(game.program_folder() / "korvelix.ini"),
            "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=2\r\n");
}

}  // namespace
}  // namespace korvelix::e2e
