// The sound player made on first need; see lazy_sound_player.h.
#include "lazy_sound_player.h"

#include <utility>

namespace korvelix {

LazySoundPlayer::LazySoundPlayer(Maker make) : make_(std::move(make)) {}

void LazySoundPlayer::prepare() {
  if (asked_) return;
  asked_ = true;
  if (make_) player_ = make_();
}

void LazySoundPlayer::play_async(const QString& file_name) {
  prepare();
  if (player_) player_->play_async(file_name);
}

}  // namespace korvelix
