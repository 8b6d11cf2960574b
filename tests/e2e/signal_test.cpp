// The real program ended by a signal, as a desktop's logout (SIGTERM), a closed terminal
// (SIGHUP) or Ctrl+C (SIGINT) end it: the settings are saved as a close saves them, and
// the program still ends by that signal.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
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

}  // namespace
}  // namespace korvelix::e2e
