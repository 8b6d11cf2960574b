// The wave player made on first need, and the module it comes from in the program.
#include "lazy_sound_player.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <filesystem>
#include <memory>

#include "sound_module.h"
#include "temp_folder.h"

namespace korvelix {
namespace {

// Writes down what it is asked to play.
class SoundRecorder final : public SoundPlayer {
 public:
  explicit SoundRecorder(QStringList& played) : played_(played) {}
  void play_async(const QString& file_name) override { played_ << file_name; }

 private:
  QStringList& played_;
};

// A lazy player over a recorder, counting how often its player was made.
struct LazyOverRecorder {
  QStringList played;
  int made = 0;
  LazySoundPlayer lazy{[this] {
    ++made;
    return std::make_unique<SoundRecorder>(played);
  }};
};

TEST(LazySoundPlayer, MakesItsPlayerOnceAtTheFirstPrepareOrSound) {
  {
    LazyOverRecorder sound;
    EXPECT_EQ(sound.made, 0);
    EXPECT_FALSE(sound.lazy.prepared());
    sound.lazy.prepare();
    EXPECT_EQ(sound.made, 1);
    EXPECT_TRUE(sound.played.isEmpty());  // getting ready plays nothing
    sound.lazy.prepare();
    sound.lazy.play_async("WAT.WAV");
    sound.lazy.play_async("APP.WAV");
    EXPECT_EQ(sound.made, 1);
    EXPECT_EQ(sound.played, QStringList({"WAT.WAV", "APP.WAV"}));
  }
  {
    // A sound asked for before any prepare makes the player and still plays.
    LazyOverRecorder sound;
    sound.lazy.play_async("WAT.WAV");
    EXPECT_EQ(sound.made, 1);
    EXPECT_TRUE(sound.lazy.prepared());
    EXPECT_EQ(sound.played, QStringList({"WAT.WAV"}));
    sound.lazy.prepare();
    EXPECT_EQ(sound.made, 1);
  }
}

TEST(LazySoundPlayer, NoPlayerMeansSilenceAndIsNotAskedForAgain) {
  int asked = 0;
  LazySoundPlayer lazy([&asked] {
    ++asked;
    return std::unique_ptr<SoundPlayer>();
  });
  lazy.play_async("WAT.WAV");
  lazy.prepare();
  lazy.play_async("APP.WAV");
  EXPECT_EQ(asked, 1);
  LazySoundPlayer without_maker(nullptr);
  without_maker.play_async("WAT.WAV");
  EXPECT_TRUE(without_maker.prepared());
}

// The module the build puts beside the program.
TEST(SoundModule, TheBuiltModuleGivesAPlayer) {
  std::unique_ptr<SoundPlayer> player = load_sound_module(KORVELIX_APP_DIR);
  ASSERT_NE(player, nullptr) << "no " << kSoundModuleName << " in " << KORVELIX_APP_DIR;
  // A file that is not there is silent, through the module as without it.
  player->play_async("NO_SUCH_SOUND.WAV");
  player->prepare();
}

TEST(SoundModule, AMissingOrBrokenModuleGivesNoPlayer) {
  test::TempFolder folder;
  EXPECT_EQ(load_sound_module(folder.path()), nullptr);
  const std::filesystem::path module = folder.path() / kSoundModuleName;
  std::filesystem::create_directories(module.parent_path());
  test::write_bytes(module, "not a shared object\n");
  EXPECT_EQ(load_sound_module(folder.path()), nullptr);
}

}  // namespace
}  // namespace korvelix
