// The real program with a settings file that is no small regular file, and with a program
// folder whose name is not UTF-8.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QElapsedTimer>
#include <QFile>
#include <QThread>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "board_on_screen.h"
#include "running_game.h"
#include "temp_folder.h"
#include "x_close.h"

namespace korvelix::e2e {
namespace {

namespace fs = std::filesystem;

// The main window's title, " KORVELIX " and the version, and not the box's "Korvelix".
const QString kMainWindowTitle = QStringLiteral("KORVELIX +V ");

// Built with AddressSanitizer, most of the program's memory is the sanitizer's own: the
// memory limit then does not apply.
#ifdef __SANITIZE_ADDRESS__
constexpr bool kMemoryLimited = false;
#else
constexpr bool kMemoryLimited = true;
#endif

// The peak resident memory of a running process, in kB (VmHWM), or -1.
long peak_memory_kb(qint64 pid) {
  QFile status(QStringLiteral("/proc/%1/status").arg(pid));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  }
  return -1;
}

struct Unusual {
  const char* name;
  std::function<void(const fs::path& file)> make;
};

class UnusualSettingsFile : public testing::TestWithParam<Unusual> {};

// The program reports the file in an error box, then starts with the defaults; the file
// stays until the save at close replaces it with the settings in use. The times to the box
// and to the first game are recorded, not judged: a program that waited on the pipe or
// read /dev/zero would never show the box, which the 30 s wait catches.
TEST_P(UnusualSettingsFile, BringsTheWindowUpWithAnErrorBox) {
  const Unusual& unusual = GetParam();
  RunningGame game;
  RunningGame::Layout layout;
  layout.prepare = [&unusual](const fs::path& folder) { unusual.make(folder / "korvelix.ini"); };
  QElapsedTimer clock;
  clock.start();
  ASSERT_TRUE(game.launch(layout));

  // The error box, titled with the application's name, comes once the main window is on
  // screen, over it.
  const std::optional<std::uint64_t> box = game.wait_for_window("^Korvelix$", 30000);
  const qint64 to_box = clock.elapsed();
  ASSERT_TRUE(box.has_value()) << "no error box after " << to_box
                               << " ms; program said: " << game.output().toStdString();
  RecordProperty("ms_to_error_box", static_cast<int>(to_box));
  EXPECT_TRUE(game.wait_for_window(kMainWindowTitle, 5000).has_value())
      << "the box came without the main window";
  EXPECT_TRUE(fs::exists(fs::symlink_status(game.program_folder() / "korvelix.ini")));

  ASSERT_EQ(request_window_close(*box), "");
  ASSERT_TRUE(game.wait_until_gone(*box, 5000));
  ASSERT_TRUE(game.find_window());
  ASSERT_TRUE(game.wait_for_board());
  const qint64 to_board = clock.elapsed();
  const long peak_kb = peak_memory_kb(game.pid());
  RecordProperty("ms_to_first_game", static_cast<int>(to_board));
  RecordProperty("peak_kb", static_cast<int>(peak_kb));
  std::printf("%s: error box after %lld ms, first game after %lld ms, peak %ld kB\n", unusual.name,
              static_cast<long long>(to_box), static_cast<long long>(to_board), peak_kb);
  EXPECT_GT(peak_kb, 0);
  if (kMemoryLimited) {
    EXPECT_LT(peak_kb, 100 * 1024);
  }

  EXPECT_EQ(game.close(), 0) << game.output().toStdString();
  EXPECT_EQ(test::read_bytes(game.program_folder() / "korvelix.ini"),
            "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=1\r\n");
}

// 10 MB of lines that would each switch to English at level 3.
void ten_megabytes(const fs::path& file) {
  std::ofstream out(file, std::ios::binary);
  const std::string lines = "LANGUAGE=ENGLISH\r\nLEVEL=2\r\nLEVEL=3\r\n";
  for (std::size_t written = 0; written < 10'000'000; written += lines.size()) out << lines;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnusualSettingsFile,
    testing::Values(Unusual{"NamedPipe",
                            [](const fs::path& file) { ::mkfifo(file.c_str(), 0644); }},
                    Unusual{"LinkToDevZero",
                            [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
                    Unusual{"TenMegabytes", ten_megabytes}),
    [](const auto& info) { return std::string(info.param.name); });

// A folder at the settings file's name: the box reports it once the window is up, the game
// plays in French at level 1, and the close, which cannot put a file in its place, ends
// the program as ever and leaves the folder and no temporary file.
TEST(SettingsFolder, IsReportedInTheBoxAtTheStart) {
  RunningGame game;
  RunningGame::Layout layout;
  layout.prepare = [](const fs::path& folder) {
    fs::create_directories(folder / "korvelix.ini" / "inside");
  };
  ASSERT_TRUE(game.launch(layout));
  const std::optional<std::uint64_t> box = game.wait_for_window("^Korvelix$", 30000);
  ASSERT_TRUE(box.has_value()) << "no error box; program said: " << game.output().toStdString();
  EXPECT_TRUE(game.wait_for_window(kMainWindowTitle, 5000).has_value())
      << "the box came without the main window";
  ASSERT_EQ(request_window_close(*box), "");
  ASSERT_TRUE(game.wait_until_gone(*box, 5000));
  ASSERT_TRUE(game.find_window());
  ASSERT_TRUE(game.wait_for_board());
  EXPECT_EQ(game.close(), 0) << game.output().toStdString();
  EXPECT_TRUE(fs::is_directory(game.program_folder() / "korvelix.ini" / "inside"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(game.program_folder() / "korvelix.~in")));
}

// A program folder named with a Latin-1 "é" (the single byte 0xE9, not valid UTF-8): the
// English level-3 settings beside the program are read, and rewritten there at close.
TEST(Latin1ProgramFolder, KeepsItsSettingsBesideTheProgram) {
  RunningGame game;
  RunningGame::Layout layout;
  layout.folder_name = "caf\xE9";
  layout.prepare = [](const fs::path& folder) {
    test::write_bytes(folder / "korvelix.ini", "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=3\r\n");
    // Read-only, as the save leaves it: only a save that rewrites the file changes that.
    fs::permissions(folder / "korvelix.ini",
                    fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  };
  ASSERT_TRUE(game.launch(layout));
  ASSERT_TRUE(game.find_window());
  ASSERT_TRUE(game.wait_for_board());
  EXPECT_EQ(game.program_folder().filename().string(), "caf\xE9");
  // Level 3 gives a frigate and a submarine: three ship squares as pictures. (The language
  // shows in the file the close writes: the program writes the language it has.)
  EXPECT_EQ(count_looks(looks_of(game.board()), SquareLook::ship_picture), 3);

  const fs::path ini = game.program_folder() / "korvelix.ini";
  struct stat before {};
  ASSERT_EQ(::stat(ini.c_str(), &before), 0);
  EXPECT_EQ(game.close(), 0) << game.output().toStdString();
  struct stat after {};
  ASSERT_EQ(::stat(ini.c_str(), &after), 0);
  EXPECT_NE(after.st_ino, before.st_ino)
      << "the settings file beside the program was not rewritten";
  EXPECT_EQ(test::read_bytes(ini), "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=3\r\n");
  EXPECT_FALSE(fs::exists(game.home() / ".config" / "korvelix"));
}

}  // namespace
}  // namespace korvelix::e2e
