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
// player. A module that is missing, not a regular file (a named pipe, a folder, a device),
// cut off, not loadable or another library without the entry gives no player and no
// message: the game is silent, as on a machine without a sound device.
std::unique_ptr<SoundPlayer> load_sound_module(const std::filesystem::path& folder);

// Whether the open file `fd` can be handed to the loader without harm: a regular file,
// a shared object of this machine's word size, each of whose loaded segments lies whole in
// the file, and which exports the entry. A cut-off copy would otherwise end the program
// with a bus error inside dlopen, a named pipe or a device would keep it waiting there,
// and another library would run its own start-up and exit code in the program.
bool loadable_module_file(int fd);

}  // namespace korvelix
