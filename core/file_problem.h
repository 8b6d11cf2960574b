// Why one of the program's own files (the settings file, the play record) was not read or
// not used, as data: the kind of fault and its few facts. The window words it in its
// language (ui/file_problem_texts.h); nothing here is a sentence.
#pragma once

#include <cstddef>
#include <string>

namespace korvelix {

enum class FileFault {
  // The file could not be opened; `system_error` says why.
  cannot_open,
  // It was opened but could not be read; `system_error` says why.
  cannot_read,
  // A named pipe, a device or a folder stands at its name.
  not_regular,
  // It holds more than `cap` bytes.
  too_large,
  // Its last line is not END: it was cut short, or never was one of ours.
  cut_short,
  // Line `line` is not the line `key` that comes there.
  line_missing,
  // Line `line`, the line `key`, holds a value the program does not write.
  line_malformed,
  // The figures of level `level` (up to line `line`) contradict each other.
  figures_disagree,
  // The game kept at the last close is not one New could have made, or its lines are
  // broken; the rest of the file is used.
  kept_game_broken,
};

struct FileProblem {
  FileFault fault = FileFault::cannot_open;
  // The file's path, as the system's bytes; filled in by the layer that knows it.
  std::string file{};
  // The system's error number (errno) for cannot_open and cannot_read.
  int system_error = 0;
  std::size_t cap = 0;
  std::size_t line = 0;
  std::string key{};
  int level = 0;
  // Where a refused file was moved aside, when it was.
  std::string kept_as{};
  bool operator==(const FileProblem&) const = default;
};

}  // namespace korvelix
