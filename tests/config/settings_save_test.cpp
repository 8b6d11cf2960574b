// Tests of the settings save in temporary folders: the exact bytes, the read-only result,
// the temporary file, failures that leave the old file alone, and a file that appeared
// after start-up.
#include "settings_save.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <string>

#include "settings_file.h"
#include "settings_location.h"
#include "temp_folder.h"

namespace korvelix {
namespace {

namespace fs = std::filesystem;

class SettingsSave : public testing::Test {
 protected:
  fs::path file() const { return folder_.path() / "korvelix.ini"; }
  fs::path temp() const { return folder_.path() / "korvelix.~in"; }

  test::TempFolder folder_;
};

TEST_F(SettingsSave, WritesTheThreeLinesReadOnlyAndLeavesNoTemporaryFile) {
  const SaveResult saved = save_settings(folder_.path(), true, 3);
  EXPECT_EQ(saved.outcome, SaveOutcome::saved) << saved.detail;
  EXPECT_EQ(test::read_bytes(file()), "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=3\r\n");
  EXPECT_EQ(test::mode_of(file()), 0444u);
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp())));
}

TEST_F(SettingsSave, TheSingleSolutionModeAddsItsLineOnlyWhenOn) {
  ASSERT_EQ(save_settings(folder_.path(), false, 2, true).outcome, SaveOutcome::saved);
  EXPECT_EQ(test::read_bytes(file()), "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=2\r\nUNIQUE=1\r\n");
  EXPECT_EQ(test::mode_of(file()), 0444u);
  ASSERT_EQ(save_settings(folder_.path(), false, 2, false).outcome, SaveOutcome::saved);
  EXPECT_EQ(test::read_bytes(file()), "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=2\r\n");
}

TEST_F(SettingsSave, ReadOnlyRegardlessOfTheUmask) {
  const mode_t old_mask = ::umask(0);
  const SaveResult saved = save_settings(folder_.path(), false, 1);
  ::umask(old_mask);
  EXPECT_EQ(saved.outcome, SaveOutcome::saved) << saved.detail;
  EXPECT_EQ(test::mode_of(file()), 0444u);
}

TEST_F(SettingsSave, ReplacesAReadOnlySettingsFile) {
  ASSERT_EQ(save_settings(folder_.path(), true, 3).outcome, SaveOutcome::saved);
  const SaveResult saved = save_settings(folder_.path(), false, 2);
  EXPECT_EQ(saved.outcome, SaveOutcome::saved) << saved.detail;
  EXPECT_EQ(test::read_bytes(file()), "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=2\r\n");
  EXPECT_EQ(test::mode_of(file()), 0444u);
}

TEST_F(SettingsSave, RemovesAStaleReadOnlyTemporaryFile) {
  test::write_bytes(temp(), "LEVEL=1\r\npartial");
  ::chmod(temp().c_str(), 0444);
  const SaveResult saved = save_settings(folder_.path(), false, 2);
  EXPECT_EQ(saved.outcome, SaveOutcome::saved) << saved.detail;
  EXPECT_EQ(test::read_bytes(file()), settings_bytes(false, 2));
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp())));
}

TEST_F(SettingsSave, DoesNotWriteThroughALinkAtTheTemporaryName) {
  const fs::path target = folder_.path() / "elsewhere";
  test::write_bytes(target, "untouched");
  fs::create_symlink(target, temp());
  const SaveResult saved = save_settings(folder_.path(), true, 1);
  EXPECT_EQ(saved.outcome, SaveOutcome::saved) << saved.detail;
  EXPECT_EQ(test::read_bytes(target), "untouched");
  EXPECT_EQ(test::read_bytes(file()), settings_bytes(true, 1));
}

// The fault a flag from start-up would cause: no file at start-up, one made meanwhile by
// another copy of the program, and the new settings lost at close.
TEST_F(SettingsSave, AFileThatAppearedAfterStartUpIsReplaced) {
  const SettingsLocation location = locate_settings(folder_.path());
  ASSERT_FALSE(location.settings_file_exists);
  test::write_bytes(file(), settings_bytes(false, 1));
  ::chmod(file().c_str(), 0444);

  const SaveResult saved = save_settings(location.folder, true, 3);
  EXPECT_EQ(saved.outcome, SaveOutcome::saved) << saved.detail;
  EXPECT_EQ(test::read_bytes(file()), settings_bytes(true, 3));
}

TEST_F(SettingsSave, CreatesAMissingFolder) {
  const fs::path nested = folder_.path() / "config" / "korvelix";
  const SaveResult saved = save_settings(nested, false, 3);
  EXPECT_EQ(saved.outcome, SaveOutcome::saved) << saved.detail;
  EXPECT_EQ(test::read_bytes(nested / "korvelix.ini"), settings_bytes(false, 3));
}

// Failures that hold for root too: a temporary name that cannot be cleared (a folder
// with something in it) and a folder that cannot exist (below a plain file).
TEST_F(SettingsSave, ATemporaryFileThatCannotBeWrittenIsReportedAndTheOldFileStays) {
  test::write_bytes(file(), "old settings\r\n");
  ::chmod(file().c_str(), 0444);
  fs::create_directories(temp() / "blocker");

  const SaveResult saved = save_settings(folder_.path(), true, 3);
  EXPECT_EQ(saved.outcome, SaveOutcome::temp_not_written);
  // The step, the whole path and the reason, so the box can say what is in the way.
  EXPECT_EQ(saved.detail, "cannot remove " + temp().string() + ": Is a directory");
  EXPECT_TRUE(fs::is_directory(temp() / "blocker"));
  EXPECT_EQ(test::read_bytes(file()), "old settings\r\n");
  EXPECT_EQ(test::mode_of(file()), 0444u);
}

TEST_F(SettingsSave, AFolderThatCannotBeMadeIsReported) {
  const fs::path plain_file = folder_.path() / "plain";
  test::write_bytes(plain_file, "x");
  const SaveResult saved = save_settings(plain_file / "korvelix", true, 3);
  EXPECT_EQ(saved.outcome, SaveOutcome::temp_not_written);
  EXPECT_FALSE(saved.detail.empty());
}

TEST_F(SettingsSave, AWriteProtectedFolderIsReportedAndTheOldFileStays) {
  test::write_bytes(file(), "old settings\r\n");
  ::chmod(folder_.path().c_str(), 0555);
  test::run_without_root(folder_.path(), [&] {
    EXPECT_EQ(save_settings(folder_.path(), true, 3).outcome, SaveOutcome::temp_not_written);
  });
  ::chmod(folder_.path().c_str(), 0755);
  EXPECT_EQ(test::read_bytes(file()), "old settings\r\n");
}

// A file size limit makes the write stop part-way, as a full disk does, for root too.
// It runs in a child process so the limit stays there.
TEST_F(SettingsSave, AWriteCutShortIsReportedAndLeavesNoPartialTemporaryFile) {
  test::write_bytes(file(), "old settings\r\n");
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{10, 10};
    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(2);
    const SaveResult saved = save_settings(folder_.path(), true, 3);
    ::_exit(saved.outcome == SaveOutcome::temp_not_written ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0) << "the save did not report the failed write";
  EXPECT_EQ(test::read_bytes(file()), "old settings\r\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp())));
}

TEST_F(SettingsSave, AFolderInPlaceOfTheSettingsFileKeepsItAndLeavesNoTemporaryFile) {
  fs::create_directories(file() / "inside");
  const SaveResult saved = save_settings(folder_.path(), true, 3);
  EXPECT_EQ(saved.outcome, SaveOutcome::rename_failed);
  EXPECT_TRUE(fs::is_directory(file() / "inside"));
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp())));
}

TEST_F(SettingsSave, AnImpossibleLevelTouchesNothing) {
  test::write_bytes(file(), "old settings\r\n");
  EXPECT_EQ(save_settings(folder_.path(), true, 4).outcome, SaveOutcome::temp_not_written);
  EXPECT_EQ(test::read_bytes(file()), "old settings\r\n");
  EXPECT_FALSE(fs::exists(fs::symlink_status(temp())));
}

}  // namespace
}  // namespace korvelix
