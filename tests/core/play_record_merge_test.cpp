// Two copies of the program saving over one play record: each adds only its own changes to
// what the file holds when it saves, so whichever saves first the file ends with every
// game once; streaks go on from the file's; a reset clears what came before it; the game
// under way in the file is replaced only by the copy that answers for it, and a game pushed
// out by another copy's close counts as left. And what a copy counts is what it hands over.
#include "play_record_merge.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "core_fixtures.h"
#include "moves.h"
#include "play_record.h"
#include "play_record_text.h"

namespace korvelix {
namespace {

using Kind = StatisticsChange::Kind;

StatisticsChange won(int level, std::int64_t seconds, int hints = 0) {
  return {Kind::won, level, seconds, hints};
}
StatisticsChange lost(int level) {
  return {Kind::lost, level};
}
StatisticsChange left(int level) {
  return {Kind::left, level};
}
StatisticsChange reset() {
  return {Kind::reset};
}

// played won lost current-streak best-streak won-without-hint
std::array<std::int64_t, 6> counts(const LevelStatistics& f) {
  return {f.played, f.won, f.lost, f.current_streak, f.best_streak, f.won_without_hint};
}

// The file both copies read at start: level 1 with a run of two wins going, best run three.
PlayRecordContents file_at_start() {
  PlayRecordContents contents;
  for (const StatisticsChange& c :
       {won(1, 50), won(1, 60), won(1, 70), lost(1), won(1, 80, 1), won(1, 90)}) {
    contents.statistics.apply(c);
  }
  return contents;
}

// The two copies' saves in one order and the other give the same counts, every game
// counted once, and a file its reader takes back. Only the current run depends on the
// order: the copy that saves last ends the file's run with its own games.
struct TwoCopiesCase {
  const char* name;
  std::vector<StatisticsChange> first;
  std::vector<StatisticsChange> second;
  // Level 1 after both saves, whichever saved first: played won lost best-streak
  // won-without-hint.
  std::array<std::int64_t, 5> level1;
  std::size_t times1;
  std::int64_t current_first_then_second;
  std::int64_t current_second_then_first;
};

class TwoCopies : public ::testing::TestWithParam<TwoCopiesCase> {};

TEST_P(TwoCopies, CountEveryGameOnceInEitherOrder) {
  const TwoCopiesCase& c = GetParam();
  const RecordChanges a{c.first, std::nullopt, std::nullopt};
  const RecordChanges b{c.second, std::nullopt, std::nullopt};
  const PlayRecordContents a_then_b = merge_play_record(merge_play_record(file_at_start(), a), b);
  const PlayRecordContents b_then_a = merge_play_record(merge_play_record(file_at_start(), b), a);
  EXPECT_EQ(a_then_b.statistics.at(1).current_streak, c.current_first_then_second);
  EXPECT_EQ(b_then_a.statistics.at(1).current_streak, c.current_second_then_first);
  for (const PlayRecordContents* merged : {&a_then_b, &b_then_a}) {
    const LevelStatistics& f = merged->statistics.at(1);
    EXPECT_EQ(
        (std::array<std::int64_t, 5>{f.played, f.won, f.lost, f.best_streak, f.won_without_hint}),
        c.level1)
        << (merged == &a_then_b ? "A then B" : "B then A");
    EXPECT_EQ(f.win_seconds.size(), c.times1);
    const PlayRecordParse back = parse_play_record(play_record_bytes(*merged));
    ASSERT_TRUE(back.contents) << back.error.value_or("");
    EXPECT_EQ(*back.contents, *merged);
  }
  // Games of other levels are kept level by level.
  EXPECT_EQ(a_then_b.statistics.at(2), b_then_a.statistics.at(2));
  EXPECT_EQ(a_then_b.statistics.at(3), b_then_a.statistics.at(3));
}

INSTANTIATE_TEST_SUITE_P(
    PlayRecordMerge, TwoCopies,
    ::testing::Values(
        // The fault found: A's win vanished when B, started earlier, saved its loss.
        TwoCopiesCase{"AWinAndALoss", {won(1, 42)}, {lost(1)}, {8, 6, 2, 3, 5}, 6, 0, 1},
        TwoCopiesCase{"WinsOnBothSidesContinueTheFilesRun",
                      {won(1, 30), won(1, 31)},
                      {won(1, 32)},
                      {9, 8, 1, 5, 7},
                      8,
                      5,
                      5},
        TwoCopiesCase{"AGameLeftBreaksTheRun", {won(1, 30)}, {left(1)}, {8, 6, 1, 3, 5}, 6, 0, 1},
        TwoCopiesCase{"OtherLevelsOnly", {won(2, 100)}, {lost(3)}, {6, 5, 1, 3, 4}, 5, 2, 2},
        TwoCopiesCase{"NothingOnOneSide", {}, {won(1, 5), lost(1)}, {8, 6, 2, 3, 5}, 6, 0, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayRecordMerge, AResetClearsWhatTheFileHeldBeforeItAndKeepsWhatCameAfter) {
  // B reset its statistics and then won; A's earlier loss was saved before B's save.
  const PlayRecordContents a_saved =
      merge_play_record(file_at_start(), {{lost(1), won(2, 9)}, std::nullopt, std::nullopt});
  const PlayRecordContents b_saved =
      merge_play_record(a_saved, {{reset(), won(1, 77)}, std::nullopt, std::nullopt});
  EXPECT_EQ(counts(b_saved.statistics.at(1)), (std::array<std::int64_t, 6>{1, 1, 0, 1, 1, 1}));
  EXPECT_EQ(b_saved.statistics.at(1).win_seconds, std::vector<std::int64_t>{77});
  EXPECT_EQ(b_saved.statistics.at(2), LevelStatistics{});
  // A game A ends after B's reset counts on top of it.
  const PlayRecordContents a_again =
      merge_play_record(b_saved, {{won(1, 12)}, std::nullopt, std::nullopt});
  EXPECT_EQ(a_again.statistics.at(1).win_seconds, (std::vector<std::int64_t>{77, 12}));
  EXPECT_EQ(a_again.statistics.at(1).best_seconds(), 12);
}

TEST(PlayRecordMerge, WinTimesJoinTheFilesListWithinTheLimitKeepingTheBest) {
  PlayRecordContents full;
  full.statistics.apply(won(3, 7));
  for (std::size_t i = 1; i < kWinTimesKept; ++i) full.statistics.apply(won(3, 500));
  const PlayRecordContents merged =
      merge_play_record(full, {{won(3, 400), won(3, 300)}, std::nullopt, std::nullopt});
  const LevelStatistics& f = merged.statistics.at(3);
  EXPECT_EQ(f.won, static_cast<std::int64_t>(kWinTimesKept) + 2);
  EXPECT_EQ(f.win_seconds.size(), kWinTimesKept);
  EXPECT_EQ(f.best_seconds(), 7);
  EXPECT_EQ(f.win_seconds.back(), 300);
  EXPECT_TRUE(statistics_consistent(f));
}

// Dailies won by two copies: the same day's daily won in both counts once, whichever saves
// first; a daily of another day adds, and the run joins the days when the later one saves
// last.
TEST(PlayRecordMerge, DailiesWonInTwoCopiesCountEachDateOnce) {
  const auto daily = [](int level, std::int64_t date) {
    return StatisticsChange{Kind::daily_won, level, 0, 0, date};
  };
  const RecordChanges a{{won(2, 40), daily(2, 20261217)}, std::nullopt, std::nullopt};
  const RecordChanges same_day{{won(2, 50), daily(2, 20261217)}, std::nullopt, std::nullopt};
  const RecordChanges next_day{{won(2, 60), daily(2, 20261218)}, std::nullopt, std::nullopt};
  for (const auto& [first, second] : {std::pair{a, same_day}, std::pair{same_day, a}}) {
    const PlayRecordContents merged =
        merge_play_record(merge_play_record(PlayRecordContents{}, first), second);
    const DailyStatistics& d = merged.statistics.at(2).daily;
    EXPECT_EQ(d.won, 1);
    EXPECT_EQ(d.best_run, 1);
    EXPECT_EQ(merged.statistics.at(2).won, 2) << "both wins still count as games";
  }
  const PlayRecordContents in_order =
      merge_play_record(merge_play_record(PlayRecordContents{}, a), next_day);
  EXPECT_EQ(in_order.statistics.at(2).daily, (DailyStatistics{2, 2, 2, 20261218}));
  const PlayRecordContents late_first =
      merge_play_record(merge_play_record(PlayRecordContents{}, next_day), a);
  EXPECT_EQ(late_first.statistics.at(2).daily.won, 2);
  EXPECT_EQ(late_first.statistics.at(2).daily.last_date, 20261218);
  for (const PlayRecordContents* merged : {&in_order, &late_first}) {
    EXPECT_TRUE(daily_consistent(merged->statistics.at(2).daily));
    const PlayRecordParse back = parse_play_record(play_record_bytes(*merged));
    ASSERT_TRUE(back.contents) << back.error.value_or("");
    EXPECT_EQ(*back.contents, *merged);
  }
}

// Three distinct puzzles; merge never judges a game, so only what tells puzzles apart is set.
KeptGame game(int level, std::int32_t carrier_column, std::int64_t elapsed_ms = 1000) {
  KeptGame g;
  g.level = level;
  g.fleet.carrier = {carrier_column, 1, 1};
  g.elapsed_ms = elapsed_ms;
  return g;
}

struct GameCase {
  const char* name;
  std::optional<KeptGame> in_file;
  std::optional<KeptGame> ours;
  std::optional<KeptGame> mine;
  std::optional<KeptGame> kept;
  // Games counted as left at the game's level by this save.
  int left_at_level2;
};

class KeptGameOfTwoCopies : public ::testing::TestWithParam<GameCase> {};

TEST_P(KeptGameOfTwoCopies, IsReplacedOnlyByItsOwnCopyAndNeverLostSilently) {
  const GameCase& c = GetParam();
  PlayRecordContents file;
  file.game = c.in_file;
  const PlayRecordContents merged = merge_play_record(file, {{}, c.mine, c.ours});
  EXPECT_EQ(merged.game, c.kept);
  EXPECT_EQ(merged.statistics.at(2).played, c.left_at_level2);
  EXPECT_EQ(merged.statistics.at(2).abandoned(), c.left_at_level2);
}

INSTANTIATE_TEST_SUITE_P(
    PlayRecordMerge, KeptGameOfTwoCopies,
    ::testing::Values(
        GameCase{"NoGameAnywhere", std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0},
        GameCase{"MineIsKept", std::nullopt, std::nullopt, game(2, 1), game(2, 1), 0},
        // This copy took the file's game and played it on, or ended it.
        GameCase{"OursPlayedOn", game(2, 1), game(2, 1), game(2, 1, 9000), game(2, 1, 9000), 0},
        GameCase{"OursEnded", game(2, 1), game(2, 1), std::nullopt, std::nullopt, 0},
        // This copy took the file's game, left it by New (counted then) and keeps another.
        GameCase{"OursLeftForAnother", game(2, 1), game(2, 1), game(1, 4), game(1, 4), 0},
        // Another copy closed during a game: it stays while this copy keeps none.
        GameCase{"TheirsStays", game(2, 1), std::nullopt, std::nullopt, game(2, 1), 0},
        GameCase{"TheirsStaysWhenOursIsAnother", game(2, 1), game(1, 4), std::nullopt, game(2, 1),
                 0},
        // Both closed during a game: the last to close keeps its game, the other counts as
        // a game left.
        GameCase{"LastToCloseKeepsItsGame", game(2, 1), std::nullopt, game(1, 4), game(1, 4), 1},
        // Both copies play on the one game the file kept: no second count.
        GameCase{"ThatSamePuzzle", game(2, 1), std::nullopt, game(2, 1, 5000), game(2, 1, 5000),
                 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PlayRecordMerge, ALevelAtTheCountLimitCountsNoMoreGamesAndTheFileReadsBack) {
  const std::string full_level =
      "[KORVELIX RECORD]\r\nVERSION=1\r\nLEVEL1=999999999999 0 999999999999 0 0 0\r\nTIMES1=\r\n"
      "LEVEL2=0 0 0 0 0 0\r\nTIMES2=\r\nLEVEL3=0 0 0 0 0 0\r\nTIMES3=\r\nEND\r\n";
  const PlayRecordParse read = parse_play_record(full_level);
  ASSERT_TRUE(read.contents) << read.error.value_or("");
  for (const StatisticsChange& change : {won(1, 5), lost(1), left(1)}) {
    const PlayRecordContents merged = merge_play_record(*read.contents, {{change}, {}, {}});
    EXPECT_EQ(merged.statistics.at(1), read.contents->statistics.at(1));
    EXPECT_EQ(play_record_bytes(merged), full_level);
  }
  // One below the limit: the last game still counts, and its file reads back.
  PlayRecordContents almost = *read.contents;
  almost.statistics.at(1).played -= 1;
  almost.statistics.at(1).lost -= 1;
  const PlayRecordContents last = merge_play_record(almost, {{won(1, 5)}, {}, {}});
  EXPECT_EQ(last.statistics.at(1).played, kCountLimit);
  EXPECT_EQ(last.statistics.at(1).won, 1);
  EXPECT_TRUE(parse_play_record(play_record_bytes(last)).contents);
}

// What a copy counts is what it hands to a save, and a save it was told of is not handed
// over again.
TEST(PlayRecordMerge, ACopyHandsOverEachChangeOnceAndShowsTheFileAfterASave) {
  PlayRecord record;
  BoardState state = testing::board_from_text(testing::kSampleFleet);
  testing::NullPainter painter;
  testing::RecordingFeedback feedback;
  auto play = [&](MouseButton button, int column, int row, std::int64_t now) {
    const Grid before = state.mark_grid;
    play_square(state, painter, feedback, button, column, row);
    record.move_played(before, state, now);
  };
  record.game_begun(state, 2, "tirage");
  play(MouseButton::left, 1, 1, 1'000);  // (1, 1) holds a ship: lost
  record.reset_statistics();
  EXPECT_EQ(record.unsaved_changes(), (std::vector<StatisticsChange>{lost(2), reset()}));

  PlayStatistics in_file;
  in_file.apply(won(3, 40));
  record.mark_saved(in_file);
  EXPECT_TRUE(record.unsaved_changes().empty());
  EXPECT_FALSE(record.unsaved());
  EXPECT_EQ(record.statistics(), in_file);
}

}  // namespace
}  // namespace korvelix
