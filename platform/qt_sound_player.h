// Wave playback for the game's two sounds, on Qt Multimedia's QSoundEffect.
#pragma once

#include <QSoundEffect>
#include <QString>
#include <map>
#include <memory>

#include "platform.h"

namespace korvelix {

// Starts a wave file at once and returns; the file is loaded and played by Qt in the
// background. Each file has one player: asking for a file that is still playing starts it
// again from the beginning, while two different files overlap. A missing file, one that is
// not a complete PCM wave file, or a machine without a sound device plays nothing and
// reports nothing.
class QtSoundPlayer final : public SoundPlayer {
 public:
  QtSoundPlayer();
  ~QtSoundPlayer() override;
  QtSoundPlayer(const QtSoundPlayer&) = delete;
  QtSoundPlayer& operator=(const QtSoundPlayer&) = delete;

  // `file_name` is looked up in the current directory at the moment of the call.
  void play_async(const QString& file_name) override;

  // How far the last request for `file_name` got: Null when it was never asked for or its
  // file was missing or no complete wave file, Loading, Ready once the file is decoded,
  // Error when Qt could not decode it.
  QSoundEffect::Status status(const QString& file_name) const;

 private:
  // Keyed by absolute path, so a later change of the current directory finds the right file.
  std::map<QString, std::unique_ptr<QSoundEffect>> effects_;
};

}  // namespace korvelix
