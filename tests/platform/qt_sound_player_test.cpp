// The wave player hands every file to Qt's background loader without waiting for it, and
// stays quiet about missing or broken files, also with no sound device (the tests run
// without one). How long a request takes is measured in bench/bench_sound_player.cpp.
#include "qt_sound_player.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>

#include "temp_folder.h"
#include "run_events.h"
#include "tone_wave.h"

namespace korvelix {
namespace {

using test::TempFolder;
using test::write_bytes;

using test::tone_wave;

using test::run_events_for;

// Runs the event loop until the sound has left the Loading status. The 30 s give up only on
// a load that never ends; a load takes milliseconds even on a busy machine.
QSoundEffect::Status settled_status(const QtSoundPlayer& player, const QString& name) {
  QElapsedTimer timer;
  timer.start();
  while (player.status(name) == QSoundEffect::Loading && timer.elapsed() < 30000) {
    run_events_for(10);
  }
  return player.status(name);
}

class QtSoundPlayerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QDir::currentPath();
    const QString here = QString::fromStdString(folder_.path().string());
    ASSERT_TRUE(QDir::setCurrent(here));
    write_bytes(folder_.path() / "LONG.WAV", tone_wave(3.0));
    write_bytes(folder_.path() / "SHORT.WAV", tone_wave(0.3));
    // A wave cut off in its samples, a wave whose format chunk is garbage, and a file that
    // is no wave at all.
    write_bytes(folder_.path() / "CUT.WAV", tone_wave(3.0).substr(0, 1000));
    std::string garbage = tone_wave(0.3);
    garbage.replace(20, 16, std::string(16, '\xff'));
    write_bytes(folder_.path() / "BROKEN.WAV", garbage);
    write_bytes(folder_.path() / "TEXT.WAV", "this is not a sound\n");
  }
  void TearDown() override { QDir::setCurrent(previous_); }

  TempFolder folder_;
  QString previous_;
};

// Every kind of file: a whole wave is left loading in the background (the call does not
// wait for Qt to decode it, let alone play it), and the others never reach Qt.
TEST_F(QtSoundPlayerTest, EveryRequestLeavesTheLoadingToQt) {
  QtSoundPlayer player;
  for (const char* name :
       {"LONG.WAV", "SHORT.WAV", "MISSING.WAV", "CUT.WAV", "BROKEN.WAV", "TEXT.WAV", ""}) {
    player.play_async(QString::fromLatin1(name));
  }
  // No event has been handled yet: Qt reports a finished load through the event loop.
  EXPECT_EQ(player.status("LONG.WAV"), QSoundEffect::Loading);
  EXPECT_EQ(player.status("SHORT.WAV"), QSoundEffect::Loading);
  EXPECT_EQ(settled_status(player, "LONG.WAV"), QSoundEffect::Ready);
  EXPECT_EQ(settled_status(player, "SHORT.WAV"), QSoundEffect::Ready);
  EXPECT_EQ(settled_status(player, "MISSING.WAV"), QSoundEffect::Null);
  // Broken files never reach Qt: a cut-off one would keep Qt's loader waiting, and the
  // player's end (at the program's exit) would then block.
  EXPECT_EQ(settled_status(player, "CUT.WAV"), QSoundEffect::Null);
  EXPECT_EQ(settled_status(player, "BROKEN.WAV"), QSoundEffect::Null);
  EXPECT_EQ(settled_status(player, "TEXT.WAV"), QSoundEffect::Null);
}

// A sound still playing is not waited for: asking again for it, or for another sound,
// returns at once too, and the player can go away while sounds are playing.
TEST_F(QtSoundPlayerTest, RepeatsAndOverlapsDoNotWait) {
  auto player = std::make_unique<QtSoundPlayer>();
  player->play_async("LONG.WAV");
  EXPECT_EQ(settled_status(*player, "LONG.WAV"), QSoundEffect::Ready);
  for (int i = 0; i < 5; ++i) {
    player->play_async("LONG.WAV");
    player->play_async("SHORT.WAV");
  }
  // The repeats reuse the decoded sound; the other one is loading beside it.
  EXPECT_EQ(player->status("LONG.WAV"), QSoundEffect::Ready);
  EXPECT_EQ(settled_status(*player, "SHORT.WAV"), QSoundEffect::Ready);
  run_events_for(200);
  player.reset();
  run_events_for(100);
}

// The program's folder may have a name that is not UTF-8 (here Latin-1 "é"), which a
// QString cannot carry; a sound in it plays all the same.
TEST_F(QtSoundPlayerTest, PlaysInAFolderWhoseNameIsNotUtf8) {
  const std::filesystem::path latin1 = folder_.path() / "caf\xE9";
  std::filesystem::create_directory(latin1);
  write_bytes(latin1 / "SHORT.WAV", tone_wave(0.3));
  ASSERT_EQ(::chdir(latin1.c_str()), 0);
  QtSoundPlayer player;
  player.play_async("SHORT.WAV");
  EXPECT_EQ(settled_status(player, "SHORT.WAV"), QSoundEffect::Ready);
}

// The name is looked up in the current directory at each request: a sound that was missing
// plays once the file is there, and a cut-off file later replaced by a whole one plays too.
TEST_F(QtSoundPlayerTest, FilesAreLookedUpAtEachRequest) {
  QtSoundPlayer player;
  player.play_async("LATE.WAV");
  player.play_async("CUT.WAV");
  ASSERT_EQ(settled_status(player, "LATE.WAV"), QSoundEffect::Null);
  ASSERT_EQ(settled_status(player, "CUT.WAV"), QSoundEffect::Null);
  write_bytes(folder_.path() / "LATE.WAV", tone_wave(0.2));
  write_bytes(folder_.path() / "CUT.WAV", tone_wave(0.2));
  player.play_async("LATE.WAV");
  player.play_async("CUT.WAV");
  EXPECT_EQ(settled_status(player, "LATE.WAV"), QSoundEffect::Ready);
  EXPECT_EQ(settled_status(player, "CUT.WAV"), QSoundEffect::Ready);
  // And a sound whose file went away is silent again.
  std::filesystem::remove(folder_.path() / "LATE.WAV");
  player.play_async("LATE.WAV");
  EXPECT_EQ(player.status("LATE.WAV"), QSoundEffect::Null);
}

}  // namespace
}  // namespace korvelix
