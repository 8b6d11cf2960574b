// The daily puzzle: the calendar it counts days by, and golden codes of the dailies of a few
// dates at each level (a leap day and a year's end among them), so that a change to New that
// would give players other dailies fails here and must be meant.
//
// A change to New that is meant (a new level band, a new draw) changes the dailies: write
// the records anew on purpose and in the same commit, then review the diff:
//
//   KORVELIX_WRITE_GOLDEN=1 build/tests/core/korvelix_solver_tests --gtest_filter='DailyPuzzle.*'
//   git diff tests/core/golden/daily_codes.txt
//
// On a mismatch the test prints the whole table as it now comes out, ready to paste.
#include "daily_puzzle.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>

#include "core_fixtures.h"

namespace korvelix {
namespace {

TEST(Calendar, CountsDaysAcrossMonthsYearsAndLeapDays) {
  struct Case {
    CalendarDate date;
    std::int64_t day;
  };
  for (const Case& c :
       {Case{{1970, 1, 1}, 0}, Case{{1969, 12, 31}, -1}, Case{{2000, 3, 1}, 11017},
        Case{{2024, 2, 29}, 19782}, Case{{2025, 12, 31}, 20453}, Case{{2026, 1, 1}, 20454},
        Case{{1, 1, 1}, -719162}, Case{{9999, 12, 31}, 2932896}}) {
    EXPECT_EQ(day_number(c.date), c.day) << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
  // Every day of four years (a leap year among them) is one after the day before.
  CalendarDate date{2023, 1, 1};
  std::int64_t day = day_number(date);
  int days = 0;
  while (date.year < 2027) {
    CalendarDate next{date.year, date.month, date.day + 1};
    if (!valid_date(next)) next = {date.year, date.month + 1, 1};
    if (!valid_date(next)) next = {date.year + 1, 1, 1};
    ASSERT_EQ(day_number(next), day + 1) << next.year << "-" << next.month << "-" << next.day;
    date = next;
    day += 1;
    ++days;
  }
  EXPECT_EQ(days, 365 * 3 + 366);
}

TEST(Calendar, KnowsWhichDatesExist) {
  struct Case {
    CalendarDate date;
    bool valid;
  };
  for (const Case& c :
       {Case{{2024, 2, 29}, true}, Case{{2023, 2, 29}, false}, Case{{1900, 2, 29}, false},
        Case{{2000, 2, 29}, true}, Case{{2026, 4, 31}, false}, Case{{2026, 12, 31}, true},
        Case{{2026, 13, 1}, false}, Case{{2026, 0, 1}, false}, Case{{2026, 1, 0}, false},
        Case{{0, 1, 1}, false}, Case{{10000, 1, 1}, false}}) {
    EXPECT_EQ(valid_date(c.date), c.valid)
        << c.date.year << "-" << c.date.month << "-" << c.date.day;
  }
}

const CalendarDate kGoldenDates[] = {
    {2024, 2, 29}, {2025, 12, 31}, {2026, 1, 1}, {2026, 12, 18}, {2030, 7, 4},
};

std::string daily_table() {
  std::string table;
  for (const CalendarDate& date : kGoldenDates) {
    for (int level = 1; level <= 3; ++level) {
      char line[64];
      std::snprintf(line, sizeof line, "%04d-%02d-%02d level %d ", date.year, date.month, date.day,
                    level);
      table += line + puzzle_code(daily_puzzle(date, level)).value_or("no code") + "\n";
    }
  }
  return table;
}

TEST(DailyPuzzle, IsTheRecordedPuzzleOfEachDateAndLevel) {
  const std::filesystem::path file = std::filesystem::path(KORVELIX_GOLDEN_DIR) / "daily_codes.txt";
  const std::string table = daily_table();
  if (testing::writing_golden(file, table)) GTEST_SKIP() << "wrote " << file;
  const std::string recorded = testing::golden_record(file);
  EXPECT_EQ(table, recorded) << "the dailies now (see the top of this file to record them):\n"
                             << table;
  EXPECT_EQ(table.find("no code"), std::string::npos);
}

TEST(DailyPuzzle, IsAPuzzleOfItsLevelThatItsCodeGivesBack) {
  for (const CalendarDate& date : kGoldenDates) {
    for (int level = 1; level <= 3; ++level) {
      const Puzzle daily = daily_puzzle(date, level);
      EXPECT_EQ(daily.level, level);
      const CodeReading read = read_puzzle_code(puzzle_code(daily).value_or(""));
      ASSERT_TRUE(read.puzzle) << static_cast<int>(read.refusal);
      EXPECT_EQ(*read.puzzle, daily);
    }
  }
  // Neighbouring days and levels get different puzzles.
  EXPECT_NE(daily_puzzle({2025, 12, 31}, 2), daily_puzzle({2026, 1, 1}, 2));
  EXPECT_NE(daily_puzzle({2026, 1, 1}, 2), daily_puzzle({2026, 1, 1}, 3));
}

}  // namespace
}  // namespace korvelix
