// Choosing the settings folder: beside the executable, or the user's configuration folder.
#include "settings_location.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

#include "settings_file.h"

namespace korvelix {

// The name is copied into a string because getenv needs a terminating NUL, which a view does not
// promise. A variable set to nothing comes back as an empty string, not as nullopt, so callers
// test for both.
std::optional<std::string> process_environment(std::string_view name) {
  const char* value = std::getenv(std::string(name).c_str());
  if (value == nullptr) return std::nullopt;
  return std::string(value);
}

bool folder_is_writable(const std::filesystem::path& folder) {
  std::error_code error;
  // With the error_code overload, a folder that cannot be examined counts as not writable instead
  // of throwing.
  if (!std::filesystem::is_directory(folder, error)) return false;
  return ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::optional<std::filesystem::path> user_settings_folder(const EnvironmentLookup& environment) {
  // A relative XDG_CONFIG_HOME is to be ignored, like an empty one.
  if (const auto xdg = environment("XDG_CONFIG_HOME");
      xdg && !xdg->empty() && std::filesystem::path(*xdg).is_absolute()) {
    return std::filesystem::path(*xdg) / "korvelix";
  }
  // Also reached when XDG_CONFIG_HOME is set but empty or relative. HOME=/home/u gives
  // /home/u/.config/korvelix.
  if (const auto home = environment("HOME"); home && !home->empty()) {
    return std::filesystem::path(*home) / ".config" / "korvelix";
  }
  return std::nullopt;
}

std::filesystem::path settings_folder(const std::filesystem::path& executable_folder,
                                      const EnvironmentLookup& environment,
                                      const FolderWritable& writable) {
  // Only the executable's folder is tested. The per-user folder is returned untested, as it may
  // not exist before the first save creates it.
  if (writable(executable_folder)) return executable_folder;
  if (auto user_folder = user_settings_folder(environment)) return *user_folder;
  return executable_folder;
}

std::filesystem::path SettingsLocation::settings_file() const {
  return folder / settings_file_name;
}

bool settings_file_present(const std::filesystem::path& folder) {
  std::error_code error;
  // A link that leads to nothing counts as absent, since status looks at the target.
  return std::filesystem::exists(std::filesystem::status(folder / settings_file_name, error));
}

SettingsLocation locate_settings(const std::filesystem::path& executable_folder,
                                 const EnvironmentLookup& environment,
                                 const FolderWritable& writable) {
  SettingsLocation location;
  // The folder has to be chosen first, because the presence check looks only there.
  location.folder = settings_folder(executable_folder, environment, writable);
  location.settings_file_exists = settings_file_present(location.folder);
  return location;
}

}  // namespace korvelix
