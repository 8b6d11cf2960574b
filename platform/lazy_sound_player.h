// A sound player made only when the game first needs one, so that the start-up does not
// wait for the sound library.
#pragma once

#include <functional>
#include <memory>

#include "platform.h"

namespace korvelix {

// Stands in for the player that `make` returns. The player is made once, at the first
// prepare() or play_async(), whichever comes first; every request then goes to it. When
// `make` gives no player (no sound library on the machine) the game is silent.
class LazySoundPlayer final : public SoundPlayer {
 public:
  using Maker = std::function<std::unique_ptr<SoundPlayer>()>;
  explicit LazySoundPlayer(Maker make);

  void prepare() override;
  void play_async(const QString& file_name) override;

  // Whether the player has been asked for, made or not.
  bool prepared() const { return asked_; }

 private:
  Maker make_;
  bool asked_ = false;
  std::unique_ptr<SoundPlayer> player_;
};

}  // namespace korvelix
