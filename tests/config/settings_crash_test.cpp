// The save killed at random moments: a child process saves over and over, alternating
// two settings, and is killed with SIGKILL after a random short delay, many times. After
// every kill the settings file must be whole: the old one or the new one, read-only.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>

#include "settings_file.h"
#include "settings_save.h"
#include "temp_folder.h"

namespace korvelix {
namespace {

namespace fs = std::filesystem;

// Starts with the settings the file does not hold, so that the first save already changes it.
[[noreturn]] void save_forever(const fs::path& folder, bool english) {
  for (;; english = !english) {
    if (save_settings(folder, english, english ? 3 : 1).outcome != SaveOutcome::saved) {
      ::_exit(3);
    }
  }
}

TEST(SettingsCrash, AKilledSaveLeavesTheOldFileOrTheNewOneWhole) {
  constexpr int kills = 300;
  test::TempFolder folder;
  const fs::path file = folder.path() / "korvelix.ini";
  const fs::path temp = folder.path() / "korvelix.~in";
  const std::string french_1 = settings_bytes(false, 1);
  const std::string english_3 = settings_bytes(true, 3);
  ASSERT_EQ(save_settings(folder.path(), false, 1).outcome, SaveOutcome::saved);

  std::mt19937 random(20261215);
  std::uniform_int_distribution<long> delay_us(0, 4000);
  int caught_mid_save = 0;
  int changes = 0;
  std::string before = french_1;
  for (int kill = 0; kill < kills; ++kill) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) save_forever(folder.path(), before == french_1);

    const long wait = delay_us(random);
    const timespec pause{0, wait * 1000};
    ::nanosleep(&pause, nullptr);
    ::kill(child, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself at kill " << kill;

    ASSERT_TRUE(fs::exists(file)) << "no settings file after kill " << kill;
    const std::string now = test::read_bytes(file);
    ASSERT_TRUE(now == french_1 || now == english_3)
        << "partial settings file after kill " << kill << ": " << testing::PrintToString(now);
    ASSERT_EQ(test::mode_of(file), 0444u) << "after kill " << kill;
    if (fs::exists(fs::symlink_status(temp))) ++caught_mid_save;
    if (now != before) ++changes;
    before = now;
  }
  // Without these the kills could all have missed the save.
  EXPECT_GT(caught_mid_save, 0);
  EXPECT_GT(changes, 0);
  std::printf("%d kills, %d while the temporary file existed, %d changed the file\n", kills,
              caught_mid_save, changes);
}

}  // namespace
}  // namespace korvelix
