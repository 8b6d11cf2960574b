// libFuzzer target for the settings reader: whatever bytes the file holds, reading must
// not crash, and it must act exactly on the lines that are one of the seven entries, in
// order, a byte-order mark at the very start aside. The bytes also go through a real file
// descriptor so the read loop is covered.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "settings_file.h"

namespace {

using korvelix::SettingAction;

void check(bool condition) {
  if (!condition) std::abort();
}

// A second way of splitting: make every break a LF, then cut at each LF.
std::vector<std::string> reference_lines(std::string_view bytes) {
  std::string normal;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (bytes[i] == '\r') {
      normal += '\n';
      if (i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
    } else {
      normal += bytes[i];
    }
  }
  std::vector<std::string> lines;
  std::string line;
  for (const char c : normal) {
    if (c == '\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  if (!line.empty()) lines.push_back(line);
  return lines;
}

// The whole-line view of the entry table: splitting at the first "=" and comparing key
// and value exactly accepts these seven lines and nothing else.
std::vector<SettingAction> reference_actions(const std::vector<std::string>& lines) {
  std::vector<SettingAction> actions;
  for (const std::string& line : lines) {
    if (line == "LANGUAGE=ENGLISH") actions.push_back(SettingAction::english);
    if (line == "LANGUAGE=FRENCH") actions.push_back(SettingAction::french);
    if (line == "LEVEL=1") actions.push_back(SettingAction::level1);
    if (line == "LEVEL=2") actions.push_back(SettingAction::level2);
    if (line == "LEVEL=3") actions.push_back(SettingAction::level3);
    if (line == "UNIQUE=1") actions.push_back(SettingAction::single_solution_on);
    if (line == "UNIQUE=0") actions.push_back(SettingAction::single_solution_off);
  }
  return actions;
}

korvelix::SettingsReadResult read_through_file(std::string_view bytes) {
  const int fd = ::memfd_create("korvelix.ini", MFD_CLOEXEC);
  check(fd >= 0);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
    check(wrote > 0);
    done += static_cast<std::size_t>(wrote);
  }
  const auto read = korvelix::read_settings_file("/proc/self/fd/" + std::to_string(fd));
  ::close(fd);
  return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);

  const std::vector<std::string> lines = korvelix::split_settings_lines(bytes);
  check(lines == reference_lines(bytes));
  for (const std::string& line : lines) {
    check(line.find_first_of("\r\n") == std::string::npos);
  }

  // A UTF-8 byte-order mark at the very start belongs to no line; anywhere else it does.
  std::vector<std::string> entry_lines = lines;
  if (!entry_lines.empty() && entry_lines.front().starts_with("\xEF\xBB\xBF")) {
    entry_lines.front().erase(0, 3);
  }
  const std::vector<SettingAction> actions = korvelix::parse_settings(bytes);
  check(actions == reference_actions(entry_lines));
  // The file holds what was fuzzed; one over the reader's cap is refused whole.
  const korvelix::SettingsReadResult read = read_through_file(bytes);
  if (bytes.size() > korvelix::settings_file_cap) {
    check(read.error.has_value() && read.actions.empty() && read.bytes.empty());
  } else {
    check(!read.error.has_value() && read.bytes == bytes && read.actions == actions);
  }
  return 0;
}
