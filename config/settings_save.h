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

#include "small_file.h"

namespace korvelix {

// Saves the settings into `folder` (created with its parents when missing). `level` is
// 1, 2 or 3; any other level gives temp_not_written and touches nothing.
SaveResult save_settings(const std::filesystem::path& folder, bool english, int level,
                         bool single_solution = false);

}  // namespace korvelix
