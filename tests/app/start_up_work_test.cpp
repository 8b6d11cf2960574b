// The start-up's thread is over before the program changes its folder: what the thread
// reads by relative names (fontconfig with FONTCONFIG_PATH=.) is read where the program
// was started.
#include "start_up_work.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "temp_folder.h"

namespace korvelix {
namespace {

namespace fs = std::filesystem;

TEST(FontconfigSetUp, TheFolderChangesOnlyOnceTheWorkIsOver) {
  const fs::path started_in = fs::current_path();
  test::TempFolder folder;
  fs::path seen_at_the_end;
  bool entered = false;
  {
    // Slower than the change of folder would be, were it not waiting.
    FontconfigSetUp work([&seen_at_the_end] {
      std::this_thread::sleep_for(std::chrono::milliseconds(200));
      seen_at_the_end = fs::current_path();
    });
    entered = work.finish_then_enter(folder.path());
    EXPECT_EQ(seen_at_the_end, started_in) << "the folder changed under the work";
  }
  EXPECT_TRUE(entered);
  EXPECT_EQ(fs::current_path(), fs::canonical(folder.path()));
  fs::current_path(started_in);
}

TEST(FontconfigSetUp, AFolderThatCannotBeEnteredLeavesTheCurrentOne) {
  const fs::path started_in = fs::current_path();
  test::TempFolder folder;
  FontconfigSetUp not_started(false);
  EXPECT_FALSE(not_started.finish_then_enter(folder.path() / "missing"));
  EXPECT_EQ(fs::current_path(), started_in);
}

}  // namespace
}  // namespace korvelix
