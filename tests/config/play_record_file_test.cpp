// The play record file on disk: saved read-only beside the settings with no temporary file
// left and read back the same; no file is no error; a refused file is moved aside rather
// than lost; a file that is no regular file or is too large is refused without waiting.
#include "play_record_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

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

}  // namespace
}  // namespace korvelix
