// The settings file "korvelix.ini": its names, its text format and how it is read.
//
// The file remembers the language, the level and the single solution mode between runs.
// It holds one entry per line; the program writes three lines, each ended by CR LF, and a
// fourth only while the single solution mode is on:
//
//   [KORVELIX]
//   LANGUAGE=FRENCH | LANGUAGE=ENGLISH
//   LEVEL=1 | LEVEL=2 | LEVEL=3
//   UNIQUE=1
//
// Reading accepts more than that: a UTF-8 byte-order mark at the very start of the file
// (as some editors write) is skipped, lines may end with CR LF, a lone CR or a lone LF, the
// section line is neither needed nor checked, and any line that is not one of the seven
// entries (the above and "UNIQUE=0"), byte for byte, is skipped. Reading never sets
// anything itself: it yields one SettingAction per accepted line, in file order, and the
// window turns each into the click of its menu item (MenuEnglish, MenuFrancais,
// MenuFacile, MenuDifficile, MenuExpert), so the language and level handlers do the work;
// the mode's entries only set or clear the check of MenuSolutionUnique, since the first
// game is built later anyway. Repeated entries yield repeated actions; the last one wins:
// the window applies what they come to (settings_choice) once, not each in turn.
//
// Use at window creation, only when the file existed at start-up (see
// settings_location.h for where the file lives and for that flag):
//
//   SettingsReadResult read = read_settings_file(location.settings_file());
//   if (read.problem) show an error box titled "Korvelix" that words *read.problem in the
//     window's language, once the window is on screen, and go on;
//   else click the items that settings_choice(read.actions) names.
//
// Writing is in settings_save.h.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "file_problem.h"

namespace korvelix {

inline constexpr std::string_view settings_file_name = "korvelix.ini";
// Each save writes this file first and then renames it to settings_file_name.
inline constexpr std::string_view settings_temp_name = "korvelix.~in";
inline constexpr std::string_view settings_section_line = "[KORVELIX]";

// What an accepted line asks for: the click of one menu item.
enum class SettingAction {
  english,  // "LANGUAGE=ENGLISH": MenuEnglish
  french,   // "LANGUAGE=FRENCH": MenuFrancais
  level1,   // "LEVEL=1": MenuFacile
  level2,   // "LEVEL=2": MenuDifficile
  level3,   // "LEVEL=3": MenuExpert
  // "UNIQUE=1" and "UNIQUE=0": MenuSolutionUnique checked or unchecked, with no click.
  single_solution_on,
  single_solution_off,
};

// The line that asks for `action`, as the program writes it.
std::string_view settings_line_for(SettingAction action);

// Splits file contents into lines at CR LF, a lone CR or a lone LF. A break at the very
// end adds no empty line; empty contents give no line. Other bytes, NUL included, stay
// in their line as they are.
std::vector<std::string> split_settings_lines(std::string_view bytes);

// The action of one line (without its line break), or nothing. The line is used only
// when it holds an "=" after its first character; the key is the text up to and
// including the first "=", the value the rest. Keys and values are compared exactly:
// case matters and no blank is trimmed.
std::optional<SettingAction> parse_settings_line(std::string_view line);

// The actions of whole file contents, in file order. A UTF-8 byte-order mark (EF BB BF) at
// the very start is skipped; anywhere else it stays part of its line.
std::vector<SettingAction> parse_settings(std::string_view bytes);

// What a file's actions come to once all are applied in file order: for each kind
// (language, level, single solution mode) the last line of that kind; nothing where no
// line of the kind acted. The window applies this once, so however many lines a file
// repeats, reading it starts at most one game.
struct SettingsChoice {
  std::optional<bool> english;
  std::optional<int> level;  // 1, 2 or 3
  std::optional<bool> single_solution;
};
SettingsChoice settings_choice(const std::vector<SettingAction>& actions);

// The lines the program writes for this language and level (1, 2 or 3; any other level
// throws std::invalid_argument): three, and "UNIQUE=1" after them when single_solution.
std::vector<std::string> settings_lines(bool english, int level, bool single_solution = false);

// settings_lines joined with CR LF after every line: the exact bytes of the file.
std::string settings_bytes(bool english, int level, bool single_solution = false);

// The most a settings file may hold. The program writes about forty bytes; anything larger
// is not a settings file, and reading it whole would only cost time and memory.
inline constexpr std::size_t settings_file_cap = 64 * 1024;

struct SettingsReadResult {
  // The file's contents, exactly as read; empty when there is an error. The actions were
  // parsed from these bytes, so a window that shows them shows what acted.
  std::string bytes;
  // The actions in file order; empty when there is an error.
  std::vector<SettingAction> actions;
  // Set when the file could not be opened or read, e.g.
  //   Cannot open file "/opt/korvelix/korvelix.ini". Permission denied
  //   Cannot read file "/opt/korvelix/korvelix.ini". Not a regular file
  //   Cannot read file "/opt/korvelix/korvelix.ini". Larger than 65536 bytes
  // The window words `problem` in an error box titled "Korvelix" and start-up goes on. The
  // file itself is left as it is.
  std::optional<std::string> error;
  // The same, as data the window words in its language; set exactly when `error` is.
  std::optional<FileProblem> problem;
};

// Reads the file at `file` once and parses it. A missing file is an error too, so ask only
// when the file existed at start-up. Only a regular file of at most settings_file_cap
// bytes is read; a named pipe, a device, a folder or a larger file is an error, found
// without waiting and without reading more than the cap. A link is followed: the save
// never writes through it (it renames a new file over the link), so a settings file
// kept as a link to a regular file is read as before.
SettingsReadResult read_settings_file(const std::filesystem::path& file);

}  // namespace korvelix
