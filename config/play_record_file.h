// The play record file "korvelix.rec" on disk: it sits in the settings folder
// (settings_location.h), beside "korvelix.ini", and is saved the way the settings are
// (small_file.h: a temporary file "korvelix.~re", flushed, then renamed over it). Its text
// is play_record_text.h. Only the single solution mode reads or writes it, so a player who
// never turns the mode on never has one.
//
// Two copies of the program may play over one folder: a save reads the file again under the
// folder's lock and adds this copy's changes to what it holds then (play_record_merge.h),
// so neither copy's games are lost or counted twice, whichever saves first.
//
// A file that is refused (it was read, but is broken or foreign) is moved aside to
// "korvelix.rec.bad" (replacing an older one), so the player or a bug report still has it,
// and the record starts afresh. A file that cannot be read at all (no permission, an I/O
// error, a named pipe or a folder of that name, a file over the cap) is never moved or
// overwritten: every save reads it again, and while it still cannot be read the save
// leaves it as it is and fails with left_unread.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "play_record_merge.h"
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
  // The same, as data the window words, with the file's path and, when it was moved aside,
  // where it went; set exactly when `error` is.
  std::optional<FileProblem> problem;
  // Why the kept game was dropped while the statistics were kept.
  std::optional<std::string> game_refused;
  // The file is there but could not be read: it is left alone, and saves fail until it can.
  bool unreadable = false;
};

// Reads folder/korvelix.rec when it is there; a missing file is no error.
PlayRecordLoad load_play_record(const std::filesystem::path& folder);

// Writes `contents` as the whole file, whatever it holds now.
SaveResult save_play_record(const std::filesystem::path& folder,
                            const PlayRecordContents& contents);

struct PlayRecordUpdate {
  SaveResult result;
  // When saved: what the file holds now, other copies' games included.
  PlayRecordContents contents;
  // When the file found under the lock was refused and moved aside: why, as
  // PlayRecordLoad::error says it.
  std::optional<std::string> refused;
  // The same as data, as PlayRecordLoad::problem.
  std::optional<FileProblem> refused_problem;
  // When the file could not be read and was left as it is (left_unread): why.
  std::optional<FileProblem> unread;
};

// Adds `changes` to the file as it is under the folder's lock and saves the result.
PlayRecordUpdate update_play_record(const std::filesystem::path& folder,
                                    const RecordChanges& changes);

}  // namespace korvelix
