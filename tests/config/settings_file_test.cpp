// Tests of reading the settings file: line splitting, the exact entry table, whole files,
// a file that exists but cannot be read, and files that are no small regular file.
#include "settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "temp_folder.h"

namespace korvelix {
namespace {

using Lines = std::vector<std::string>;
using Actions = std::vector<SettingAction>;

TEST(SplitSettingsLines, EveryLineBreakAndNoEmptyLastLine) {
  struct Case {
    std::string bytes;
    Lines lines;
  } cases[] = {
      {"", {}},
      {"\r\n", {""}},
      {"A\r\nB\r\n", {"A", "B"}},
      {"A\rB\r", {"A", "B"}},
      {"A\nB\n", {"A", "B"}},
      {"A\r\nB", {"A", "B"}},
      // A CR LF pair is one break; LF CR is two, and so is CR CR LF.
      {"A\n\rB", {"A", "", "B"}},
      {"A\r\r\nB", {"A", "", "B"}},
      {"A\r\n\r\nB\r\n", {"A", "", "B"}},
      {"\n\nA", {"", "", "A"}},
      {"A\rB\nC\r\nD", {"A", "B", "C", "D"}},
      {std::string("A\0B\r\n", 5), {std::string("A\0B", 3)}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(split_settings_lines(c.bytes), c.lines) << testing::PrintToString(c.bytes);
  }
}

TEST(ParseSettingsLine, OnlyExactEntriesAct) {
  struct Case {
    std::string line;
    std::optional<SettingAction> action;
  } cases[] = {
      {"LANGUAGE=ENGLISH", SettingAction::english},
      {"LANGUAGE=FRENCH", SettingAction::french},
      {"LEVEL=1", SettingAction::level1},
      {"LEVEL=2", SettingAction::level2},
      {"LEVEL=3", SettingAction::level3},
      {"UNIQUE=1", SettingAction::single_solution_on},
      {"UNIQUE=0", SettingAction::single_solution_off},
      {"unique=1", std::nullopt},
      {"Unique=1", std::nullopt},
      {"UNIQUE =1", std::nullopt},
      {"UNIQUE= 1", std::nullopt},
      {"UNIQUE=1 ", std::nullopt},
      {" UNIQUE=1", std::nullopt},
      {"UNIQUE==1", std::nullopt},
      {"UNIQUE=01", std::nullopt},
      {"UNIQUE=2", std::nullopt},
      {"UNIQUE=", std::nullopt},
      {"UNIQUE=TRUE", std::nullopt},
      {"LEVEL=UNIQUE", std::nullopt},
      {"language=english", std::nullopt},
      {"LANGUAGE=english", std::nullopt},
      {"Language=ENGLISH", std::nullopt},
      {"LANGUAGE =ENGLISH", std::nullopt},
      {"LANGUAGE= ENGLISH", std::nullopt},
      {"LANGUAGE = ENGLISH", std::nullopt},
      {"LANGUAGE=ENGLISH ", std::nullopt},
      {" LANGUAGE=ENGLISH", std::nullopt},
      {"LANGUAGE=ENGLISH\t", std::nullopt},
      {"LANGUAGE==ENGLISH", std::nullopt},
      {"LEVEL==3", std::nullopt},
      {"LEVEL=3=", std::nullopt},
      {"=LEVEL=3", std::nullopt},
      {"=", std::nullopt},
      {"LEVEL3", std::nullopt},
      {"LEVEL=", std::nullopt},
      {"LEVEL=0", std::nullopt},
      {"LEVEL=4", std::nullopt},
      {"LEVEL=03", std::nullopt},
      {"LANGUAGE=GERMAN", std::nullopt},
      {"LEVEL=ENGLISH", std::nullopt},
      {"LANGUAGE=1", std::nullopt},
      {"[KORVELIX]", std::nullopt},
      {"", std::nullopt},
      {std::string("LEVEL=3\0", 8), std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_settings_line(c.line), c.action) << testing::PrintToString(c.line);
  }
}

TEST(ParseSettings, WholeFilesActLineByLineInFileOrder) {
  using A = SettingAction;
  struct Case {
    const char* name;
    std::string bytes;
    Actions actions;
  } cases[] = {
      {"as written", "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=3\r\n", {A::english, A::level3}},
      {"no section", "LANGUAGE=ENGLISH\r\nLEVEL=3\r\n", {A::english, A::level3}},
      {"other section", "[OTHER]\r\nLANGUAGE=ENGLISH\r\nLEVEL=3\r\n", {A::english, A::level3}},
      {"CR only", "[KORVELIX]\rLANGUAGE=FRENCH\rLEVEL=2\r", {A::french, A::level2}},
      {"LF only", "[KORVELIX]\nLANGUAGE=FRENCH\nLEVEL=2\n", {A::french, A::level2}},
      {"no final break", "[KORVELIX]\r\nLEVEL=2", {A::level2}},
      {"repeated level", "LEVEL=2\r\nLEVEL=3\r\n", {A::level2, A::level3}},
      {"level before language", "LEVEL=3\nLANGUAGE=ENGLISH\n", {A::level3, A::english}},
      {"bad lines between",
       "[KORVELIX]\r\nlanguage=english\r\nLANGUAGE = ENGLISH\r\nLANGUAGE=ENGLISH \r\n"
       "=LEVEL=3\r\nLEVEL3\r\nLEVEL==3\r\nLEVEL=1\r\n",
       {A::level1}},
      {"empty", "", {}},
      {"mode on",
       "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=3\r\nUNIQUE=1\r\n",
       {A::english, A::level3, A::single_solution_on}},
      {"mode first, then off",
       "UNIQUE=1\nLEVEL=2\nUNIQUE=0\n",
       {A::single_solution_on, A::level2, A::single_solution_off}},
      // An editor's UTF-8 byte-order mark before the first line is no part of it; anywhere
      // else, or cut short, or twice, it is part of its line, which then does not act.
      {"mark, first line acts",
       "\xEF\xBB\xBFLANGUAGE=ENGLISH\r\nLEVEL=3\r\n",
       {A::english, A::level3}},
      {"mark before the section", "\xEF\xBB\xBF[KORVELIX]\nLEVEL=2\n", {A::level2}},
      {"mark alone", "\xEF\xBB\xBF", {}},
      {"mark, then a break", "\xEF\xBB\xBF\r\nLEVEL=2\r\n", {A::level2}},
      {"mark twice", "\xEF\xBB\xBF\xEF\xBB\xBFLANGUAGE=ENGLISH\nLEVEL=3\n", {A::level3}},
      {"mark cut short", "\xEF\xBBLANGUAGE=ENGLISH\nLEVEL=3\n", {A::level3}},
      {"mark on the second line", "LEVEL=2\n\xEF\xBB\xBFLANGUAGE=ENGLISH\n", {A::level2}},
      {"UTF-16 mark", "\xFF\xFELANGUAGE=ENGLISH\nLEVEL=3\n", {A::level3}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(parse_settings(c.bytes), c.actions) << c.name;
  }
}

// Each kind of line on its own: the last of its kind wins, whatever lines of other kinds
// come after it, and a kind with no line is left as it was.
TEST(SettingsChoice, TheLastLineOfEachKindWins) {
  using A = SettingAction;
  struct Case {
    const char* name;
    Actions actions;
    std::optional<bool> english;
    std::optional<int> level;
    std::optional<bool> single_solution;
  } cases[] = {
      {"nothing", {}, {}, {}, {}},
      {"as written", {A::french, A::level2, A::single_solution_on}, false, 2, true},
      {"levels alternating", {A::level1, A::level2, A::level1, A::level3, A::level2}, {}, 2, {}},
      {"languages back and forth", {A::english, A::french, A::level1, A::english}, true, 1, {}},
      {"mode on then off around a level",
       {A::single_solution_on, A::level3, A::single_solution_off},
       {},
       3,
       false},
      {"mode off then on", {A::single_solution_off, A::single_solution_on}, {}, {}, true},
      {"language only", {A::french}, false, {}, {}},
  };
  for (const Case& c : cases) {
    const SettingsChoice choice = settings_choice(c.actions);
    EXPECT_EQ(choice.english, c.english) << c.name;
    EXPECT_EQ(choice.level, c.level) << c.name;
    EXPECT_EQ(choice.single_solution, c.single_solution) << c.name;
  }
}

TEST(SettingsLines, TheThreeLinesForEachLanguageAndLevel) {
  EXPECT_EQ(settings_lines(false, 1), (Lines{"[KORVELIX]", "LANGUAGE=FRENCH", "LEVEL=1"}));
  EXPECT_EQ(settings_lines(true, 2), (Lines{"[KORVELIX]", "LANGUAGE=ENGLISH", "LEVEL=2"}));
  EXPECT_EQ(settings_bytes(true, 3), "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=3\r\n");
  EXPECT_EQ(settings_bytes(false, 2), "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=2\r\n");
  EXPECT_THROW(settings_lines(false, 0), std::invalid_argument);
  EXPECT_THROW(settings_lines(true, 4), std::invalid_argument);
  EXPECT_THROW(settings_lines(true, 4, true), std::invalid_argument);
}

TEST(SettingsLines, TheSingleSolutionLineComesFourthOnlyWhenTheModeIsOn) {
  EXPECT_EQ(settings_lines(true, 1, true),
            (Lines{"[KORVELIX]", "LANGUAGE=ENGLISH", "LEVEL=1", "UNIQUE=1"}));
  EXPECT_EQ(settings_bytes(false, 3, true),
            "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=3\r\nUNIQUE=1\r\n");
  // Off, the file is the three lines it has always been, byte for byte.
  EXPECT_EQ(settings_bytes(false, 3, false), "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=3\r\n");
  EXPECT_EQ(settings_bytes(true, 2, false), settings_bytes(true, 2));
}

TEST(SettingsLines, WhatIsWrittenReadsBackAsTheSameChoice) {
  for (const bool english : {false, true}) {
    for (int level = 1; level <= 3; ++level) {
      for (const bool single_solution : {false, true}) {
        Actions expected{
            english ? SettingAction::english : SettingAction::french,
            static_cast<SettingAction>(static_cast<int>(SettingAction::level1) + level - 1)};
        if (single_solution) expected.push_back(SettingAction::single_solution_on);
        EXPECT_EQ(parse_settings(settings_bytes(english, level, single_solution)), expected)
            << english << " " << level << " " << single_solution;
      }
    }
  }
}

TEST(ReadSettingsFile, ReadsTheActionsOfAFileAndTheBytesTheyCameFrom) {
  test::TempFolder folder;
  const auto file = folder.path() / "korvelix.ini";
  test::write_bytes(file, "LANGUAGE=ENGLISH\rLEVEL=2\rLEVEL=3\r");
  const SettingsReadResult read = read_settings_file(file);
  EXPECT_FALSE(read.error.has_value());
  EXPECT_EQ(read.actions,
            (Actions{SettingAction::english, SettingAction::level2, SettingAction::level3}));
  EXPECT_EQ(read.bytes, "LANGUAGE=ENGLISH\rLEVEL=2\rLEVEL=3\r");
}

// Filler lines that act on nothing, then one that does, so a file that is read although
// it should not be shows it in its actions.
std::string settings_of_size(std::size_t size) {
  const std::string last = "\nLEVEL=3\n";
  return std::string(size - last.size(), '#') + last;
}

// What may stand at the settings file's name besides a small regular file. Each is
// refused without waiting and without reading it whole, and is left where it was.
TEST(ReadSettingsFile, OnlyASmallRegularFileIsRead) {
  namespace fs = std::filesystem;
  struct Case {
    const char* name;
    std::function<void(const fs::path& file)> make;
    const char* reason;  // nullptr: read as a settings file
  } cases[] = {
      {"named pipe without a writer",
       [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
       "Not a regular file"},
      {"link to /dev/zero", [](const fs::path& file) { fs::create_symlink("/dev/zero", file); },
       "Not a regular file"},
      {"link to /dev/null", [](const fs::path& file) { fs::create_symlink("/dev/null", file); },
       "Not a regular file"},
      {"one byte over the cap",
       [](const fs::path& file) {
         test::write_bytes(file, settings_of_size(settings_file_cap + 1));
       },
       "Larger than 65536 bytes"},
      {"10 MB file",
       [](const fs::path& file) { test::write_bytes(file, settings_of_size(10'000'000)); },
       "Larger than 65536 bytes"},
      {"exactly the cap",
       [](const fs::path& file) { test::write_bytes(file, settings_of_size(settings_file_cap)); },
       nullptr},
      // The save replaces a link by a file of its own and never writes through it, so a
      // settings file kept as a link to a regular file is read.
      {"link to a regular file",
       [](const fs::path& file) {
         test::write_bytes(file.parent_path() / "elsewhere.ini", "LEVEL=3\r\n");
         fs::create_symlink("elsewhere.ini", file);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    test::TempFolder folder;
    const fs::path file = folder.path() / "korvelix.ini";
    c.make(file);
    // A read that waits ends the whole test program instead of hanging it.
    ::alarm(20);
    const SettingsReadResult read = read_settings_file(file);
    ::alarm(0);
    if (c.reason == nullptr) {
      EXPECT_FALSE(read.error.has_value()) << *read.error;
      EXPECT_EQ(read.actions, Actions{SettingAction::level3});
    } else {
      ASSERT_TRUE(read.error.has_value());
      EXPECT_EQ(*read.error,
                "Cannot read file \"" + file.string() + "\". " + std::string(c.reason));
      // The same as data for the window to word.
      ASSERT_TRUE(read.problem.has_value());
      EXPECT_EQ(read.problem->fault, std::string(c.reason) == "Not a regular file"
                                         ? FileFault::not_regular
                                         : FileFault::too_large);
      EXPECT_EQ(read.problem->file, file.string());
      EXPECT_EQ(read.problem->cap, settings_file_cap);
      EXPECT_TRUE(read.actions.empty());
      EXPECT_TRUE(read.bytes.empty());
    }
    EXPECT_TRUE(fs::exists(fs::symlink_status(file)));
  }
}

TEST(ReadSettingsFile, AFileThatCannotBeReadGivesAnErrorText) {
  test::TempFolder folder;
  // A folder in the file's place cannot be read, even by root.
  const auto file = folder.path() / "korvelix.ini";
  std::filesystem::create_directory(file);
  const SettingsReadResult read = read_settings_file(file);
  ASSERT_TRUE(read.error.has_value());
  EXPECT_NE(read.error->find(file.string()), std::string::npos) << *read.error;
  EXPECT_TRUE(read.actions.empty());

  const SettingsReadResult missing = read_settings_file(folder.path() / "none.ini");
  ASSERT_TRUE(missing.error.has_value());
  EXPECT_EQ(missing.error->rfind("Cannot open file", 0), 0u) << *missing.error;
  ASSERT_TRUE(read.problem.has_value() && missing.problem.has_value());
  EXPECT_EQ(read.problem->fault, FileFault::not_regular);
  EXPECT_EQ(missing.problem->fault, FileFault::cannot_open);
  EXPECT_EQ(missing.problem->system_error, ENOENT);
}

TEST(ReadSettingsFile, AFileWithoutReadPermissionGivesAnErrorText) {
  test::TempFolder folder;
  const auto file = folder.path() / "korvelix.ini";
  test::write_bytes(file, "LEVEL=3\r\n");
  ::chmod(file.c_str(), 0);
  test::run_without_root(folder.path(), [&] {
    const SettingsReadResult read = read_settings_file(file);
    ASSERT_TRUE(read.error.has_value());
    EXPECT_NE(read.error->find("Permission denied"), std::string::npos) << *read.error;
    ASSERT_TRUE(read.problem.has_value());
    EXPECT_EQ(read.problem->fault, FileFault::cannot_open);
    EXPECT_EQ(read.problem->system_error, EACCES);
    EXPECT_TRUE(read.actions.empty());
  });
}

}  // namespace
}  // namespace korvelix
