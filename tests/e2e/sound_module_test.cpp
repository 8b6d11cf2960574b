// The real program with something other than its wave player in the module's place: it
// plays silent, as without a module, says nothing, and closes and saves as ever. The
// module is loaded once the first game is on screen; the moves afterwards ask for sounds.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QThread>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "running_game.h"
#include "temp_folder.h"

namespace korvelix::e2e {
namespace {

namespace fs = std::filesystem;

struct InPlaceOfTheModule {
  const char* name;
  // Puts it at `module`, given the module's own bytes.
  std::function<void(const fs::path& module, const std::string& whole)> make;
};

void PrintTo(const InPlaceOfTheModule& what, std::ostream* out) {
  *out << what.name;
}

class BrokenSoundModule : public testing::TestWithParam<InPlaceOfTheModule> {};

TEST_P(BrokenSoundModule, LeavesTheGameSilentAndWhole) {
  const InPlaceOfTheModule& what = GetParam();
  RunningGame game;
  RunningGame::Layout layout;
  layout.prepare = [&what](const fs::path& folder) {
    const fs::path module = folder / "modules/korvelix_sound.so";
    const std::string whole = test::read_bytes(module);
    fs::remove(module);
    what.make(module, whole);
    test::write_bytes(folder / "korvelix.ini", "LANGUAGE=ENGLISH\nLEVEL=2\n");
  };
  ASSERT_TRUE(game.launch(layout));
  ASSERT_TRUE(game.find_window());
  ASSERT_TRUE(game.wait_for_board());
  // The module's turn comes right after the first game's painting.
  QThread::msleep(1000);
  QImage board = game.board();
  for (int row = 1; row <= 3; ++row) {
    game.click_square(2, row, Button::left);
    board = game.board_after_change(board);
  }
  EXPECT_EQ(game.close(), 0) << "it said: " << game.output().toStdString();
  EXPECT_EQ(test::read_bytes(game.program_folder() / "korvelix.ini"),
            "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=2\r\n");
  EXPECT_EQ(game.output().toStdString(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Modules, BrokenSoundModule,
    testing::Values(
        // The first 8 KiB, as a copy cut short: its segments reach past its end.
        InPlaceOfTheModule{"CutShort",
                           [](const fs::path& module, const std::string& whole) {
                             test::write_bytes(module, whole.substr(0, 8192));
                           }},
        InPlaceOfTheModule{"NamedPipe", [](const fs::path& module,
                                           const std::string&) { ::mkfifo(module.c_str(), 0644); }},
        InPlaceOfTheModule{"Folder", [](const fs::path& module,
                                        const std::string&) { fs::create_directory(module); }},
        InPlaceOfTheModule{"Device",
                           [](const fs::path& module, const std::string&) {
                             fs::create_symlink("/dev/zero", module);
                           }},
        InPlaceOfTheModule{"AnotherLibrary",
                           [](const fs::path& module, const std::string&) {
                             fs::copy_file(KORVELIX_ANOTHER_LIBRARY, module);
                           }},
        InPlaceOfTheModule{"WithoutTheEntry",
                           [](const fs::path& module, const std::string&) {
                             fs::copy_file(KORVELIX_MODULE_WITHOUT_ENTRY, module);
                           }},
        InPlaceOfTheModule{"Missing", [](const fs::path&, const std::string&) {}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace korvelix::e2e
