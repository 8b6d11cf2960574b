// The statistics of the single solution mode, level by level: games played, won and lost,
// winning streaks, the times of wins and the wins without a hint. Counting only; the
// statistics window shows these figures and the play record file keeps them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "daily_statistics.h"

namespace korvelix {

inline constexpr int kLevels = 3;

// How many win times one level keeps; later wins still count, and their times replace the
// oldest ones (the best one stays), so a file stays small however long it is played.
inline constexpr std::size_t kWinTimesKept = 10000;

// No count comes near it in a lifetime of play. A level whose games played reach it counts
// no more games, so every figure stays one the play record file's reader takes back.
inline constexpr std::int64_t kCountLimit = 999'999'999'999;

// One change of the statistics: a game's end at a level, or every level reset. A copy of
// the program keeps its changes until they are saved, and a save adds them to the figures
// the file holds at that moment (play_record_merge.h). A figure added later comes with the
// change that counts it (a kind, or a field, and its case in apply): a save then merges it
// as it counts it, with nothing more to write.
struct StatisticsChange {
  enum class Kind { won, lost, left, reset, daily_won };
  Kind kind = Kind::left;
  int level = 1;
  // Of a win: its time and the hints it used.
  std::int64_t seconds = 0;
  int hints_used = 0;
  // Of a daily won: the daily's own date, written yyyymmdd.
  std::int64_t date = 0;

  bool operator==(const StatisticsChange&) const = default;
};

struct LevelStatistics {
  // Every game that saw its first move: won, lost, or left by New, a level change or the
  // mode going off.
  std::int64_t played = 0;
  std::int64_t won = 0;
  std::int64_t lost = 0;
  // Wins in a row, up to the last game; any game not won ends it.
  std::int64_t current_streak = 0;
  std::int64_t best_streak = 0;
  std::int64_t won_without_hint = 0;
  // Seconds of each win, oldest first (at most kWinTimesKept of them).
  std::vector<std::int64_t> win_seconds;
  // The level's daily puzzles won, and their runs of days.
  DailyStatistics daily;

  bool operator==(const LevelStatistics&) const = default;

  // Games left before their end: played minus won minus lost.
  std::int64_t abandoned() const { return played - won - lost; }
  // Won out of played, 0..1; nothing before a first game.
  std::optional<double> win_rate() const;
  std::optional<std::int64_t> best_seconds() const;
  // The middle time of the wins kept; of two middle times, their mean rounded down.
  std::optional<std::int64_t> median_seconds() const;
};

struct PlayStatistics {
  // Level L at [L - 1].
  std::array<LevelStatistics, kLevels> levels{};

  bool operator==(const PlayStatistics&) const = default;

  LevelStatistics& at(int level) { return levels[static_cast<std::size_t>(level - 1)]; }
  const LevelStatistics& at(int level) const { return levels[static_cast<std::size_t>(level - 1)]; }

  void record_win(int level, std::int64_t seconds, int hints_used);
  void record_loss(int level);
  // A game left by New, a level change or the mode going off.
  void record_abandon(int level);
  // Every level back to nothing.
  void reset() { *this = {}; }
  // The change counted as the functions above count it.
  void apply(const StatisticsChange& change);
};

// Whether the figures could come from this program's counting: none negative, played within
// kCountLimit, won and lost
// within played, streaks within won, the best streak at least the current one, wins
// without a hint within won, and as many times as wins (or kWinTimesKept), each between 0
// and the clock's limit.
bool statistics_consistent(const LevelStatistics& level);

}  // namespace korvelix
