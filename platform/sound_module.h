// The wave player lives in a module of its own beside the program, modules/korvelix_sound.so, the
// only part of the program that links Qt Multimedia: loading that library and the audio
// libraries it pulls in costs the start-up more than all the rest of the window, so the
// program loads the module once its first game is on screen (or at the first sound).
#pragma once

#include <filesystem>
#include <memory>

#include "platform.h"

namespace korvelix {

// The module's place in the program's folder: a folder of its own, since packaging tools
// take a shared object lying straight in a library folder for a public library that
// ldconfig must register.
inline constexpr const char* kSoundModuleName = "modules/korvelix_sound.so";

// The name of the function the module exports: `SoundPlayer* korvelix_make_sound_player()`,
// a new player owned by the caller.
inline constexpr const char* kSoundModuleEntry = "korvelix_make_sound_player";

// Loads the module from `folder` (native bytes, so any folder name works) and makes its
// player. A missing or broken module gives no player and no message: the game is silent,
// as on a machine without a sound device.
std::unique_ptr<SoundPlayer> load_sound_module(const std::filesystem::path& folder);

}  // namespace korvelix
