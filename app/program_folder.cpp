// The program's folder from the kernel's own record of the executable.
#include "program_folder.h"

#include <unistd.h>

#include <system_error>

namespace korvelix {

std::optional<std::filesystem::path> executable_folder() {
  std::error_code error;
  const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error || !executable.has_parent_path()) return std::nullopt;
  return executable.parent_path();
}

bool enter_folder(const std::filesystem::path& folder) {
  return ::chdir(folder.c_str()) == 0;
}

}  // namespace korvelix
