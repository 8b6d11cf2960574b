// Two copies of the program closing at the same moment: two processes save over and over
// into one folder while this one reads the settings file as fast as it can. The file must
// always be one of the two complete settings, and no save may fail.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "settings_file.h"
#include "settings_save.h"
#include "temp_folder.h"

namespace korvelix {
namespace {

namespace fs = std::filesystem;

constexpr int kRounds = 1000;

// Saves `kRounds` times, alternating its two settings; exits with the number of saves that
// did not report `saved` (at most 255).
[[noreturn]] void save_rounds(const fs::path& folder, bool english) {
  int failed = 0;
  for (int round = 0; round < kRounds; ++round, english = !english) {
    if (save_settings(folder, english, english ? 3 : 2).outcome != SaveOutcome::saved) ++failed;
  }
  ::_exit(failed > 255 ? 255 : failed);
}

// The file's bytes through one open and read, as the program reads it.
std::string read_once(const fs::path& file) {
  const SettingsReadResult read = read_settings_file(file);
  return read.error ? "error: " + *read.error : read.bytes;
}

// Memory, where it can be had: the race is the same, and the saves' flushes to the disk,
// which would make the rounds take many seconds, cost nothing there.
fs::path quick_folder() {
  std::error_code error;
  return fs::is_directory("/dev/shm", error) ? fs::path("/dev/shm") : fs::temp_directory_path();
}

TEST(SettingsTwoCopies, SavingAtOnceNeverLeavesAnEmptyOrPartialFileNorAFalseError) {
  test::TempFolder folder(quick_folder());
  const fs::path file = folder.path() / "korvelix.ini";
  ASSERT_EQ(save_settings(folder.path(), false, 1).outcome, SaveOutcome::saved);
  const std::string valid[] = {settings_bytes(false, 1), settings_bytes(true, 3),
                               settings_bytes(false, 2)};

  pid_t children[2];
  for (int k = 0; k < 2; ++k) {
    children[k] = ::fork();
    ASSERT_GE(children[k], 0);
    if (children[k] == 0) save_rounds(folder.path(), k == 0);
  }

  int reads = 0;
  int running = 2;
  int status[2] = {0, 0};
  std::string bad;
  while (running > 0) {
    const std::string now = read_once(file);
    ++reads;
    if (bad.empty() && now != valid[0] && now != valid[1] && now != valid[2]) bad = now;
    for (int k = 0; k < 2; ++k) {
      if (children[k] != 0 && ::waitpid(children[k], &status[k], WNOHANG) == children[k]) {
        children[k] = 0;
        --running;
      }
    }
  }
  EXPECT_TRUE(bad.empty()) << "the settings file read as " << testing::PrintToString(bad);
  for (int k = 0; k < 2; ++k) {
    ASSERT_TRUE(WIFEXITED(status[k])) << "copy " << k;
    EXPECT_EQ(WEXITSTATUS(status[k]), 0) << "saves of copy " << k << " that reported a failure";
  }
  EXPECT_TRUE(read_once(file) == valid[1] || read_once(file) == valid[2]);
  EXPECT_EQ(test::mode_of(file), 0444u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(folder.path() / "korvelix.~in")));
  std::printf("%d reads while two copies saved %d times each\n", reads, kRounds);
}

// A copy that keeps the folder locked (stopped in the middle of its save) makes the save
// give up after a while, as a failed write, without touching the settings file.
TEST(SettingsTwoCopies, ASaveGivesUpOnALockThatIsNeverReleased) {
  test::TempFolder folder;
  ASSERT_EQ(save_settings(folder.path(), false, 1).outcome, SaveOutcome::saved);
  const int fd = ::open(folder.path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  const auto start = std::chrono::steady_clock::now();
  const SaveResult saved = save_settings(folder.path(), true, 3);
  const auto waited = std::chrono::steady_clock::now() - start;
  ::close(fd);
  EXPECT_EQ(saved.outcome, SaveOutcome::temp_not_written);
  EXPECT_NE(saved.detail.find("locked"), std::string::npos) << saved.detail;
  EXPECT_GE(waited, std::chrono::seconds(2));
  EXPECT_EQ(test::read_bytes(folder.path() / "korvelix.ini"), settings_bytes(false, 1));

  // Released, the next save goes through.
  EXPECT_EQ(save_settings(folder.path(), true, 3).outcome, SaveOutcome::saved);
}

}  // namespace
}  // namespace korvelix
