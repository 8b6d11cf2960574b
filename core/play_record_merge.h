// What one copy of the program writes into the play record file when it saves: the file as
// it is at that moment, read under the folder's lock, with this copy's unsaved changes
// added. Two copies over one folder each add only their own changes, so whichever saves
// first, no win, loss, game left or time is lost or counted twice: counts add, win times
// join the level's list (the oldest going beyond kWinTimesKept, the best staying), a
// streak goes on from the file's current one, the best streak is the best of both, and a
// reset clears what the file held before it.
//
// The file keeps one game under way. The game this copy answers for (the one it took from
// the file at start, or last wrote there) is replaced by its game now, or removed when it
// has none. A game another copy kept stays while this copy has none to keep; when it has
// one, the copy that saves last keeps its game, and the other game counts at its level as a
// game left, as New counts a game under way.
#pragma once

#include <optional>
#include <vector>

#include "kept_game.h"
#include "play_record_text.h"
#include "play_statistics.h"

namespace korvelix {

struct RecordChanges {
  // The statistics' changes since the last save, oldest first.
  std::vector<StatisticsChange> statistics;
  // The game under way to keep, if any.
  std::optional<KeptGame> game;
  // The game in the file this copy answers for, if any.
  std::optional<KeptGame> ours;
};

PlayRecordContents merge_play_record(PlayRecordContents in_file, const RecordChanges& changes);

// Whether two kept games are one puzzle (level, fleet and what New showed), however far
// each was played.
bool same_puzzle(const KeptGame& a, const KeptGame& b);

}  // namespace korvelix
