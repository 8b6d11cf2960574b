// The play record file on disk: saved read-only beside the settings with no temporary file
// left and read back the same; no file is no error; a refused file is moved aside rather
// than lost; a file that is no regular file or is too large is refused without waiting.
// A save adds one copy's games to the file as it is then, and never replaces a file it
// cannot read.
#include "play_record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>

#include "temp_folder.h"

namespace korvelix {
namespace {

using test::read_bytes;
using test::TempFolder;
using test::write_bytes;

PlayRecordContents some_statistics() {
  PlayRecordContents contents;
  contents.statistics.record_win(3, 617, 1);
  contents.statistics.record_abandon(1);
  return contents;
}

TEST(PlayRecordFile, SavesReadOnlyAndReadsBackWithNoTemporaryFileLeft) {
  TempFolder folder;
  // A missing file: an empty record and no complaint.
  const PlayRecordLoad none = load_play_record(folder.path());
  EXPECT_FALSE(none.error);
  EXPECT_EQ(none.contents, PlayRecordContents{});

  const std::filesystem::path inner = folder.path() / "made" / "here";
  ASSERT_EQ(save_play_record(inner, some_statistics()).outcome, SaveOutcome::saved);
  EXPECT_EQ(test::mode_of(inner / "korvelix.rec"), 0444u);
  EXPECT_FALSE(std::filesystem::exists(inner / "korvelix.~re"));
  // Saved again over the read-only file.
  PlayRecordContents more = some_statistics();
  more.statistics.record_loss(2);
  ASSERT_EQ(save_play_record(inner, more).outcome, SaveOutcome::saved);
  const PlayRecordLoad load = load_play_record(inner);
  EXPECT_FALSE(load.error);
  EXPECT_EQ(load.contents, more);
  EXPECT_EQ(read_bytes(inner / "korvelix.rec"), play_record_bytes(more));
}

TEST(PlayRecordFile, ARefusedFileIsMovedAsideNotLost) {
  TempFolder folder;
  const std::string broken = "[KORVELIX RECORD]\r\nVERSION=1\r\nLEVEL1=1 2 0 0 0 0\r\n";
  write_bytes(folder.path() / "korvelix.rec", broken);
  const PlayRecordLoad load = load_play_record(folder.path());
  ASSERT_TRUE(load.error);
  EXPECT_NE(load.error->find("korvelix.rec"), std::string::npos) << *load.error;
  EXPECT_NE(load.error->find("korvelix.rec.bad"), std::string::npos) << *load.error;
  EXPECT_EQ(load.contents, PlayRecordContents{});
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "korvelix.rec"));
  EXPECT_EQ(read_bytes(folder.path() / "korvelix.rec.bad"), broken);
}

TEST(PlayRecordFile, APipeAFolderOrAHugeFileIsRefusedWithoutWaiting) {
  TempFolder pipe_folder;
  ASSERT_EQ(::mkfifo((pipe_folder.path() / "korvelix.rec").c_str(), 0644), 0);
  const PlayRecordLoad from_pipe = load_play_record(pipe_folder.path());
  ASSERT_TRUE(from_pipe.error);
  EXPECT_NE(from_pipe.error->find("Not a regular file"), std::string::npos);

  TempFolder dir_folder;
  std::filesystem::create_directory(dir_folder.path() / "korvelix.rec");
  EXPECT_TRUE(load_play_record(dir_folder.path()).error);
  // Nothing can replace a folder: the save says so and leaves it.
  EXPECT_EQ(save_play_record(dir_folder.path(), some_statistics()).outcome,
            SaveOutcome::rename_failed);
  EXPECT_TRUE(std::filesystem::is_directory(dir_folder.path() / "korvelix.rec"));

  TempFolder huge_folder;
  write_bytes(huge_folder.path() / "korvelix.rec", std::string(play_record_file_cap + 1, '7'));
  const PlayRecordLoad huge = load_play_record(huge_folder.path());
  ASSERT_TRUE(huge.error);
  EXPECT_NE(huge.error->find("Larger than"), std::string::npos);
}

// A save that finds a file it cannot read leaves it exactly as it was and says why; with
// the file gone, the same changes are saved.
TEST(PlayRecordUpdate, NeverReplacesAFileItCannotRead) {
  const RecordChanges changes{{{StatisticsChange::Kind::won, 2, 61, 0}}, std::nullopt, {}};
  struct Case {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
    const char* reason;
  };
  const Case cases[] = {
      {"pipe", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0644), 0); },
       "Not a regular file"},
      {"folder", [](const auto& f) { std::filesystem::create_directories(f / "inside"); },
       "Not a regular file"},
      {"huge", [](const auto& f) { write_bytes(f, std::string(play_record_file_cap + 1, '7')); },
       "Larger than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TempFolder folder;
    const std::filesystem::path file = folder.path() / "korvelix.rec";
    c.make(file);
    const auto before = std::filesystem::symlink_status(file).type();
    const auto size = std::filesystem::is_regular_file(file) ? std::filesystem::file_size(file) : 0;
    const PlayRecordUpdate update = update_play_record(folder.path(), changes);
    EXPECT_EQ(update.result.outcome, SaveOutcome::left_unread);
    EXPECT_NE(update.result.detail.find(c.reason), std::string::npos) << update.result.detail;
    EXPECT_NE(update.result.detail.find(file.string()), std::string::npos);
    EXPECT_EQ(std::filesystem::symlink_status(file).type(), before);
    if (before == std::filesystem::file_type::regular) {
      EXPECT_EQ(std::filesystem::file_size(file), size);
    }
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "korvelix.~re"));
    EXPECT_FALSE(std::filesystem::exists(folder.path() / "korvelix.rec.bad"));

    std::filesystem::remove_all(file);
    const PlayRecordUpdate later = update_play_record(folder.path(), changes);
    ASSERT_EQ(later.result.outcome, SaveOutcome::saved) << later.result.detail;
    EXPECT_EQ(load_play_record(folder.path()).contents.statistics.at(2).won, 1);
  }
}

// Two copies read the same file at start and save their own games over it, in either
// order: the file ends with both, and each save returns what the file then holds.
TEST(PlayRecordUpdate, AddsEachCopysGamesToTheFileAsItIsNow) {
  for (const bool a_first : {true, false}) {
    SCOPED_TRACE(a_first ? "A first" : "B first");
    TempFolder folder;
    ASSERT_EQ(save_play_record(folder.path(), some_statistics()).outcome, SaveOutcome::saved);
    const RecordChanges a{{{StatisticsChange::Kind::won, 1, 42, 0}}, std::nullopt, {}};
    const RecordChanges b{{{StatisticsChange::Kind::lost, 1}}, std::nullopt, {}};
    const PlayRecordUpdate first = update_play_record(folder.path(), a_first ? a : b);
    const PlayRecordUpdate second = update_play_record(folder.path(), a_first ? b : a);
    ASSERT_EQ(first.result.outcome, SaveOutcome::saved);
    ASSERT_EQ(second.result.outcome, SaveOutcome::saved);
    const PlayRecordLoad load = load_play_record(folder.path());
    EXPECT_EQ(load.contents, second.contents);
    const LevelStatistics& level1 = load.contents.statistics.at(1);
    EXPECT_EQ(level1.played, 3);
    EXPECT_EQ(level1.won, 1);
    EXPECT_EQ(level1.lost, 1);
    EXPECT_EQ(level1.win_seconds, std::vector<std::int64_t>{42});
    EXPECT_EQ(load.contents.statistics.at(3), some_statistics().statistics.at(3));
  }
}

}  // namespace
}  // namespace korvelix
