// The two ways the program's own small files are kept on disk: the settings file and the
// play record. A read takes a regular file of bounded size whole, or says why not; a save
// writes a temporary file beside the file, flushes it, makes it read-only and renames it
// over the file, so a crash or a power cut at any moment leaves the old file or the new
// one, whole, never none and never a partial one.
//
// Two copies of the program that save into one folder at the same moment take turns: each
// save holds an exclusive flock on the folder from the removal of a stale temporary file to
// the rename, so neither removes or renames the other's temporary file. A copy that waits
// longer than a few seconds for the lock gives up with temp_not_written. A file both copies
// add to is saved with update_small_file, which also reads the file under that lock, so the
// new bytes are made from what the file holds at that moment, never from what a copy read
// at its start.
//
// The current directory is neither used nor changed.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "file_problem.h"

namespace korvelix {

enum class SaveOutcome {
  // The file holds the new bytes, read-only; no temporary file is left.
  saved,
  // The folder could not be created, a stale temporary file could not be removed, or the
  // new one could not be created, written, made read-only or flushed (a write-protected
  // folder, a full disk), or another process held the folder's lock for seconds. The
  // file is untouched and no temporary file is left behind where it could be removed.
  // For the settings, the window shows "korvelix error".
  temp_not_written,
  // The temporary file was complete but could not take the file's name (for example a
  // folder of that name is in the way). The file is untouched and the temporary file is
  // removed. For the settings, nothing is shown for this, as before.
  rename_failed,
  // update_small_file only: the file there could not be read, or what it holds was not
  // taken, so it was left exactly as it was and nothing was written.
  left_unread,
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::saved;
  // What failed: the step, the path and the system's reason, e.g.
  //   cannot remove /home/ann/.config/korvelix/korvelix.~in: Is a directory
  // Shown under "korvelix error" for the settings; empty when saved.
  std::string detail;
};

struct SmallFileRead {
  // The file's contents, exactly as read; empty when there is an error.
  std::string bytes;
  // Set when the file could not be opened or read, e.g.
  //   Cannot open file "/opt/korvelix/korvelix.ini". Permission denied
  //   Cannot read file "/opt/korvelix/korvelix.ini". Not a regular file
  //   Cannot read file "/opt/korvelix/korvelix.ini". Larger than 65536 bytes
  std::optional<std::string> error;
  // The same, as data for the window to word: set exactly when `error` is.
  std::optional<FileProblem> problem;
  // The error is that there is no file of that name at all.
  bool missing = false;
};

// Reads `file` once. A missing file is an error. Only a regular file of at most `cap` bytes
// is read; a named pipe, a device, a folder or a larger file is an error, found without
// waiting and without reading more than the cap. A link is followed: the save never writes
// through it (it renames a new file over the link).
SmallFileRead read_small_file(const std::filesystem::path& file, std::size_t cap);

// Saves `bytes` as folder/file_name through folder/temp_name (the folder is created with its
// parents when missing). The new file has mode 0444.
SaveResult save_small_file(const std::filesystem::path& folder, std::string_view file_name,
                           std::string_view temp_name, const std::string& bytes);

// What a save makes of the file as it is now (read with the cap, `missing` when there is
// none): the bytes to save, or nothing to leave the file alone, with `refusal` saying why.
using SmallFileMerge =
    std::function<std::optional<std::string>(const SmallFileRead& now, std::string& refusal)>;

// Saves as save_small_file does, but holds the folder's lock from reading folder/file_name
// to the rename, and saves what `merge` makes of what was read. When `merge` gives nothing,
// the outcome is left_unread with its refusal, and the file is untouched.
SaveResult update_small_file(const std::filesystem::path& folder, std::string_view file_name,
                             std::string_view temp_name, std::size_t cap,
                             const SmallFileMerge& merge);

}  // namespace korvelix
