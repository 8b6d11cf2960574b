// The play record's text: what is written reads back the same, the board of a kept game is
// the board that was kept, and hostile files (empty, cut short, huge, wrong numbers,
// figures that do not add up, kept games New could not have made or that contradict their
// puzzle) are refused with a reason, the statistics surviving a refused game.
#include "play_record_text.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "core_fixtures.h"
#include "game_clock.h"
#include "moves.h"
#include "new_game.h"
#include "random_source.h"
#include "single_solution_game.h"
#include "solver.h"

namespace korvelix {
namespace {

using testing::NullPainter;
using testing::RecordingFeedback;

// A game of the mode at `level`, a few moves in: two right water marks and a ship mark on
// a water square (a mistake a player may make and keep).
struct PlayedGame {
  // The live board after the moves, solution included, so a test can compare it with the board
  // rebuilt from the record.
  BoardState state;
  // The marks as New left them, before any move; the squares where these differ from the marks in
  // `state` are the player's own.
  Grid start_marks;
  KeptGame kept;
};

// Makes a puzzle from `seed`, plays three squares through the same play_square the game uses, then
// packs the result with keep_game. The same level and seed are expected to give the same game
// again, which tests that build their expected value a second time rely on.
PlayedGame played_game(int level, std::uint64_t seed) {
  PlayedGame game;
  ClockRandom random(seed);
  NullPainter painter;
  const SingleSolutionGame made = new_single_solution_game(game.state, random, painter, level);
  // This copy has to be taken before the first play_square, because the moves change mark_grid in
  // place and New's own marks could not be told apart afterwards.
  game.start_marks = game.state.mark_grid;
  RecordingFeedback feedback;
  int water_moves = 0;
  bool wrong_ship_mark = false;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      // Passes over ship squares and squares New has already marked. What is left is blank water,
      // where a water mark is right and a ship mark is wrong without losing the game.
      if (game.state.solution_grid(c, r) != kWater || game.state.mark_grid(c, r) != kMarkBlank) {
        continue;
      }
      // The first two blank water squares, going down each column in turn, get a left click and
      // the third a right click. Later squares match neither branch, so the loops run on without
      // changing the board.
      if (water_moves < 2) {
        play_square(game.state, painter, feedback, MouseButton::left, c, r);
        ++water_moves;
      } else if (!wrong_ship_mark) {
        play_square(game.state, painter, feedback, MouseButton::right, c, r);
        wrong_ship_mark = true;
      }
    }
  }
  // 754'321 is the time played in milliseconds and 3 the hints used. They come back in the record
  // as "GAME=<level> 754321 3", the form the hostile GAME lines further down are built on.
  game.kept = keep_game(game.state, game.start_marks, level, 754'321, 3, made.trace);
  return game;
}

// Figures chosen so that the levels differ: level 1 has three games with two wins and a loss,
// level 2 has one abandoned game and no win, level 3 has a single win of 1200. Many hostile lines
// below are wrong only against these counts, so a change here can alter what those cases test.
PlayRecordContents sample_contents(int level = 1) {
  PlayRecordContents contents;
  contents.statistics.record_win(1, 300, 0);
  contents.statistics.record_win(1, 250, 2);
  contents.statistics.record_loss(1);
  contents.statistics.record_abandon(2);
  contents.statistics.record_win(3, 1200, 0);
  // The seed depends on the level alone, so two calls with the same level give equal contents. The
  // line ending test compares a parsed record with a fresh call.
  contents.game = played_game(level, 20261216 + static_cast<std::uint64_t>(level)).kept;
  return contents;
}

TEST(PlayRecordText, ReadsBackWhatItWritesAtEveryLevelWithOrWithoutAGame) {
  for (int level = 1; level <= 3; ++level) {
    SCOPED_TRACE(level);
    const PlayedGame played = played_game(level, 77 + static_cast<std::uint64_t>(level));
    // The streamed text after the expectation is evaluated only when it fails, so the optional is
    // not dereferenced when there is no fault. The same pattern is used throughout these tests.
    EXPECT_FALSE(kept_game_fault(played.kept)) << *kept_game_fault(played.kept);
    PlayRecordContents contents = sample_contents(level);
    // The sample's game gives way to the one played here, because the board comparisons below need
    // the live state that sample_contents throws away.
    contents.game = played.kept;
    const std::string bytes = play_record_bytes(contents);
    const PlayRecordParse parse = parse_play_record(bytes);
    ASSERT_TRUE(parse.contents) << parse.error.value_or("");
    EXPECT_FALSE(parse.game_refused) << *parse.game_refused;
    EXPECT_EQ(*parse.contents, contents);

    // The board rebuilt is the board that was kept.
    const BoardState board = board_of(parse.contents->game.value());
    EXPECT_EQ(board.mark_grid, played.state.mark_grid);
    EXPECT_EQ(board.solution_grid, played.state.solution_grid);
    EXPECT_EQ(board.open_grid, played.state.open_grid);
    EXPECT_EQ(board.fleet_register, played.state.fleet_register);
    EXPECT_TRUE(board.game_started);
    EXPECT_FALSE(board.game_over);
  }
  PlayRecordContents no_game;
  no_game.statistics.record_loss(2);
  // Compares the optional with the whole contents, so a refused parse fails here as well as a
  // wrong figure or a game appearing from nowhere.
  EXPECT_EQ(parse_play_record(play_record_bytes(no_game)).contents, no_game);
}

TEST(PlayRecordText, WritesCrLfAndReadsLfOrCrEndingsAlike) {
  const std::string bytes = play_record_bytes(sample_contents());
  EXPECT_EQ(bytes.substr(0, 19), "[KORVELIX RECORD]\r\n");
  EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
  for (const char* ending : {"\n", "\r"}) {
    std::string other;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      // compare stops at the end of the string, so looking two characters ahead from the last byte
      // is harmless. On a match the extra ++i steps over the LF, and the pair becomes one ending.
      if (bytes.compare(i, 2, "\r\n") == 0) {
        other += ending;
        ++i;
      } else {
        other += bytes[i];
      }
    }
    // Equality with the full sample shows that nothing depends on the ending: the statistics and
    // the kept game, grids and trace included, must come out the same.
    EXPECT_EQ(parse_play_record(other).contents, sample_contents());
  }
}

// Every cut of a good file, at every byte, even inside a number, is refused whole; only the
// line break after the last line may go.
TEST(PlayRecordText, AFileCutShortAnywhereIsRefused) {
  const PlayRecordContents contents = sample_contents(2);
  const std::string bytes = play_record_bytes(contents);
  // The cut limits below rest on these five bytes. With the last two gone the text still ends in
  // END; with a third gone the end mark itself is broken.
  ASSERT_EQ(bytes.substr(bytes.size() - 5), "END\r\n");
  for (std::size_t cut = 0; cut < bytes.size(); ++cut) {
    const PlayRecordParse parse = parse_play_record(std::string_view(bytes).substr(0, cut));
    // For a file of 500 bytes, cuts at 0 to 497 must be refused, while 498 (ending in "END") and
    // 499 (ending in "END" and a lone CR) must read whole.
    if (cut < bytes.size() - 2) {
      EXPECT_TRUE(parse.error) << "cut at " << cut;
      EXPECT_FALSE(parse.contents) << "cut at " << cut;
    } else {
      EXPECT_EQ(parse.contents, contents) << "cut at " << cut;
    }
  }
}

// Replaces the line that starts with `key` + "=" by `line` (or removes it when empty).
std::string with_line(const std::string& bytes, const std::string& key, const std::string& line) {
  // Looking for the line break before the key and the "=" after it keeps the match at the start of
  // a line. The file's first line therefore cannot be replaced this way.
  const std::size_t at = bytes.find("\r\n" + key + "=");
  EXPECT_NE(at, std::string::npos) << key;
  const std::size_t end = bytes.find("\r\n", at + 2);
  // `at` is the CR before the line, so at + 2 keeps that break. The old line goes together with
  // its own ending, so removing a line leaves no blank one behind.
  return bytes.substr(0, at + 2) + line + (line.empty() ? "" : "\r\n") + bytes.substr(end + 2);
}

struct HostileLine {
  // Becomes the last part of the test's name, so it may hold only letters and digits.
  const char* name;
  // The line of the good record to replace. It is separate from `line` because the new text may be
  // empty or begin with another key, as in the LowerCaseKey case.
  const char* key;
  // A std::string and not a char pointer, because one case carries a NUL inside its value and a
  // pointer would end the text there.
  std::string line;
};

class HostileStatistics : public ::testing::TestWithParam<HostileLine> {};

// One bad statistics line costs the whole file, unlike a bad kept game, which is dropped alone.
// The rfind call with position 0 tests whether the error begins with "line ", so the message must
// name a place in the file.
TEST_P(HostileStatistics, RefuseTheWholeFile) {
  const HostileLine& c = GetParam();
  const PlayRecordParse parse =
      parse_play_record(with_line(play_record_bytes(sample_contents()), c.key, c.line));
  EXPECT_FALSE(parse.contents);
  ASSERT_TRUE(parse.error);
  EXPECT_EQ(parse.error->rfind("line ", 0), 0u) << *parse.error;
}

// The cases fall into two groups: lines that are badly formed, and lines that read well but do not
// add up. The counts begin with played, won and lost, so "3 2 2 0 1 1" claims four results from
// three games. "TIMES1=300" gives one time where the sample has two wins. In "12O0" the third
// character is the letter O. The NUL case passes its length, 12, and splits the literal so that
// the escape does not swallow the zeros after it.
INSTANTIATE_TEST_SUITE_P(
    PlayRecordText, HostileStatistics,
    ::testing::Values(HostileLine{"Missing", "LEVEL2", ""},
                      HostileLine{"Negative", "LEVEL2", "LEVEL2=-1 0 0 0 0 0"},
                      HostileLine{"Signed", "LEVEL2", "LEVEL2=+1 0 0 0 0 0"},
                      HostileLine{"FiveCounts", "LEVEL2", "LEVEL2=1 0 0 0 0"},
                      HostileLine{"SevenCounts", "LEVEL2", "LEVEL2=1 0 0 0 0 0 0"},
                      HostileLine{"DoubleBlank", "LEVEL2", "LEVEL2=1  0 0 0 0 0"},
                      HostileLine{"TrailingBlank", "LEVEL2", "LEVEL2=1 0 0 0 0 0 "},
                      HostileLine{"Overflowing", "LEVEL2",
                                  "LEVEL2=99999999999999999999999 0 0 0 0 0"},
                      HostileLine{"LowerCaseKey", "LEVEL2", "level2=1 0 0 0 0 0"},
                      HostileLine{"WonMoreThanPlayed", "LEVEL3", "LEVEL3=1 2 0 0 0 0"},
                      HostileLine{"LostAndWonMoreThanPlayed", "LEVEL1", "LEVEL1=3 2 2 0 1 1"},
                      HostileLine{"StreakAboveBest", "LEVEL3", "LEVEL3=1 1 0 1 0 1"},
                      HostileLine{"NoHintAboveWon", "LEVEL3", "LEVEL3=1 1 0 1 1 2"},
                      HostileLine{"FewerTimesThanWins", "TIMES1", "TIMES1=300"},
                      HostileLine{"MoreTimesThanWins", "TIMES3", "TIMES3=1200 5"},
                      HostileLine{"TimeBeyondTheClock", "TIMES3", "TIMES3=360001"},
                      HostileLine{"TimeNotANumber", "TIMES3", "TIMES3=12O0"},
                      HostileLine{"NulInATime", "TIMES3",
                                  std::string("TIMES3=12\0"
                                              "00",
                                              12)},
                      HostileLine{"VersionTwo", "VERSION", "VERSION=2"}),
    [](const auto& info) { return std::string(info.param.name); });

// The dailies won have a line of their own, written only once one is won, so a record
// without any is byte for byte what it was before the daily puzzle, and older files read.
TEST(PlayRecordText, DailiesAreWrittenOnceWonReadBackAndChecked) {
  PlayRecordContents contents = sample_contents();
  EXPECT_EQ(play_record_bytes(contents).find("DAILY"), std::string::npos);
  // These two days follow each other across a year's end, so the run must grow to 2. Level 2 is
  // then written as "2 2 2 20260101": won, present run, best run and last day won. The leap day at
  // level 3 checks that a real 29 February is accepted.
  contents.statistics.at(2).daily.record_win({2025, 12, 31});
  contents.statistics.at(2).daily.record_win({2026, 1, 1});
  contents.statistics.at(3).daily.record_win({2024, 2, 29});
  const std::string bytes = play_record_bytes(contents);
  EXPECT_NE(bytes.find("\r\nTIMES3=1200\r\nDAILY=0 0 0 0 2 2 2 20260101 1 1 1 20240229\r\nGAME="),
            std::string::npos)
      << bytes;
  EXPECT_EQ(parse_play_record(bytes).contents, contents);
  struct Case {
    const char* what;
    const char* line;
  };
  // The line carries four numbers for each of the three levels. The first case has a run of 3
  // above a best of 2; 20250229 fails because 2025 is not a leap year; a line with nothing but
  // zeros is refused, since the writer leaves the line out when no daily is won.
  for (const Case& c : {Case{"a run above the best", "DAILY=0 0 0 0 2 3 2 20260101 1 1 1 20240229"},
                        Case{"no such date", "DAILY=0 0 0 0 2 2 2 20250229 1 1 1 20240229"},
                        Case{"a date without a win",
                             "DAILY=0 0 0 20260101 2 2 2 20260101 1 1 1 "
                             "20240229"},
                        Case{"one level only", "DAILY=2 2 2 20260101"},
                        Case{"nothing won", "DAILY=0 0 0 0 0 0 0 0 0 0 0 0"},
                        Case{"negative", "DAILY=0 0 0 0 -2 2 2 20260101 1 1 1 20240229"}}) {
    const PlayRecordParse parse = parse_play_record(with_line(bytes, "DAILY", c.line));
    EXPECT_FALSE(parse.contents) << c.what;
    EXPECT_TRUE(parse.error) << c.what;
    // Fatal on purpose: the next line dereferences the problem.
    ASSERT_TRUE(parse.problem) << c.what;
    EXPECT_EQ(parse.problem->key, "DAILY") << c.what;
  }
}

// Why a file is refused, as the facts the window words: the fault, the line and its key.
TEST(PlayRecordText, ARefusalSaysItsFaultAsData) {
  const std::string sample = play_record_bytes(sample_contents());
  struct Case {
    const char* name;
    std::string bytes;
    FileProblem problem;
  } cases[] = {
      {"line missing",
       with_line(sample, "LEVEL2", ""),
       {.fault = FileFault::line_missing, .line = 5, .key = "LEVEL2"}},
      {"other version",
       with_line(sample, "VERSION", "VERSION=2"),
       {.fault = FileFault::line_missing, .line = 2, .key = "VERSION=1"}},
      {"five counts",
       with_line(sample, "LEVEL2", "LEVEL2=1 0 0 0 0"),
       {.fault = FileFault::line_malformed, .line = 5, .key = "LEVEL2"}},
      {"time not a number",
       with_line(sample, "TIMES3", "TIMES3=12O0"),
       {.fault = FileFault::line_malformed, .line = 8, .key = "TIMES3"}},
      {"won more than played",
       with_line(sample, "LEVEL3", "LEVEL3=1 2 0 0 0 0"),
       {.fault = FileFault::figures_disagree, .line = 7, .key = "LEVEL3", .level = 3}},
      {"fewer times than wins",
       with_line(sample, "TIMES1", "TIMES1="),
       {.fault = FileFault::figures_disagree, .line = 3, .key = "LEVEL1", .level = 1}},
      {"cut inside a number",
       sample.substr(0, sample.find("TIMES1=") + 8),
       {.fault = FileFault::cut_short, .key = "END"}},
      {"empty", "", {.fault = FileFault::cut_short, .key = "END"}},
      {"one byte over the cap",
       std::string(play_record_file_cap + 1, '1'),
       {.fault = FileFault::too_large, .cap = play_record_file_cap}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PlayRecordParse parse = parse_play_record(c.bytes);
    EXPECT_FALSE(parse.contents);
    ASSERT_TRUE(parse.problem);
    // The fields are compared one by one, including those a case leaves at their defaults, so a
    // level or cap filled in where it does not belong fails too.
    EXPECT_EQ(parse.problem->fault, c.problem.fault);
    EXPECT_EQ(parse.problem->line, c.problem.line);
    EXPECT_EQ(parse.problem->key, c.problem.key);
    EXPECT_EQ(parse.problem->level, c.problem.level);
    EXPECT_EQ(parse.problem->cap, c.problem.cap);
  }
}

TEST(PlayRecordText, EmptyForeignAndHugeFilesAreRefused) {
  for (const std::string& bytes :
       {std::string(), std::string("\r\n"), std::string("[KORVELIX]\r\nLANGUAGE=FRENCH\r\n"),
        std::string("[KORVELIX RECORD]\r\n"), std::string(3, '\0'),
        std::string(play_record_file_cap + 1, '1')}) {
    const PlayRecordParse parse = parse_play_record(bytes);
    EXPECT_FALSE(parse.contents);
    EXPECT_TRUE(parse.error);
  }
  // More win times than a level keeps, though the count of wins says as many.
  std::string times = "TIMES1=";
  // The bound is inclusive, which gives kWinTimesKept + 1 times, one more than a level may hold.
  // LEVEL1 is set to the same number of wins so that the two lines agree on the count.
  for (std::size_t i = 0; i <= kWinTimesKept; ++i) times += (i ? " 7" : "7");
  const std::string many = with_line(with_line(play_record_bytes({}), "LEVEL1",
                                               "LEVEL1=" + std::to_string(kWinTimesKept + 1) + " " +
                                                   std::to_string(kWinTimesKept + 1) + " 0 0 0 0"),
                                     "TIMES1", times);
  EXPECT_TRUE(parse_play_record(many).error);
}

// A grid line with the square (column, row) of `grid` changed to `mark`.
std::string grid_line(const char* key, Grid grid, int column, int row, std::uint8_t mark) {
  grid(column, row) = mark;
  PlayRecordContents contents;
  KeptGame game;
  // The same grid goes in as both start marks and marks, so `key` may be START or MARKS. The rest
  // of the game keeps its defaults, as only this one line is cut out of the text.
  game.start_marks = grid;
  game.marks = grid;
  contents.game = game;
  const std::string bytes = play_record_bytes(contents);
  const std::size_t at = bytes.find(std::string("\r\n") + key + "=");
  // Takes the text between two line breaks, without either, which is the form with_line expects
  // for its replacement.
  return bytes.substr(at + 2, bytes.find("\r\n", at + 2) - at - 2);
}

TEST(PlayRecordText, AKeptGameThatContradictsItsPuzzleIsRefusedAloneWithItsReason) {
  const PlayedGame played = played_game(1, 4242);
  PlayRecordContents contents = sample_contents();
  contents.game = played.kept;
  const std::string good = play_record_bytes(contents);
  const Grid& start = played.kept.start_marks;
  const Grid& marks = played.kept.marks;
  const BoardState& state = played.state;

  // Squares of the puzzle that show each fault.
  SquareRef ship_open, given_ship, water_open, new_water;
  // Goes through the whole sea without stopping early, so each reference ends on the last square
  // that fits. Columns count from 1, so a column still at 0 means that no such square was found.
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      const bool ship = is_ship_code(state.solution_grid(c, r));
      // The square must be blank in both grids. Changing one mark there then gives the fault
      // wanted, without also touching a mark of New or of the player.
      if (ship && start(c, r) == kMarkBlank && marks(c, r) == kMarkBlank) ship_open = {c, r};
      if (start(c, r) == kMarkShip) given_ship = {c, r};
      if (!ship && start(c, r) == kMarkBlank && marks(c, r) == kMarkBlank) water_open = {c, r};
      if (start(c, r) == kMarkWater) new_water = {c, r};
    }
  }
  ASSERT_NE(ship_open.column, 0);
  ASSERT_NE(water_open.column, 0);
  ASSERT_NE(given_ship.column, 0);

  // Every ship mark right and every water square watered: the game is won.
  Grid won;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      won(c, r) = is_ship_code(state.solution_grid(c, r)) ? kMarkShip : kMarkWater;
    }
  }
  // Writes square (1, 1) with the value it already has, so the helper returns the winning grid
  // unchanged.
  std::string won_line = grid_line("MARKS", won, 1, 1, won(1, 1));

  const FleetRegister& f = played.kept.fleet;
  // Moves only the carrier and keeps its orientation and the other nine ships. At (10, 10) a ship
  // of four squares runs off the sea whichever way it lies.
  auto fleet_line = [&](int carrier_column, int carrier_row) {
    std::string text = "FLEET=" + std::to_string(carrier_column) + " " +
                       std::to_string(carrier_row) + " " + std::to_string(f.carrier.orientation);
    const std::size_t at = good.find("FLEET=");
    std::string rest = good.substr(at, good.find("\r\n", at) - at);
    // Skip the carrier's three numbers.
    std::size_t pos = 6;
    // `pos` starts just after "FLEET=", whose length is 6. Each pass moves it beyond the next
    // blank, so after three it stands on the first number of the second ship.
    for (int k = 0; k < 3; ++k) pos = rest.find(' ', pos) + 1;
    return text + " " + rest.substr(pos);
  };

  // Each entry is a name, a replacement line and the exact reason expected. One line is changed at
  // a time, so the rest of the record still describes the good game. The fleet needs 26 numbers:
  // six ships with column, row and orientation make 18, and four submarines with column and row
  // make 8.
  const std::vector<std::array<std::string, 3>> cases = {
      {"water on a ship", grid_line("MARKS", marks, ship_open.column, ship_open.row, kMarkWater),
       "water marked on a ship: that game was lost"},
      {"a given ship unmarked",
       grid_line("MARKS", marks, given_ship.column, given_ship.row, kMarkBlank),
       "a mark New made is gone"},
      {"New's water taken back",
       grid_line("MARKS", marks, new_water.column, new_water.row, kMarkBlank),
       "a mark New made is gone"},
      {"a given ship in part",
       grid_line("START", start, given_ship.column, given_ship.row, kMarkBlank),
       "a given ship is shown in part"},
      {"a given ship on water",
       grid_line("START", start, water_open.column, water_open.row, kMarkShip),
       "a given ship square holds no ship"},
      {"New's water on a ship",
       grid_line("START", start, ship_open.column, ship_open.row, kMarkWater),
       "New's water on a ship"},
      {"the game was won", won_line, "that game was won"},
      {"a board of nine rows", "MARKS=" + std::string(98, '.'), "MARKS is not a board"},
      {"a board with another sign", "MARKS=" + std::string(99, '.') + "?" + std::string(9, '.'),
       "MARKS is not a board"},
      {"level 4", "GAME=4 754321 3", "no such level"},
      {"level 2 for a level-1 puzzle", "GAME=2 754321 3", "not the given ships of its level"},
      {"a clock past its limit", "GAME=1 " + std::to_string(kClockLimitMs + 1) + " 3",
       "GAME is not level, time and hints"},
      {"too many hints", "GAME=1 754321 " + std::to_string(kHintsLimit + 1), "hints out of range"},
      {"a trace of another shape", "TRACE=tirage PA : 01 / 2 / 3", "trace not as New writes it"},
      {"a carrier off the sea", fleet_line(10, 10), "ship 1 leaves the sea"},
      {"a fleet of 25 numbers", "FLEET=1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1 1",
       "FLEET is not 26 numbers of 0 to 10"},
  };
  for (const auto& [name, line, reason] : cases) {
    SCOPED_TRACE(name);
    // The key comes from the replacement itself, so an entry cannot be aimed at a different line
    // by mistake.
    const std::string key = line.substr(0, line.find('='));
    const PlayRecordParse parse = parse_play_record(with_line(good, key, line));
    ASSERT_TRUE(parse.contents) << parse.error.value_or("");
    // The parse must succeed with the statistics intact and the game absent. A spoiled game must
    // not cost the player the figures.
    EXPECT_EQ(parse.contents->statistics, contents.statistics);
    EXPECT_FALSE(parse.contents->game);
    ASSERT_TRUE(parse.game_refused);
    EXPECT_EQ(*parse.game_refused, "kept game: " + reason);
  }
  // New's water gone from both boards: not what New shows.
  const PlayRecordParse no_water = parse_play_record(
      with_line(with_line(good, "START",
                          grid_line("START", start, new_water.column, new_water.row, kMarkBlank)),
                "MARKS", grid_line("MARKS", marks, new_water.column, new_water.row, kMarkBlank)));
  // Blanking the square in MARKS alone gives "a mark New made is gone", because START still shows
  // it. With both blanked the two grids agree, and the fault can be found only by comparing START
  // with what New shows for this fleet.
  EXPECT_EQ(no_water.game_refused, "kept game: New's water is missing");
  // A line too many after the game.
  const std::string extra = good.substr(0, good.size() - 5) + "MARKS=x\r\nEND\r\n";
  EXPECT_TRUE(parse_play_record(extra).game_refused);
}

// A kept game's moves: written, read back with the game, and judged; a file written before
// moves were kept (no MOVES line) is read with none.
TEST(PlayRecordText, AKeptGameKeepsItsMovesAndAFileWithoutThemIsStillRead) {
  const PlayedGame played = played_game(2, 99);
  const Grid& start = played.kept.start_marks;
  const Grid& marks = played.kept.marks;
  // Each of the played marks a move, then one taken back: water on a water square still
  // blank.
  std::vector<Move> moves;
  SquareRef blank_water;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      // Rebuilds the moves from the difference between the two grids, each holding one square with
      // its mark before and after. The order is that of the grid, which suits played_game because
      // it also goes column by column.
      if (start(c, r) != marks(c, r)) moves.push_back({{c, r, start(c, r), marks(c, r)}});
      if (marks(c, r) == kMarkBlank && played.state.solution_grid(c, r) == kWater) {
        blank_water = {c, r};
      }
    }
  }
  ASSERT_EQ(moves.size(), 3U);
  ASSERT_NE(blank_water.column, 0);
  moves.push_back({{blank_water.column, blank_water.row, kMarkBlank, kMarkWater}});
  PlayRecordContents contents = sample_contents();
  contents.game = played.kept;
  // Three of the four moves count as played. The fourth was taken back, so the marks must not show
  // it, though it stays in the list.
  contents.game->moves = MoveList(moves, 3);
  ASSERT_FALSE(kept_game_fault(*contents.game)) << *kept_game_fault(*contents.game);

  const std::string bytes = play_record_bytes(contents);
  const PlayRecordParse parse = parse_play_record(bytes);
  ASSERT_TRUE(parse.contents) << parse.error.value_or("");
  EXPECT_FALSE(parse.game_refused) << *parse.game_refused;
  EXPECT_EQ(*parse.contents, contents);
  const std::size_t at = bytes.find("\r\nMOVES=3 ");
  ASSERT_NE(at, std::string::npos);
  // A move is written as four characters: column and row counted from 0, then the sign before and
  // the sign after. Water set on the blank square at column 3, row 7 is "26.~". Counting from 0
  // lets column or row 10 fit in one digit.
  const std::string last = std::to_string(blank_water.column - 1) +
                           std::to_string(blank_water.row - 1) + ".~\r\nEND\r\n";
  EXPECT_EQ(bytes.substr(bytes.size() - last.size()), last);

  // Without the line: the same game, no moves.
  const PlayRecordParse old = parse_play_record(with_line(bytes, "MOVES", ""));
  // Both conditions are needed before the game is dereferenced below; a refused game would leave
  // contents without one.
  ASSERT_TRUE(old.contents && old.contents->game);
  EXPECT_FALSE(old.game_refused);
  EXPECT_EQ(old.contents->game->marks, marks);
  EXPECT_TRUE(old.contents->game->moves.moves().empty());
  // A game without moves writes no line: the file is as before.
  PlayRecordContents none = contents;
  none.game->moves = MoveList();
  EXPECT_EQ(play_record_bytes(none).find("MOVES"), std::string::npos);

  const std::string water =
      std::to_string(blank_water.column - 1) + std::to_string(blank_water.row - 1) + ".~";
  // All but the last case fail on the form of the line. "MOVES=2" claims two played moves where
  // one is listed. The last is well formed but counts the water move as played, while the kept
  // marks still show that square blank.
  const std::vector<std::array<std::string, 3>> cases = {
      {"not a move", "MOVES=0 x", "MOVES is not a list of moves"},
      {"no count", "MOVES= " + water, "MOVES is not a list of moves"},
      {"more played than there are", "MOVES=2 " + water, "MOVES is not a list of moves"},
      {"a square cut short", "MOVES=0 " + water.substr(0, 3), "MOVES is not a list of moves"},
      {"a trailing comma", "MOVES=0 " + water + ",", "MOVES is not a list of moves"},
      {"a mark of another sign", "MOVES=0 " + water.substr(0, 3) + "?",
       "MOVES is not a list of moves"},
      {"two blanks", "MOVES=0  " + water, "MOVES is not a list of moves"},
      {"moves that do not lead to the marks", "MOVES=1 " + water,
       "move 1 does not lead to the one after"},
  };
  for (const auto& [name, line, reason] : cases) {
    SCOPED_TRACE(name);
    const PlayRecordParse bad = parse_play_record(with_line(bytes, "MOVES", line));
    ASSERT_TRUE(bad.contents) << bad.error.value_or("");
    EXPECT_EQ(bad.contents->statistics, contents.statistics);
    EXPECT_FALSE(bad.contents->game);
    EXPECT_EQ(bad.game_refused, "kept game: " + reason);
  }
}

// A level-3 puzzle as plain New makes it, with more than one answer: not what New makes in
// the single solution mode, though every line of it is well formed.
TEST(PlayRecordText, AKeptPuzzleWithMoreThanOneAnswerIsRefused) {
  ClockRandom random(31337);
  NullPainter painter;
  BoardState state;
  std::string trace;
  // `random` lives outside the loop, so each pass draws on and makes another puzzle. The loop ends
  // at the first one whose shown marks allow at least two layouts.
  do {
    trace = new_game(state, random, painter, 3);
  } while (count_layouts(shown_puzzle(state), 2) < 2);
  PlayRecordContents contents;
  // No move is made, so the start marks and the present marks are the same grid. That leaves the
  // number of answers as the fault to be found.
  contents.game = keep_game(state, state.mark_grid, 3, 1000, 0, trace);
  const PlayRecordParse parse = parse_play_record(play_record_bytes(contents));
  ASSERT_TRUE(parse.game_refused);
  EXPECT_EQ(*parse.game_refused, "kept game: the puzzle has more than one answer");
}

// Ships placed by hand, each legal alone: two that touch at a corner are no fleet of New.
TEST(PlayRecordText, AFleetWhoseShipsTouchIsRefused) {
  KeptGame game = sample_contents().game.value();
  // Works on a copy, so each call starts from the good fleet with only the fourth submarine moved.
  // An empty text means that no fault was found.
  const auto fault_with = [&](const submarine_position& sub) {
    KeptGame g = game;
    g.fleet.submarines[3] = sub;
    return kept_game_fault(g).value_or("");
  };
  const ship_position& carrier = game.fleet.carrier;
  // Diagonal to the carrier's first square, or on it.
  EXPECT_NE(fault_with({carrier.column, carrier.row}), "");
  // Steps one square back, or forward at the edge, so the submarine stays on the sea. A carrier
  // starting at (5, 3) gives (4, 2), and one starting at (1, 9) gives (2, 8).
  const int c = carrier.column > 1 ? carrier.column - 1 : carrier.column + 1;
  const int r = carrier.row > 1 ? carrier.row - 1 : carrier.row + 1;
  // A horizontal carrier fills a single row, so a square in another row cannot lie on it, and the
  // same holds for columns when it is vertical. The fault expected is therefore touching and not
  // overlapping.
  if (carrier.orientation == kHorizontal ? r != carrier.row : c != carrier.column) {
    EXPECT_NE(fault_with({c, r}).find("touches"), std::string::npos);
  }
}

}  // namespace
}  // namespace korvelix
