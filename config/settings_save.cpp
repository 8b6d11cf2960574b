// The save of the settings file: write and flush a temporary file, then rename it over the
// settings file, so a crash at any moment leaves the old file or the new one, whole.
#include "settings_save.h"

#include <stdexcept>

#include "settings_file.h"
#include "small_file.h"

namespace korvelix {

SaveResult save_settings(const std::filesystem::path& folder, bool english, int level,
                         bool single_solution) {
  std::string bytes;
  try {
    bytes = settings_bytes(english, level, single_solution);
  } catch (const std::invalid_argument& error) {
    return {SaveOutcome::temp_not_written, error.what()};
  }
  return save_small_file(folder, settings_file_name, settings_temp_name, bytes);
}

}  // namespace korvelix
