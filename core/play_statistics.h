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
};

// Whether the figures could come from this program's counting: none negative, won and lost
// within played, streaks within won, the best streak at least the current one, wins
// without a hint within won, and as many times as wins (or kWinTimesKept), each between 0
// and the clock's limit.
bool statistics_consistent(const LevelStatistics& level);

}  // namespace korvelix
