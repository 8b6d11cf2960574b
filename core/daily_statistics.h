// The daily puzzles of one level in the record of play: how many were won, and the runs of
// consecutive dates whose daily was won. A date counts by the daily's own date, not the day
// it was finished, so a daily kept overnight and won the next morning still counts for its
// date.
#pragma once

#include <cstdint>
#include <optional>

#include "daily_puzzle.h"

namespace korvelix {

struct DailyStatistics {
  std::int64_t won = 0;
  // The run of consecutive dates that ends with the last date won, and the longest run.
  std::int64_t last_run = 0;
  std::int64_t best_run = 0;
  // The last date won, written yyyymmdd; 0 before the first.
  std::int64_t last_date = 0;

  bool operator==(const DailyStatistics&) const = default;

  // The daily of `date` won. The last date won again counts nothing; the day after it
  // lengthens the run; a later one starts a run of 1; an earlier one (an old daily won
  // late) counts as won and leaves the runs alone.
  void record_win(const CalendarDate& date);
  // The run still going on `today`: the last run while its last date is today or yesterday,
  // 0 otherwise.
  std::int64_t current_run(const CalendarDate& today) const;
};

// The date written yyyymmdd, and back (nothing for a number that is no valid date).
std::int64_t date_number(const CalendarDate& date);
std::optional<CalendarDate> date_of_number(std::int64_t number);

// Whether the figures could come from record_win: none negative, the last run within the
// best and the best within won, a valid last date exactly when something was won.
bool daily_consistent(const DailyStatistics& daily);

// The date of the daily that `puzzle` is, looking at `today` and the day before (a daily
// kept across midnight); nothing when it is neither.
std::optional<CalendarDate> daily_date_of(const Puzzle& puzzle, const CalendarDate& today);

}  // namespace korvelix
