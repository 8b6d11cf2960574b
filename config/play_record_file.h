// The play record file "korvelix.rec" on disk: it sits in the settings folder
// (settings_location.h), beside "korvelix.ini", and is saved the way the settings are
// (small_file.h: a temporary file "korvelix.~re", flushed, then renamed over it). Its text
// is play_record_text.h. Only the single solution mode reads or writes it, so a player who
// never turns the mode on never has one.
//
// A file that cannot be read or is refused (a broken or foreign file) is not overwritten
// blindly: a refused one is first moved aside to "korvelix.rec.bad" (replacing an older
// one), so the player or a bug report still has it, and the record starts afresh.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "play_record_text.h"
#include "small_file.h"

namespace korvelix {

inline constexpr std::string_view play_record_refused_name = "korvelix.rec.bad";

struct PlayRecordLoad {
  // What was read: empty statistics and no game when there was no file or it was refused.
  PlayRecordContents contents;
  // Why the whole file was not used, with its path, e.g.
  //   Cannot read file "/home/ann/.config/korvelix/korvelix.rec". line 3: LEVEL1 expected
  std::optional<std::string> error;
  // Why the kept game was dropped while the statistics were kept.
  std::optional<std::string> game_refused;
};

// Reads folder/korvelix.rec when it is there; a missing file is no error.
PlayRecordLoad load_play_record(const std::filesystem::path& folder);

SaveResult save_play_record(const std::filesystem::path& folder,
                            const PlayRecordContents& contents);

}  // namespace korvelix
