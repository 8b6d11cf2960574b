// The figures of the statistics and the counting of each game's end.
#include "play_statistics.h"

#include <algorithm>

#include "game_clock.h"

namespace korvelix {

std::optional<double> LevelStatistics::win_rate() const {
  if (played <= 0) return std::nullopt;
  return static_cast<double>(won) / static_cast<double>(played);
}

std::optional<std::int64_t> LevelStatistics::best_seconds() const {
  if (win_seconds.empty()) return std::nullopt;
  return *std::min_element(win_seconds.begin(), win_seconds.end());
}

std::optional<std::int64_t> LevelStatistics::median_seconds() const {
  if (win_seconds.empty()) return std::nullopt;
  // Sorts a copy, since win_seconds has to stay oldest first for record_win to know which time to
  // drop.
  std::vector<std::int64_t> sorted = win_seconds;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t middle = sorted.size() / 2;
  if (sorted.size() % 2 == 1) return sorted[middle];
  // Times 40, 61, 70 and 90 give (61 + 70) / 2 = 65.
  return (sorted[middle - 1] + sorted[middle]) / 2;
}

void PlayStatistics::record_win(int level, std::int64_t seconds, int hints_used) {
  LevelStatistics& figures = at(level);
  // Tested before any figure changes, so at the limit the whole game goes uncounted and won plus
  // lost cannot outgrow played.
  if (figures.played >= kCountLimit) return;
  ++figures.played;
  ++figures.won;
  ++figures.current_streak;
  figures.best_streak = std::max(figures.best_streak, figures.current_streak);
  if (hints_used == 0) ++figures.won_without_hint;
  if (figures.win_seconds.size() >= kWinTimesKept) {
    // The oldest time goes, unless it is the best, which the next one then replaces.
    auto oldest = figures.win_seconds.begin();
    // min_element finds the first of equal times, so an oldest time that ties for best is spared
    // too. With a limit of three, 30 50 40 and a new 45 would become 30 40 45.
    if (oldest == std::min_element(figures.win_seconds.begin(), figures.win_seconds.end())) {
      ++oldest;
    }
    figures.win_seconds.erase(oldest);
  }
  // The clamp keeps the time within the range statistics_consistent accepts.
  figures.win_seconds.push_back(std::clamp<std::int64_t>(seconds, 0, kClockLimitMs / 1000));
}

void PlayStatistics::record_loss(int level) {
  LevelStatistics& figures = at(level);
  if (figures.played >= kCountLimit) return;
  ++figures.played;
  ++figures.lost;
  figures.current_streak = 0;
}

// Has no counter of its own: abandoned() finds these games as the rest, so 5 played, 2 won and 1
// lost mean 2 left.
void PlayStatistics::record_abandon(int level) {
  LevelStatistics& figures = at(level);
  if (figures.played >= kCountLimit) return;
  ++figures.played;
  figures.current_streak = 0;
}

void PlayStatistics::apply(const StatisticsChange& change) {
  switch (change.kind) {
    case StatisticsChange::Kind::won:
      record_win(change.level, change.seconds, change.hints_used);
      break;
    case StatisticsChange::Kind::lost:
      record_loss(change.level);
      break;
    case StatisticsChange::Kind::left:
      record_abandon(change.level);
      break;
    case StatisticsChange::Kind::reset:
      reset();
      break;
    case StatisticsChange::Kind::daily_won:
      // Touches only the daily figures, not played or the streaks; a number that gives no date
      // changes nothing.
      if (const auto date = date_of_number(change.date)) at(change.level).daily.record_win(*date);
      break;
  }
}

bool statistics_consistent(const LevelStatistics& level) {
  if (level.played > kCountLimit) return false;
  if (level.played < 0 || level.won < 0 || level.lost < 0 || level.current_streak < 0 ||
      level.won_without_hint < 0) {
    return false;
  }
  // Subtracting avoids a sum that could overflow on figures read from a file. With 5 played and 3
  // won, 3 lost is refused, as 3 > 2.
  if (level.won > level.played || level.lost > level.played - level.won) return false;
  // Also rules out a negative best_streak, since current_streak is already known to be at least 0.
  if (level.current_streak > level.best_streak || level.best_streak > level.won) return false;
  if (level.won_without_hint > level.won) return false;
  // 3 wins need 3 times, 12000 wins need 10000.
  const auto times_expected =
      static_cast<std::size_t>(std::min<std::int64_t>(level.won, kWinTimesKept));
  if (level.win_seconds.size() != times_expected) return false;
  return std::all_of(level.win_seconds.begin(), level.win_seconds.end(),
                     [](std::int64_t s) { return s >= 0 && s <= kClockLimitMs / 1000; });
}

}  // namespace korvelix
