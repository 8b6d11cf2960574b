// The daily puzzle: one puzzle per level for each calendar date, the same on every machine.
// It is the single solution New of its level run with a random source seeded from the date
// and the level, so it changes only when New changes; golden records in the tests pin it.
// And the calendar arithmetic that a run of days played in a row needs.
#pragma once

#include <cstdint>

#include "puzzle_code.h"

namespace korvelix {

struct CalendarDate {
  int year = 2000;
  int month = 1;
  int day = 1;
  bool operator==(const CalendarDate&) const = default;
};

// Whether `date` is a day of the proleptic Gregorian calendar of years 1 to 9999.
bool valid_date(const CalendarDate& date);

// Days since 1970-01-01 (negative before it) of a valid date: consecutive dates differ by one.
std::int64_t day_number(const CalendarDate& date);

// The seed of the daily puzzle: the date written as the number yyyymmdd, times ten, plus
// the level.
std::uint64_t daily_seed(const CalendarDate& date, int level);

// The daily puzzle of a valid date at `level` (1, 2 or 3).
Puzzle daily_puzzle(const CalendarDate& date, int level);

}  // namespace korvelix
