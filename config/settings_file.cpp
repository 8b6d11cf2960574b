// Reading the settings file: line splitting, the exact entry table, and loading the file
// whole with an error text the window can show.
#include "settings_file.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "small_file.h"

namespace korvelix {

namespace {

// One accepted line, cut after its first "=" just as parse_settings_line cuts it: the key keeps
// the "=", so "LEVEL=2" is stored as "LEVEL=" and "2".
struct Entry {
  std::string_view key;
  std::string_view value;
  SettingAction action;
};

// The order matches the SettingAction enumerators so settings_line_for can index it.
constexpr Entry entries[] = {
    {"LANGUAGE=", "ENGLISH", SettingAction::english},
    {"LANGUAGE=", "FRENCH", SettingAction::french},
    {"LEVEL=", "1", SettingAction::level1},
    {"LEVEL=", "2", SettingAction::level2},
    {"LEVEL=", "3", SettingAction::level3},
    {"UNIQUE=", "1", SettingAction::single_solution_on},
    {"UNIQUE=", "0", SettingAction::single_solution_off},
};

// Indexed by the number of the enumerator, so the order here must follow SettingAction: level2 is
// number 3 and finds "LEVEL=2". A new action needs its line here and a row in entries, or what is
// written would not be read back.
constexpr std::string_view entry_lines[] = {
    "LANGUAGE=ENGLISH", "LANGUAGE=FRENCH", "LEVEL=1", "LEVEL=2", "LEVEL=3", "UNIQUE=1", "UNIQUE=0",
};

}  // namespace

// The index is not checked, so `action` must be a named enumerator. The view points at a string
// literal and stays valid for the whole run.
std::string_view settings_line_for(SettingAction action) {
  return entry_lines[static_cast<int>(action)];
}

// `start` marks where the current line begins and `i` runs ahead to its break. "A\r\n\r\nB" gives
// "A", an empty line and "B".
std::vector<std::string> split_settings_lines(std::string_view bytes) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < bytes.size()) {
    const char c = bytes[i];
    if (c != '\r' && c != '\n') {
      ++i;
      continue;
    }
    lines.emplace_back(bytes.substr(start, i - start));
    // CR LF is one break; a CR followed by anything else, or a lone LF, is one too.
    i += (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ? 2 : 1;
    start = i;
  }
  // Keeps a last line that has no break. After a closing break `start` equals the size, so nothing
  // is added.
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

std::optional<SettingAction> parse_settings_line(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  const std::string_view key = line.substr(0, equals + 1);
  // Only the first "=" divides the line: "LEVEL=2=" has the value "2=" and matches no entry.
  const std::string_view value = line.substr(equals + 1);
  for (const Entry& entry : entries) {
    if (key == entry.key && value == entry.value) return entry.action;
  }
  return std::nullopt;
}

std::vector<SettingAction> parse_settings(std::string_view bytes) {
  // Only the very start: a mark before a later line is one more byte of that line.
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  // Left in place, the mark would join the first line and keep it from matching. Only this
  // function's own view shrinks; the caller's bytes keep the mark.
  if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
  std::vector<SettingAction> actions;
  for (const std::string& line : split_settings_lines(bytes)) {
    if (const auto action = parse_settings_line(line)) actions.push_back(*action);
  }
  return actions;
}

// Later actions overwrite earlier ones of the same kind: level1, french, level3 give level 3,
// english false and no single_solution.
SettingsChoice settings_choice(const std::vector<SettingAction>& actions) {
  SettingsChoice choice;
  for (const SettingAction action : actions) {
    switch (action) {
      case SettingAction::english:
      case SettingAction::french:
        // False means French was asked for; an empty field means that no language line acted.
        choice.english = action == SettingAction::english;
        break;
      case SettingAction::level1:
        choice.level = 1;
        break;
      case SettingAction::level2:
        choice.level = 2;
        break;
      case SettingAction::level3:
        choice.level = 3;
        break;
      case SettingAction::single_solution_on:
      case SettingAction::single_solution_off:
        choice.single_solution = action == SettingAction::single_solution_on;
        break;
    }
  }
  return choice;
}

std::vector<std::string> settings_lines(bool english, int level, bool single_solution) {
  // Must come before the cast below, where level 4 would land on single_solution_on. save_settings
  // catches this exception and returns temp_not_written.
  if (level < 1 || level > 3) {
    throw std::invalid_argument("settings level must be 1, 2 or 3, not " + std::to_string(level));
  }
  const SettingAction language = english ? SettingAction::english : SettingAction::french;
  // Relies on the three level enumerators being consecutive: level 3 gives 2 + 3 - 1 = 4, which is
  // level3.
  const auto level_action =
      static_cast<SettingAction>(static_cast<int>(SettingAction::level1) + level - 1);
  std::vector<std::string> lines = {std::string(settings_section_line),
                                    std::string(settings_line_for(language)),
                                    std::string(settings_line_for(level_action))};
  // Off writes nothing, so the file stays the three lines it has always been.
  if (single_solution) {
    lines.emplace_back(settings_line_for(SettingAction::single_solution_on));
  }
  return lines;
}

std::string settings_bytes(bool english, int level, bool single_solution) {
  std::string bytes;
  for (const std::string& line : settings_lines(english, level, single_solution)) {
    bytes += line;
    bytes += "\r\n";
  }
  return bytes;
}

SettingsReadResult read_settings_file(const std::filesystem::path& file) {
  SettingsReadResult result;
  SmallFileRead read = read_small_file(file, settings_file_cap);
  if (read.error) {
    result.error = std::move(read.error);
    result.problem = std::move(read.problem);
    return result;
  }
  // Parse before the move on the next line, which takes the contents out of read.bytes.
  result.actions = parse_settings(read.bytes);
  result.bytes = std::move(read.bytes);
  return result;
}

}  // namespace korvelix
