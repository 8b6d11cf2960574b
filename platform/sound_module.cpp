// Loading the wave player's module; see sound_module.h.
#include "sound_module.h"

#include <dlfcn.h>

namespace korvelix {

std::unique_ptr<SoundPlayer> load_sound_module(const std::filesystem::path& folder) {
  const std::filesystem::path file = folder / kSoundModuleName;
  // Kept loaded for the rest of the run: the player's code lives in it.
  void* module = ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (module == nullptr) return nullptr;
  using Entry = SoundPlayer* (*)();
  const auto entry = reinterpret_cast<Entry>(::dlsym(module, kSoundModuleEntry));
  if (entry == nullptr) return nullptr;
  return std::unique_ptr<SoundPlayer>(entry());
}

}  // namespace korvelix
