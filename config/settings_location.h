// Where the settings file lives, and whether it existed when the program started.
//
// The settings sit beside the executable when that folder can be written. An installed
// program usually cannot write there, so its settings go to the user's configuration
// folder instead, $XDG_CONFIG_HOME/korvelix/ (by default ~/.config/korvelix/), for
// reading and writing alike. The window asks once, at start-up, and keeps the answer:
//
//   const SettingsLocation location = locate_settings(executable_folder);
//   if (location.settings_file_exists) read it (settings_file.h) while the window is made;
//   ... at close: save_settings(location.folder, english, level) (settings_save.h).
//
// Nothing here changes the current directory or creates a folder; the save creates the
// per-user folder when it is missing.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace korvelix {

// Looks up an environment variable; nothing when it is unset.
using EnvironmentLookup = std::function<std::optional<std::string>(std::string_view name)>;
// Whether the program may create, rename and delete files in a folder.
using FolderWritable = std::function<bool(const std::filesystem::path& folder)>;

// The process environment (getenv).
std::optional<std::string> process_environment(std::string_view name);

// Asks the kernel whether this process may add and remove entries in `folder` (write and
// search permission, with the effective ids). This takes mode bits, access control lists
// and read-only mounts into account without writing anything beside the executable.
// A missing folder is not writable.
bool folder_is_writable(const std::filesystem::path& folder);

// The per-user folder: $XDG_CONFIG_HOME/korvelix when that is set to an absolute path,
// else $HOME/.config/korvelix; nothing when HOME is unset or empty too.
std::optional<std::filesystem::path> user_settings_folder(const EnvironmentLookup& environment);

// The folder of the settings file: `executable_folder` when it is writable, else the
// per-user folder. With no per-user folder to go to, the executable's folder is kept and
// each save reports that it could not write.
std::filesystem::path settings_folder(const std::filesystem::path& executable_folder,
                                      const EnvironmentLookup& environment = process_environment,
                                      const FolderWritable& writable = folder_is_writable);

struct SettingsLocation {
  std::filesystem::path folder;
  // Whether the settings file existed in `folder` when this was made. Read the file only
  // when this is true. The save does not depend on it.
  bool settings_file_exists = false;

  std::filesystem::path settings_file() const;
};

// True when `folder` holds an entry named settings_file_name, whatever it is (a link is
// followed): a folder or a named pipe in its place is reported by the reading, never
// taken for no settings at all.
bool settings_file_present(const std::filesystem::path& folder);

// settings_folder, and whether the settings file is in it now. Call once at start-up.
SettingsLocation locate_settings(const std::filesystem::path& executable_folder,
                                 const EnvironmentLookup& environment = process_environment,
                                 const FolderWritable& writable = folder_is_writable);

}  // namespace korvelix
