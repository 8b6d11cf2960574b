// Tests of where the settings live: beside the executable when that folder can be
// written, else in the user's configuration folder, for reading and writing alike.
#include "settings_location.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <map>
#include <string>

#include "settings_file.h"
#include "settings_save.h"
#include "temp_folder.h"

namespace korvelix {
namespace {

namespace fs = std::filesystem;

EnvironmentLookup environment_of(std::map<std::string, std::string> variables) {
  return [variables = std::move(variables)](std::string_view name) -> std::optional<std::string> {
    const auto it = variables.find(std::string(name));
    if (it == variables.end()) return std::nullopt;
    return it->second;
  };
}

const FolderWritable writable = [](const fs::path&) { return true; };
const FolderWritable read_only = [](const fs::path&) { return false; };

TEST(SettingsFolder, TheExecutablesFolderWhenItCanBeWritten) {
  const auto environment = environment_of({{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}});
  EXPECT_EQ(settings_folder("/opt/korvelix", environment, writable), fs::path("/opt/korvelix"));
}

TEST(SettingsFolder, TheUsersConfigurationFolderOtherwise) {
  struct Case {
    std::map<std::string, std::string> variables;
    fs::path folder;
  } cases[] = {
      {{{"XDG_CONFIG_HOME", "/xdg"}, {"HOME", "/home/u"}}, "/xdg/korvelix"},
      {{{"HOME", "/home/u"}}, "/home/u/.config/korvelix"},
      {{{"XDG_CONFIG_HOME", ""}, {"HOME", "/home/u"}}, "/home/u/.config/korvelix"},
      {{{"XDG_CONFIG_HOME", "relative/cfg"}, {"HOME", "/home/u"}}, "/home/u/.config/korvelix"},
      // Nowhere else to go: stay, and let each save report that it cannot write.
      {{}, "/opt/korvelix"},
      {{{"HOME", ""}}, "/opt/korvelix"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(settings_folder("/opt/korvelix", environment_of(c.variables), read_only), c.folder)
        << testing::PrintToString(c.variables);
  }
}

TEST(FolderIsWritable, AnExistingFolderOfOursIsAndAMissingOneOrAFileIsNot) {
  test::TempFolder folder;
  EXPECT_TRUE(folder_is_writable(folder.path()));
  EXPECT_FALSE(folder_is_writable(folder.path() / "missing"));
  test::write_bytes(folder.path() / "plain", "x");
  EXPECT_FALSE(folder_is_writable(folder.path() / "plain"));
}

TEST(FolderIsWritable, AWriteProtectedFolderIsNot) {
  test::TempFolder folder;
  ::chmod(folder.path().c_str(), 0555);
  test::run_without_root(folder.path(), [&] { EXPECT_FALSE(folder_is_writable(folder.path())); });
}

// Anything at the name counts, so that the reading reports what is not a file; a link to
// nothing is no settings, as a missing file is.
TEST(SettingsFilePresent, AnyEntryNamedKorvelixIniCounts) {
  test::TempFolder folder;
  EXPECT_FALSE(settings_file_present(folder.path()));
  test::write_bytes(folder.path() / "korvelix.~in", "LEVEL=3\r\n");
  EXPECT_FALSE(settings_file_present(folder.path()));
  const fs::path ini = folder.path() / "korvelix.ini";
  fs::create_directory(ini);
  EXPECT_TRUE(settings_file_present(folder.path()));
  fs::remove(ini);
  fs::create_symlink(folder.path() / "nowhere", ini);
  EXPECT_FALSE(settings_file_present(folder.path()));
  fs::remove(ini);
  test::write_bytes(ini, "");
  EXPECT_TRUE(settings_file_present(folder.path()));
}

// An installed program: its folder holds a settings file it cannot replace; the user's
// folder is used to save and, on the next start, to read.
TEST(LocateSettings, AReadOnlyProgramFolderSavesAndReadsInTheUsersFolder) {
  test::TempFolder root;
  const fs::path program = root.path() / "program";
  const fs::path config_home = root.path() / "config";
  fs::create_directories(program);
  test::write_bytes(program / "korvelix.ini", settings_bytes(false, 1));
  const auto environment = environment_of({{"XDG_CONFIG_HOME", config_home.string()}});
  const FolderWritable program_read_only = [&](const fs::path& folder) {
    return folder != program;
  };

  const SettingsLocation first = locate_settings(program, environment, program_read_only);
  EXPECT_EQ(first.folder, config_home / "korvelix");
  EXPECT_FALSE(first.settings_file_exists);
  EXPECT_EQ(first.settings_file(), config_home / "korvelix" / "korvelix.ini");
  ASSERT_EQ(save_settings(first.folder, true, 3).outcome, SaveOutcome::saved);

  const SettingsLocation second = locate_settings(program, environment, program_read_only);
  ASSERT_TRUE(second.settings_file_exists);
  const SettingsReadResult read = read_settings_file(second.settings_file());
  EXPECT_EQ(read.actions, (std::vector{SettingAction::english, SettingAction::level3}));
  EXPECT_EQ(test::read_bytes(program / "korvelix.ini"), settings_bytes(false, 1));
}

// The same with the real check, where the mode bits bind.
TEST(LocateSettings, AWriteProtectedProgramFolderFallsBackForReal) {
  test::TempFolder root;
  const fs::path program = root.path() / "program";
  fs::create_directories(program);
  ::chmod(program.c_str(), 0555);
  const auto environment = environment_of({{"HOME", root.path().string()}});
  test::run_without_root(root.path(), [&] {
    const SettingsLocation location = locate_settings(program, environment);
    EXPECT_EQ(location.folder, root.path() / ".config" / "korvelix");
    EXPECT_EQ(save_settings(location.folder, false, 2).outcome, SaveOutcome::saved);
  });
}

TEST(LocateSettings, ABesideTheExecutableFileIsFoundWhenTheFolderIsWritable) {
  test::TempFolder program;
  test::write_bytes(program.path() / "korvelix.ini", settings_bytes(true, 2));
  const SettingsLocation location = locate_settings(program.path());
  EXPECT_EQ(location.folder, program.path());
  EXPECT_TRUE(location.settings_file_exists);
}

}  // namespace
}  // namespace korvelix
