// The daily puzzle through the mode's own New, and days counted from a date.
#include "daily_puzzle.h"

#include "null_painter.h"
#include "random_source.h"
#include "single_solution_game.h"

namespace korvelix {

bool valid_date(const CalendarDate& date) {
  if (date.year < 1 || date.year > 9999 || date.month < 1 || date.month > 12 || date.day < 1) {
    return false;
  }
  static constexpr int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (date.year % 4 == 0 && date.year % 100 != 0) || date.year % 400 == 0;
  const int days = kDays[date.month - 1] + (date.month == 2 && leap ? 1 : 0);
  return date.day <= days;
}

std::int64_t day_number(const CalendarDate& date) {
  // Counted in eras of 400 years from 1 March 0000, so that the leap day ends its year.
  const std::int64_t year = date.year - (date.month <= 2 ? 1 : 0);
  const std::int64_t era = year / 400;
  const std::int64_t year_of_era = year - era * 400;
  const std::int64_t month_from_march = (date.month + 9) % 12;
  const std::int64_t day_of_year = (153 * month_from_march + 2) / 5 + date.day - 1;
  const std::int64_t day_of_era =
      year_of_era * 365 + year_of_era / 4 - year_of_era / 100 + day_of_year;
  return era * 146097 + day_of_era - 719468;
}

std::uint64_t daily_seed(const CalendarDate& date, int level) {
  const auto yyyymmdd = static_cast<std::uint64_t>(date.year * 10000 + date.month * 100 + date.day);
  return yyyymmdd * 10 + static_cast<std::uint64_t>(level);
}

Puzzle daily_puzzle(const CalendarDate& date, int level) {
  ClockRandom random(daily_seed(date, level));
  NullPainter unseen;
  BoardState state;
  new_single_solution_game(state, random, unseen, level);
  return puzzle_of(state, level);
}

}  // namespace korvelix
