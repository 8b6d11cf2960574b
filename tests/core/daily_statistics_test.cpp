// The dailies won and their runs of consecutive dates: across a month's end, a leap day and
// a year's end, a date won twice, a gap, and an old daily won late; which dailies a finished
// puzzle is.
#include "daily_statistics.h"

#include <gtest/gtest.h>

#include <vector>

namespace korvelix {
namespace {

struct Step {
  CalendarDate won;
  std::int64_t count, last_run, best_run;
};

TEST(DailyStatistics, CountsDailiesWonAndRunsOfConsecutiveDates) {
  const std::vector<Step> steps = {
      {{2024, 2, 27}, 1, 1, 1}, {{2024, 2, 28}, 2, 2, 2},  {{2024, 2, 29}, 3, 3, 3},
      {{2024, 3, 1}, 4, 4, 4},  {{2024, 3, 1}, 4, 4, 4},  // the same date again
      {{2024, 3, 3}, 5, 1, 4},                            // a day missed
      {{2024, 2, 10}, 6, 1, 4},                           // an old daily won late
      {{2024, 3, 4}, 7, 2, 4},  {{2025, 12, 31}, 8, 1, 4}, {{2026, 1, 1}, 9, 2, 4},
  };
  DailyStatistics daily;
  for (const Step& s : steps) {
    daily.record_win(s.won);
    SCOPED_TRACE(::testing::Message() << s.won.year << "-" << s.won.month << "-" << s.won.day);
    EXPECT_EQ(daily.won, s.count);
    EXPECT_EQ(daily.last_run, s.last_run);
    EXPECT_EQ(daily.best_run, s.best_run);
    EXPECT_TRUE(daily_consistent(daily));
  }
  EXPECT_EQ(daily.last_date, 20260101);
  // The run goes on through the next day, and is over the day after.
  EXPECT_EQ(daily.current_run({2026, 1, 1}), 2);
  EXPECT_EQ(daily.current_run({2026, 1, 2}), 2);
  EXPECT_EQ(daily.current_run({2026, 1, 3}), 0);
  EXPECT_EQ(DailyStatistics{}.current_run({2026, 1, 1}), 0);
}

TEST(DailyStatistics, KnowsFiguresNoCountingGives) {
  struct Case {
    const char* what;
    DailyStatistics daily;
    bool consistent;
  };
  for (const Case& c : {Case{"nothing yet", {}, true}, Case{"one", {1, 1, 1, 20260101}, true},
                        Case{"a run past the best", {5, 3, 2, 20260101}, false},
                        Case{"a best past the wins", {2, 1, 3, 20260101}, false},
                        Case{"no run after a win", {2, 0, 1, 20260101}, false},
                        Case{"no date after a win", {1, 1, 1, 0}, false},
                        Case{"a date that is none", {1, 1, 1, 20230229}, false},
                        Case{"a date before a win", {0, 0, 0, 20260101}, false},
                        Case{"negative", {-1, 0, 0, 0}, false}}) {
    EXPECT_EQ(daily_consistent(c.daily), c.consistent) << c.what;
  }
}

TEST(DailyStatistics, AFinishedPuzzleIsTodaysOrYesterdaysDailyOrNone) {
  const CalendarDate today{2026, 1, 1};
  EXPECT_EQ(daily_date_of(daily_puzzle(today, 2), today), today);
  EXPECT_EQ(daily_date_of(daily_puzzle({2025, 12, 31}, 3), today), (CalendarDate{2025, 12, 31}));
  EXPECT_EQ(daily_date_of(daily_puzzle({2024, 3, 1}, 1), {2024, 3, 2}), (CalendarDate{2024, 3, 1}));
  EXPECT_EQ(daily_date_of(daily_puzzle({2024, 2, 29}, 1), {2024, 3, 1}),
            (CalendarDate{2024, 2, 29}));
  EXPECT_FALSE(daily_date_of(daily_puzzle({2025, 12, 30}, 2), today));
  Puzzle other_level = daily_puzzle(today, 2);
  other_level.level = 3;
  EXPECT_FALSE(daily_date_of(other_level, today));
}

}  // namespace
}  // namespace korvelix
