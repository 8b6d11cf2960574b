// Adding one copy's changes to the play record as the file holds it now.
#include "play_record_merge.h"

namespace korvelix {

bool same_puzzle(const KeptGame& a, const KeptGame& b) {
  return a.level == b.level && a.fleet == b.fleet && a.start_marks == b.start_marks;
}

PlayRecordContents merge_play_record(PlayRecordContents in_file, const RecordChanges& changes) {
  for (const StatisticsChange& change : changes.statistics) in_file.statistics.apply(change);
  const bool file_game_ours =
      in_file.game && changes.ours && same_puzzle(*in_file.game, *changes.ours);
  if (in_file.game && !file_game_ours) {
    if (!changes.game) return in_file;
    if (!same_puzzle(*in_file.game, *changes.game)) {
      in_file.statistics.apply({StatisticsChange::Kind::left, in_file.game->level});
    }
  }
  in_file.game = changes.game;
  return in_file;
}

}  // namespace korvelix
