// Reading the settings file: line splitting, the exact entry table, and loading the file
// whole with an error text the window can show.
#include "settings_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <utility>

namespace korvelix {

namespace {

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

constexpr std::string_view entry_lines[] = {
    "LANGUAGE=ENGLISH", "LANGUAGE=FRENCH", "LEVEL=1", "LEVEL=2", "LEVEL=3", "UNIQUE=1", "UNIQUE=0",
};

std::string open_error(const std::filesystem::path& file, int error) {
  return "Cannot open file \"" + file.string() + "\". " + std::strerror(error);
}

std::string read_error(const std::filesystem::path& file, const std::string& reason) {
  return "Cannot read file \"" + file.string() + "\". " + reason;
}

// Closes the descriptor whichever way the read ends.
class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }

 private:
  int fd_;
};

// Reads at most `cap` + 1 bytes, so that a file over the cap shows itself whatever its
// size says; an error number, or 0.
int read_capped(int fd, std::size_t cap, std::string& bytes) {
  char buffer[4096];
  while (bytes.size() <= cap) {
    const std::size_t wanted = std::min(sizeof buffer, cap + 1 - bytes.size());
    const ssize_t got = ::read(fd, buffer, wanted);
    if (got > 0) {
      bytes.append(buffer, static_cast<std::size_t>(got));
    } else if (got == 0) {
      return 0;
    } else if (errno != EINTR) {
      return errno;
    }
  }
  return 0;
}

}  // namespace

std::string_view settings_line_for(SettingAction action) {
  return entry_lines[static_cast<int>(action)];
}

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
  if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
  return lines;
}

std::optional<SettingAction> parse_settings_line(std::string_view line) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  const std::string_view key = line.substr(0, equals + 1);
  const std::string_view value = line.substr(equals + 1);
  for (const Entry& entry : entries) {
    if (key == entry.key && value == entry.value) return entry.action;
  }
  return std::nullopt;
}

std::vector<SettingAction> parse_settings(std::string_view bytes) {
  // Only the very start: a mark before a later line is one more byte of that line.
  constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
  if (bytes.starts_with(byte_order_mark)) bytes.remove_prefix(byte_order_mark.size());
  std::vector<SettingAction> actions;
  for (const std::string& line : split_settings_lines(bytes)) {
    if (const auto action = parse_settings_line(line)) actions.push_back(*action);
  }
  return actions;
}

std::vector<std::string> settings_lines(bool english, int level, bool single_solution) {
  if (level < 1 || level > 3) {
    throw std::invalid_argument("settings level must be 1, 2 or 3, not " + std::to_string(level));
  }
  const SettingAction language = english ? SettingAction::english : SettingAction::french;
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
  // O_NONBLOCK: opening a named pipe must not wait for a writer. It changes nothing for
  // a regular file, the only kind that is read.
  const FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (fd.get() < 0) {
    result.error = open_error(file, errno);
    return result;
  }
  // The checks look at what was opened, not at the name, which may change meanwhile.
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) {
    result.error = read_error(file, std::strerror(errno));
    return result;
  }
  if (!S_ISREG(info.st_mode)) {
    result.error = read_error(file, "Not a regular file");
    return result;
  }
  const std::string too_large = "Larger than " + std::to_string(settings_file_cap) + " bytes";
  if (info.st_size > static_cast<off_t>(settings_file_cap)) {
    result.error = read_error(file, too_large);
    return result;
  }
  std::string bytes;
  if (const int error = read_capped(fd.get(), settings_file_cap, bytes); error != 0) {
    result.error = read_error(file, std::strerror(error));
    return result;
  }
  // The file grew after fstat.
  if (bytes.size() > settings_file_cap) {
    result.error = read_error(file, too_large);
    return result;
  }
  result.actions = parse_settings(bytes);
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace korvelix
