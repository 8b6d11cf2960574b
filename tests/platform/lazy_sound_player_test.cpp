// The wave player made on first need, and the module it comes from in the program.
#include "lazy_sound_player.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QStringList>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "qt_sound_player.h"
#include "sound_module.h"
#include "temp_folder.h"
#include "tone_wave.h"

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

// The module the build puts beside the program makes Qt's wave player, which takes a wave
// in hand (Loading, then Ready) and a missing file not at all.
TEST(SoundModule, TheBuiltModuleGivesTheWavePlayer) {
  std::unique_ptr<SoundPlayer> player = load_sound_module(KORVELIX_APP_DIR);
  ASSERT_NE(player, nullptr) << "no " << kSoundModuleName << " in " << KORVELIX_APP_DIR;
  auto* qt_player = dynamic_cast<QtSoundPlayer*>(player.get());
  ASSERT_NE(qt_player, nullptr) << "the module made another kind of player";
  test::TempFolder folder;
  test::write_bytes(folder.path() / "TONE.WAV", test::tone_wave(0.2));
  const QString previous = QDir::currentPath();
  ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder.path().string())));
  player->prepare();
  player->play_async("TONE.WAV");
  player->play_async("NO_SUCH_SOUND.WAV");
  EXPECT_NE(qt_player->status("TONE.WAV"), QSoundEffect::Null);
  EXPECT_EQ(qt_player->status("NO_SUCH_SOUND.WAV"), QSoundEffect::Null);
  // Qt loads the wave on a thread of its own and hands what it read over by deleteLater:
  // the test lets the load end and those objects go before the process does, or the leak
  // checker finds them still waiting.
  EXPECT_TRUE(QTest::qWaitFor(
      [&] { return qt_player->status("TONE.WAV") != QSoundEffect::Loading; }, 5000));
  player.reset();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  QCoreApplication::processEvents();
  QDir::setCurrent(previous);
}

// Standard error, into a file while it lives.
class StandardErrorCapture {
 public:
  explicit StandardErrorCapture(const std::filesystem::path& file) : file_(file) {
    std::fflush(stderr);
    saved_ = ::dup(STDERR_FILENO);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    ::dup2(fd, STDERR_FILENO);
    ::close(fd);
  }
  ~StandardErrorCapture() { restore(); }
  std::string text() {
    restore();
    return test::read_bytes(file_);
  }

 private:
  void restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
    saved_ = -1;
  }
  std::filesystem::path file_;
  int saved_ = -1;
};

struct BrokenModule {
  const char* name;
  // Puts something at `module`, given the built module to copy from.
  std::function<void(const std::filesystem::path& module, const std::string& whole)> make;
};

void PrintTo(const BrokenModule& broken, std::ostream* out) {
  *out << broken.name;
}

class SoundModuleBroken : public testing::TestWithParam<BrokenModule> {};

// Silence, as without a module: no player, no message, no crash (a cut-off copy is a bus
// error inside dlopen, a module without the entry a call through null) and no wait (a named
// pipe keeps open() waiting for a writer).
TEST_P(SoundModuleBroken, GivesNoPlayerAndSaysNothing) {
  test::TempFolder folder;
  const std::filesystem::path module = folder.path() / kSoundModuleName;
  std::filesystem::create_directories(module.parent_path());
  const std::string whole =
      test::read_bytes(std::filesystem::path(KORVELIX_APP_DIR) / kSoundModuleName);
  ASSERT_GT(whole.size(), 16384u);
  GetParam().make(module, whole);
  StandardErrorCapture standard_error(folder.path() / "stderr");
  EXPECT_EQ(load_sound_module(folder.path()), nullptr);
  EXPECT_EQ(standard_error.text(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Modules, SoundModuleBroken,
    testing::Values(BrokenModule{"Missing", [](const auto&, const auto&) {}},
                    BrokenModule{"Text",
                                 [](const auto& module, const auto&) {
                                   test::write_bytes(module, "not a shared object\n");
                                 }},
                    BrokenModule{"CutAfter8KiB",
                                 [](const auto& module, const auto& whole) {
                                   test::write_bytes(module, whole.substr(0, 8192));
                                 }},
                    BrokenModule{"HeaderOnly",
                                 [](const auto& module, const auto& whole) {
                                   test::write_bytes(module, whole.substr(0, 64));
                                 }},
                    BrokenModule{"NamedPipe", [](const auto& module,
                                                 const auto&) { ::mkfifo(module.c_str(), 0644); }},
                    BrokenModule{"Folder",
                                 [](const auto& module, const auto&) {
                                   std::filesystem::create_directory(module);
                                 }},
                    BrokenModule{"Device",
                                 [](const auto& module, const auto&) {
                                   std::filesystem::create_symlink("/dev/zero", module);
                                 }},
                    BrokenModule{"WithoutTheEntry",
                                 [](const auto& module, const auto&) {
                                   std::filesystem::copy_file(KORVELIX_MODULE_WITHOUT_ENTRY,
                                                              module);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });

using Segment = ElfW(Phdr);

// The built module with its first loaded segment changed by `change`, which gets the
// segment's header and the file's size.
std::string with_first_load_segment(std::string module,
                                    const std::function<void(Segment&, std::uint64_t)>& change) {
  ElfW(Ehdr) header{};
  std::memcpy(&header, module.data(), sizeof header);
  for (int i = 0; i < header.e_phnum; ++i) {
    const std::size_t at = header.e_phoff + static_cast<std::size_t>(i) * sizeof(Segment);
    Segment segment{};
    std::memcpy(&segment, module.data() + at, sizeof segment);
    if (segment.p_type != PT_LOAD) continue;
    change(segment, module.size());
    std::memcpy(module.data() + at, &segment, sizeof segment);
    return module;
  }
  ADD_FAILURE() << "the module has no loaded segment";
  return module;
}

// The checks before the loader sees a file, each on its own: a whole module only, and only
// one that exports the entry. Each file but the first passes every other check, so none of
// them is refused for another reason (a cut-off copy loses its symbol table as well).
TEST(SoundModuleFile, OnlyAWholeModuleWithTheEntryGoesToTheLoader) {
  const std::string whole =
      test::read_bytes(std::filesystem::path(KORVELIX_APP_DIR) / kSoundModuleName);
  struct Case {
    const char* name;
    std::string bytes;
    bool loadable;
  };
  const Case cases[] = {
      {"the built module", whole, true},
      {"another library, without the entry", test::read_bytes(KORVELIX_MODULE_WITHOUT_ENTRY),
       false},
      {"a segment running one page past the end",
       with_first_load_segment(whole,
                               [](Segment& segment, std::uint64_t size) {
                                 segment.p_filesz = size - segment.p_offset + 4096;
                                 segment.p_memsz = std::max(segment.p_memsz, segment.p_filesz);
                               }),
       false},
      {"a segment starting past the end",
       with_first_load_segment(whole,
                               [](Segment& segment, std::uint64_t size) {
                                 segment.p_offset = size + 4096;
                                 segment.p_filesz = 16;
                               }),
       false},
      {"a segment ending at the last byte",
       with_first_load_segment(whole,
                               [](Segment& segment, std::uint64_t size) {
                                 segment.p_filesz = size - segment.p_offset;
                                 segment.p_memsz = std::max(segment.p_memsz, segment.p_filesz);
                               }),
       true},
  };
  test::TempFolder folder;
  for (const Case& c : cases) {
    const std::filesystem::path file = folder.path() / "module.so";
    test::write_bytes(file, c.bytes);
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0) << c.name;
    EXPECT_EQ(loadable_module_file(fd), c.loadable) << c.name;
    ::close(fd);
  }
}

}  // namespace
}  // namespace korvelix
