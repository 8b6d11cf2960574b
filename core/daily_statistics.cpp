// Counting the dailies won and their runs of days.
#include "daily_statistics.h"

#include <algorithm>

namespace korvelix {
namespace {

// Keeps the figures of the dailies won and finds which date a puzzle belongs to. Dates are stored
// as yyyymmdd but compared as day numbers, so neighbouring days differ by one across months and
// years too. A puzzle's date is found by making the dailies of today and the day before and
// comparing them with it.
CalendarDate day_before(const CalendarDate& date) {
  if (date.day > 1) return {date.year, date.month, date.day - 1};
  if (date.month > 1) {
    // From 1 March 2024 this tries 31 and 30 February, then stops at 29.
    CalendarDate last{date.year, date.month - 1, 31};
    while (!valid_date(last)) --last.day;
    return last;
  }
  return {date.year - 1, 12, 31};
}

}  // namespace

std::int64_t date_number(const CalendarDate& date) {
  return static_cast<std::int64_t>(date.year) * 10000 + date.month * 100 + date.day;
}

std::optional<CalendarDate> date_of_number(std::int64_t number) {
  // The bounds come first so that the parts fit an int.
  if (number < 0 || number > 99991231) return std::nullopt;
  const CalendarDate date{static_cast<int>(number / 10000), static_cast<int>(number / 100 % 100),
                          static_cast<int>(number % 100)};
  if (!valid_date(date)) return std::nullopt;
  return date;
}

void DailyStatistics::record_win(const CalendarDate& date) {
  const std::int64_t day = day_number(date);
  const std::optional<CalendarDate> last = date_of_number(last_date);
  if (won > 0 && last) {
    const std::int64_t last_day = day_number(*last);
    if (day == last_day) return;
    ++won;
    // An old daily won late raises won only; last_date must stay at the newest date.
    if (day < last_day) return;
    last_run = day == last_day + 1 ? last_run + 1 : 1;
  } else {
    won = 1;
    last_run = 1;
  }
  last_date = date_number(date);
  best_run = std::max(best_run, last_run);
}

std::int64_t DailyStatistics::current_run(const CalendarDate& today) const {
  const std::optional<CalendarDate> last = date_of_number(last_date);
  if (won == 0 || !last) return 0;
  const std::int64_t since = day_number(today) - day_number(*last);
  // Yesterday still counts because today's daily may yet be won; a last date after today gives 0.
  return since == 0 || since == 1 ? last_run : 0;
}

bool daily_consistent(const DailyStatistics& daily) {
  if (daily.won < 0 || daily.last_run < 0 || daily.best_run < 0) return false;
  if (daily.won == 0) return daily.last_run == 0 && daily.best_run == 0 && daily.last_date == 0;
  return daily.last_run >= 1 && daily.last_run <= daily.best_run && daily.best_run <= daily.won &&
         date_of_number(daily.last_date).has_value();
}

std::optional<CalendarDate> daily_date_of(const Puzzle& puzzle, const CalendarDate& today) {
  // The day before 1 January of year 1 falls in year 0, which valid_date refuses before a puzzle
  // is made.
  for (const CalendarDate& date : {today, day_before(today)}) {
    if (valid_date(date) && daily_puzzle(date, puzzle.level) == puzzle) return date;
  }
  return std::nullopt;
}

}  // namespace korvelix
