// The entry of the wave player's module, korvelix_sound.so (see sound_module.h).
#include "qt_sound_player.h"

extern "C" __attribute__((visibility("default"))) korvelix::SoundPlayer*
korvelix_make_sound_player() {
  return new korvelix::QtSoundPlayer();
}
