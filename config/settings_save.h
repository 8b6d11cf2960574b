// Writing the settings file when the main window closes.
//
// The save writes the lines of settings_lines (settings_file.h) into "korvelix.~in", flushes it to
// the disk, makes it read-only (mode 0444) and renames it over "korvelix.ini" in one
// atomic step. Whatever happens, even a crash or a power cut in the middle, the folder
// holds either the old settings file or the new one, whole; never none and never a
// partial one. A settings file that appeared after start-up (another copy of the program)
// is replaced like any other, so the start-up flag plays no part here.
//
// Use in save_configuration, with the folder from locate_settings (settings_location.h)
// and the checked menu items:
//
//   const SaveResult saved = save_settings(location.folder, MenuEnglish checked, level);
//   if (saved.outcome == SaveOutcome::temp_not_written)
//     show "korvelix error" in a modal error box (caption "Erreur", one OK button),
//     followed by saved.detail, which names the path and the reason.
//
// Two copies of the program that close at the same moment take turns: each save holds an
// exclusive flock on the settings folder from the removal of a stale temporary file to
// the rename, so neither removes or renames the other's temporary file. A copy that waits
// longer than a few seconds for the lock gives up with temp_not_written.
//
// The current directory is neither used nor changed.
#pragma once

#include <filesystem>
#include <string>

namespace korvelix {

enum class SaveOutcome {
  // "korvelix.ini" holds the new settings, read-only; no "korvelix.~in" is left.
  saved,
  // The folder could not be created, a stale "korvelix.~in" could not be removed, or the
  // new one could not be created, written, made read-only or flushed (a write-protected
  // folder, a full disk), or another process held the folder's lock for seconds. The
  // settings file is untouched and no "korvelix.~in" is left
  // behind where it could be removed. The window shows "korvelix error".
  temp_not_written,
  // The temporary file was complete but could not take the settings file's name (for
  // example a folder named "korvelix.ini" is in the way). The settings file is untouched
  // and the temporary file is removed. As before, nothing is shown for this.
  rename_failed,
};

struct SaveResult {
  SaveOutcome outcome = SaveOutcome::saved;
  // What failed: the step, the path and the system's reason, e.g.
  //   cannot remove /home/ann/.config/korvelix/korvelix.~in: Is a directory
  // Shown under "korvelix error"; empty when saved.
  std::string detail;
};

// Saves the settings into `folder` (created with its parents when missing). `level` is
// 1, 2 or 3; any other level gives temp_not_written and touches nothing.
SaveResult save_settings(const std::filesystem::path& folder, bool english, int level,
                         bool single_solution = false);

}  // namespace korvelix
