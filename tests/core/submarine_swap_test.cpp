// The submarine swap check on hand-made boards.
#include "submarine_swap.h"

#include <gtest/gtest.h>

#include "core_fixtures.h"

namespace korvelix {
namespace {

using testing::board_from_text;
using testing::RecordingPainter;

// Hidden submarines (1,1), (3,3), (5,5) in three columns and rows, the given one at
// (10,10); every corner is water and clear of longer ships.
const std::vector<std::string> kThreeApart = {
    "1......4.3",  //
    ".......4.3",  //
    "..1....4.3",  //
    ".......4..",  //
    "....1....2",  //
    ".........2",  //
    "..........",  //
    "333.22....",  //
    "..........",  //
    "......22.1",  //
};

// Hidden submarines (2,2) and (2,6) share column 2; the third is (7,9); (10,1) is given.
const std::vector<std::string> kTwoInAColumn = {
    "...4.....1",  //
    ".1.4......",  //
    "...4....3.",  //
    "...4.22.3.",  //
    "........3.",  //
    ".1........",  //
    "..........",  //
    "...3....22",  //
    "...3..1...",  //
    "...3....22",  //
};

// The solution grid is not touched, so the text must already hold a submarine at the named square.
// Locking that square takes it off the hidden list, which leaves three of the board's four.
BoardState with_given_submarine(const std::vector<std::string>& text, int column, int row) {
  BoardState state = board_from_text(text);
  state.open_grid(column, row) = kLocked;
  state.mark_grid(column, row) = kMarkShip;
  return state;
}

TEST(SubmarineSwap, ThreeCandidatesWithoutASharedCornerRevealTheFirstPairsFirstCorner) {
  BoardState state = with_given_submarine(kThreeApart, 10, 10);
  const auto hidden = hidden_submarines(state);
  ASSERT_EQ(hidden, (std::vector<SquareRef>{{1, 1}, {3, 3}, {5, 5}}));
  // The pairs run first with second, second with third, third with first. A pair's first corner
  // takes the column of its first submarine and the row of its second, so (5,5) with (1,1) gives
  // (5,1) and then (1,5).
  const auto candidates = swap_candidates(state, hidden);
  EXPECT_EQ(candidates[0].first_corner, (SquareRef{1, 3}));
  EXPECT_EQ(candidates[0].second_corner, (SquareRef{3, 1}));
  EXPECT_EQ(candidates[1].first_corner, (SquareRef{3, 5}));
  EXPECT_EQ(candidates[2].first_corner, (SquareRef{5, 1}));
  EXPECT_EQ(candidates[2].second_corner, (SquareRef{1, 5}));

  RecordingPainter painter;
  EXPECT_EQ(check_submarine_swap(state, painter), (SquareRef{1, 3}));
  EXPECT_EQ(painter.calls, (std::vector<std::string>{"water 1 3"})) << "one square only";
  EXPECT_EQ(state.mark_grid(1, 3), kMarkWater);
  // The revealed square gets a water mark but stays open; it is not locked like a given one.
  EXPECT_EQ(state.open_grid(1, 3), kOpen);
  EXPECT_EQ(state.solution_grid(1, 3), kWater);
}

TEST(SubmarineSwap, TwoSubmarinesInOneColumnRevealTheSharedCorner) {
  BoardState state = with_given_submarine(kTwoInAColumn, 10, 1);
  // The second pair, (2,6) with (7,9), has corners (2,9) and (7,6). The third, (7,9) with (2,2),
  // has (7,2) and (2,9). Both hold (2,9).
  const auto candidates = swap_candidates(state, hidden_submarines(state));
  EXPECT_FALSE(candidates[0].is_candidate()) << "a pair in one column is never a candidate";
  // A pair that is no candidate keeps default corners, the same value the check returns when it
  // reveals nothing.
  EXPECT_EQ(candidates[0].first_corner, (SquareRef{}));
  RecordingPainter painter;
  EXPECT_EQ(check_submarine_swap(state, painter), (SquareRef{2, 9}));
  EXPECT_EQ(painter.calls, (std::vector<std::string>{"water 2 9"}));
}

TEST(SubmarineSwap, ALongerShipNextToACornerDisqualifiesItsPairButASubmarineDoesNot) {
  struct Case {
    std::uint8_t code;
    SquareRef revealed;
  };
  // (1,2) touches only the corner (1,3) of the first pair.
  for (const Case& c : {Case{kCarrierCode, {3, 5}}, Case{kDestroyerCode, {3, 5}},
                        Case{kFrigateCode, {3, 5}}, Case{kSubmarineCode, {1, 3}}}) {
    // Each case needs a fresh board, because the check writes a mark and the planted code would
    // carry over.
    BoardState state = with_given_submarine(kThreeApart, 10, 10);
    state.solution_grid(1, 2) = c.code;
    RecordingPainter painter;
    // With the first pair out, (3,3) with (5,5) comes next. It shares no corner with the third
    // pair, so its first corner (3,5) is revealed.
    EXPECT_EQ(check_submarine_swap(state, painter), c.revealed) << "code " << int{c.code};
  }
}

TEST(SubmarineSwap, AWaterMarkedCornerIsStillTheOneRevealed) {
  BoardState state = with_given_submarine(kThreeApart, 10, 10);
  state.mark_grid(1, 3) = kMarkWater;
  RecordingPainter painter;
  // A water mark already on the corner does not send the check on to another pair.
  EXPECT_EQ(check_submarine_swap(state, painter), (SquareRef{1, 3}));
  EXPECT_EQ(state.mark_grid(1, 3), kMarkWater);
}

TEST(SubmarineSwap, NoCandidateLeavesTheBoardAsItWas) {
  BoardState state = with_given_submarine(kThreeApart, 10, 10);
  // A frigate square beside each pair's corners: (2,4) touches (1,3), (3,5) and (1,5).
  state.solution_grid(2, 4) = kFrigateCode;
  const BoardState before = state;
  RecordingPainter painter;
  // All three touches are diagonal, and in the third pair it is the second corner, (1,5), that is
  // touched. One touched corner, first or second, rules a pair out.
  EXPECT_EQ(check_submarine_swap(state, painter), (SquareRef{}));
  EXPECT_TRUE(painter.calls.empty());
  EXPECT_EQ(state.mark_grid, before.mark_grid);
}

TEST(SubmarineSwap, OnlyOpenSubmarinesAreHidden) {
  BoardState state = with_given_submarine(kThreeApart, 3, 3);
  // With (3,3) locked in place of (10,10), the latter is open and takes the last place in the
  // list.
  EXPECT_EQ(hidden_submarines(state), (std::vector<SquareRef>{{1, 1}, {5, 5}, {10, 10}}));
}

}  // namespace
}  // namespace korvelix
