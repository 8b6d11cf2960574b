// The record of play: the clock's arithmetic with times given from outside, and whole
// sequences of games (wins, losses, games left, resets) played on a board with the real
// moves, with the figures each sequence must give.
#include "play_record.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core_fixtures.h"
#include "moves.h"
#include "submarine_swap.h"

namespace korvelix {
namespace {

using testing::board_from_text;
using testing::kSampleFleet;
using testing::RecordingFeedback;

TEST(GameClock, CountsOnlyFromTheFirstMoveWhileActiveAndStopsAtTheEnd) {
  GameClock clock;
  EXPECT_EQ(clock.elapsed_ms(5'000), 0);
  clock.set_window_active(false, 1'000);  // before the first move: nothing to pause
  clock.set_window_active(true, 2'000);
  clock.start(10'000);
  EXPECT_EQ(clock.elapsed_ms(12'500), 2'500);
  clock.start(12'000);  // a second start is no restart
  EXPECT_EQ(clock.elapsed_ms(13'000), 3'000);
  clock.set_window_active(false, 13'000);
  EXPECT_FALSE(clock.running());
  EXPECT_EQ(clock.elapsed_ms(60'000), 3'000);
  clock.set_window_active(false, 61'000);  // still inactive: no new stretch
  clock.set_window_active(true, 70'000);
  EXPECT_EQ(clock.elapsed_ms(71'000), 4'000);
  clock.stop(75'999);
  EXPECT_TRUE(clock.stopped());
  EXPECT_EQ(clock.elapsed_ms(99'000), 8'999);
  EXPECT_EQ(clock.elapsed_seconds(99'000), 8);
  clock.set_window_active(false, 100'000);
  clock.set_window_active(true, 101'000);
  EXPECT_EQ(clock.elapsed_ms(200'000), 8'999);
}

TEST(GameClock, ResumedWaitsForAnActiveWindowAndNeverRunsBackwardsOrPastItsLimit) {
  GameClock kept = GameClock::resumed(65'000);
  EXPECT_TRUE(kept.started());
  EXPECT_EQ(kept.elapsed_ms(1'000'000), 65'000);
  kept.set_window_active(true, 1'000'000);
  EXPECT_EQ(kept.elapsed_ms(1'001'000), 66'000);
  // A monotonic clock should not go back; if it does, no time is taken away, neither when
  // the time is read nor when the running stretch is banked by a pause or the end.
  EXPECT_EQ(kept.elapsed_ms(900'000), 65'000);
  kept.set_window_active(false, 900'000);
  EXPECT_EQ(kept.elapsed_ms(900'000), 65'000);
  kept.set_window_active(true, 950'000);
  kept.stop(940'000);
  EXPECT_EQ(kept.elapsed_ms(2'000'000), 65'000);

  GameClock near_limit = GameClock::resumed(kClockLimitMs - 10);
  near_limit.set_window_active(true, 0);
  EXPECT_EQ(near_limit.elapsed_ms(1'000'000), kClockLimitMs);
  EXPECT_EQ(GameClock::resumed(-5).elapsed_ms(0), 0);
}

TEST(LevelStatistics, MedianOfOddAndEvenCountsAndNoFiguresBeforeAWin) {
  LevelStatistics none;
  EXPECT_FALSE(none.median_seconds());
  EXPECT_FALSE(none.best_seconds());
  EXPECT_FALSE(none.win_rate());

  LevelStatistics odd;
  odd.win_seconds = {90, 30, 60};
  EXPECT_EQ(odd.median_seconds(), 60);
  EXPECT_EQ(odd.best_seconds(), 30);
  LevelStatistics even;
  even.win_seconds = {40, 10, 31, 100};
  EXPECT_EQ(even.median_seconds(), 35);  // (31 + 40) / 2, rounded down
}

TEST(PlayStatistics, KeepsTheBestTimeWhenTheOldestTimesMakeRoom) {
  PlayStatistics statistics;
  statistics.record_win(2, 5, 0);  // the best, and the oldest
  for (std::size_t i = 1; i < kWinTimesKept + 3; ++i) statistics.record_win(2, 100, 1);
  const LevelStatistics& level = statistics.at(2);
  EXPECT_EQ(level.won, static_cast<std::int64_t>(kWinTimesKept) + 3);
  EXPECT_EQ(level.win_seconds.size(), kWinTimesKept);
  EXPECT_EQ(level.best_seconds(), 5);
  EXPECT_TRUE(statistics_consistent(level));
}

// Plays a script on the sample fleet at level 1, one token at a time:
//   N   New in the mode            m  a move (a water square declared)
//   s   a click that changes nothing (the middle button)
//   +S  S seconds pass             h  a hint
//   w   every square marked rightly, the last mark winning
//   l   water declared on a ship: lost
//   O   the game left outside New (the mode goes off)
//   R   the statistics reset
//   I / A  the window inactive / active again
class Script {
 public:
  std::vector<WinReport> wins;
  PlayRecord record;

  void run(const std::string& script) {
    std::istringstream tokens(script);
    std::string token;
    while (tokens >> token) step(token);
  }

 private:
  void step(const std::string& token) {
    switch (token[0]) {
      case 'N':
        state_ = board_from_text(kSampleFleet);
        record.game_begun(state_, 1, "tirage PA : 1 / 1 / 1");
        break;
      case 'm':
        play(MouseButton::left, next_water());
        break;
      case 's':
        play(MouseButton::middle, {5, 5});
        break;
      case '+':
        now_ += 1000 * std::stoll(token.substr(1));
        break;
      case 'h':
        record.hint_given(state_.mark_grid);
        break;
      case 'w':
        for (int c = 1; c <= kSeaSize; ++c) {
          for (int r = 1; r <= kSeaSize; ++r) {
            const bool ship = is_ship_code(state_.solution_grid(c, r));
            if (ship && state_.mark_grid(c, r) != kMarkShip) play(MouseButton::right, {c, r});
            if (!ship && state_.mark_grid(c, r) != kMarkWater) play(MouseButton::left, {c, r});
          }
        }
        break;
      case 'l':
        play(MouseButton::left, {1, 1});
        break;
      case 'O':
        record.leave_game();
        break;
      case 'R':
        record.reset_statistics();
        break;
      case 'I':
        record.set_window_active(false, now_);
        break;
      case 'A':
        record.set_window_active(true, now_);
        break;
      default:
        FAIL() << "no such token " << token;
    }
  }

  SquareRef next_water() {
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        if (state_.solution_grid(c, r) == kWater && state_.mark_grid(c, r) == kMarkBlank) {
          return {c, r};
        }
      }
    }
    return {};
  }

  void play(MouseButton button, SquareRef square) {
    const Grid before = state_.mark_grid;
    play_square(state_, painter_, feedback_, button, square.column, square.row);
    if (auto won = record.move_played(before, state_, now_)) wins.push_back(*won);
  }

  BoardState state_ = board_from_text(kSampleFleet);
  NullPainter painter_;
  RecordingFeedback feedback_;
  std::int64_t now_ = 1'000'000;
};

struct SequenceCase {
  const char* name;
  const char* script;
  // played won lost abandoned current-streak best-streak won-without-hint
  std::array<std::int64_t, 7> counts;
  std::vector<std::int64_t> win_seconds;
};

class GameSequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(GameSequence, GivesItsFigures) {
  const SequenceCase& c = GetParam();
  Script script;
  script.run(c.script);
  const LevelStatistics& f = script.record.statistics().at(1);
  EXPECT_EQ((std::array<std::int64_t, 7>{f.played, f.won, f.lost, f.abandoned(), f.current_streak,
                                         f.best_streak, f.won_without_hint}),
            c.counts);
  EXPECT_EQ(f.win_seconds, c.win_seconds);
  EXPECT_TRUE(statistics_consistent(f));
  // Only level 1 was played.
  EXPECT_EQ(script.record.statistics().at(2), LevelStatistics{});
  EXPECT_EQ(script.record.statistics().at(3), LevelStatistics{});
}

INSTANTIATE_TEST_SUITE_P(
    PlayRecord, GameSequence,
    ::testing::Values(
        SequenceCase{"NoMoveNoGame", "N N h N O", {0, 0, 0, 0, 0, 0, 0}, {}},
        SequenceCase{
            "AClickThatChangesNothingIsNoMove", "N s N s s m N", {1, 0, 0, 1, 0, 0, 0}, {}},
        SequenceCase{"OneWin", "N m +42 w", {1, 1, 0, 0, 1, 1, 1}, {42}},
        SequenceCase{"WinAtTheFirstMoveTakesNoTime", "N +9 w", {1, 1, 0, 0, 1, 1, 1}, {0}},
        SequenceCase{"HintedWinIsAWinWithAHint", "N h m +10 w", {1, 1, 0, 0, 1, 1, 0}, {10}},
        SequenceCase{"LossAtTheFirstMove", "N l", {1, 0, 1, 0, 0, 0, 0}, {}},
        SequenceCase{"NewAndModeOffLeaveAGame", "N m N m O", {2, 0, 0, 2, 0, 0, 0}, {}},
        SequenceCase{"EndedGamesAreNotLeftAgain", "N m w N l N O", {2, 1, 1, 0, 0, 1, 1}, {0}},
        SequenceCase{
            "MovesAfterTheEndCountNothing", "N m w m l +5 s N", {1, 1, 0, 0, 1, 1, 1}, {0}},
        SequenceCase{"StreaksBreakOnLossesAndAbandons",
                     "N m w N m w N m w N l N m w N m N m w N m w",
                     {8, 6, 1, 1, 2, 3, 6},
                     {0, 0, 0, 0, 0, 0}},
        SequenceCase{"ResetForgetsEverything", "N m w N l R", {0, 0, 0, 0, 0, 0, 0}, {}},
        SequenceCase{
            "ResetDuringAGameCountsThatGameAfter", "N m +3 R +4 w", {1, 1, 0, 0, 1, 1, 1}, {7}},
        SequenceCase{
            "TheClockPausesWhileInactive", "N m +10 I +600 A +5 w", {1, 1, 0, 0, 1, 1, 1}, {15}},
        SequenceCase{
            "InactiveBeforeTheFirstMove", "N I +100 m +50 A +20 w", {1, 1, 0, 0, 1, 1, 1}, {20}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayRecord, AWinSaysItsTimeHintsAndWhetherItIsANewBest) {
  Script script;
  script.run("N m +40 h w  N m +30 w  N m +35 w");
  ASSERT_EQ(script.wins.size(), 3u);
  EXPECT_EQ(script.wins[0].seconds, 40);
  EXPECT_EQ(script.wins[0].hints_used, 1);
  EXPECT_TRUE(script.wins[0].new_best);  // the level's first win
  EXPECT_EQ(script.wins[1].best_seconds, 30);
  EXPECT_TRUE(script.wins[1].new_best);
  EXPECT_EQ(script.wins[1].hints_used, 0);
  EXPECT_EQ(script.wins[2].seconds, 35);
  EXPECT_EQ(script.wins[2].best_seconds, 30);
  EXPECT_FALSE(script.wins[2].new_best);
  // Equal to the best is no new best.
  script.run("N m +30 w");
  EXPECT_FALSE(script.wins.back().new_best);
}

// H asked again on a position it was already asked on, for instance once a trial's walk
// has ended, shows the same help and costs nothing more: the win still counts without a
// hint when none was ever asked.
TEST(PlayRecord, AHintCountsOncePerPositionOfTheGame) {
  Script script;
  script.run("N h h");
  EXPECT_EQ(script.record.hints_used(), 1) << "the same position twice";
  script.run("m h h h");
  EXPECT_EQ(script.record.hints_used(), 2) << "a move makes a new position";
  script.run("w");
  ASSERT_EQ(script.wins.size(), 1u);
  EXPECT_EQ(script.wins[0].hints_used, 2);

  // The positions are the game's: a new game's first position is new again.
  script.run("N h m h +5 w");
  EXPECT_EQ(script.wins.back().hints_used, 2);
  script.run("N m m +5 w");
  EXPECT_EQ(script.record.statistics().at(1).won_without_hint, 1);
}

TEST(PlayRecord, KeepsOnlyAGameUnderWayAndRestoresItsClockAndHints) {
  Script script;
  BoardState state = board_from_text(kSampleFleet);
  script.run("N h");
  EXPECT_FALSE(script.record.game_to_keep(state, 0)) << "no move yet";
  script.run("m +12 h");
  ASSERT_TRUE(script.record.game_under_way());
  const auto kept = script.record.game_to_keep(state, 1'012'500);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->elapsed_ms, 12'500);
  EXPECT_EQ(kept->hints_used, 2);

  PlayRecord next;
  next.set_window_active(true, 0);
  next.restore(*kept, 5'000);
  EXPECT_TRUE(next.game_under_way());
  EXPECT_EQ(next.clock().elapsed_ms(6'000), 13'500);
  EXPECT_EQ(next.hints_used(), 2);
  // Leaving a restored game counts it, as any game under way.
  EXPECT_TRUE(next.leave_game());
  EXPECT_EQ(next.statistics().at(1).played, 1);

  script.run("w");
  EXPECT_FALSE(script.record.game_to_keep(state, 0)) << "a won game is not kept";
}

}  // namespace
}  // namespace korvelix
