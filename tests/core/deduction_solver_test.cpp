// The solver that reasons as a player does: puzzles written as text that it finishes and
// that it must give up on although they have one answer, and over New's puzzles, that it
// never decides a square wrongly and only finishes puzzles with one answer.
#include "deduction_solver.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core_fixtures.h"
#include "new_game.h"

namespace korvelix {
namespace {

using testing::board_from_text;
using testing::NullPainter;
using testing::shown_from_text;

using Lines = std::vector<std::string>;

// '#' ship, '~' water, '.' undecided.
Lines as_text(const Grid& squares) {
  Lines lines;
  for (int row = 1; row <= kSeaSize; ++row) {
    std::string line;
    for (int column = 1; column <= kSeaSize; ++column) {
      const std::uint8_t m = squares(column, row);
      line += m == kMarkShip ? '#' : m == kMarkWater ? '~' : '.';
    }
    lines.push_back(line);
  }
  return lines;
}

// The fleet of `truth` as the solver writes a finished puzzle.
Lines solved(const Lines& truth) {
  Lines lines = truth;
  for (std::string& line : lines) {
    for (char& ch : line) ch = ch == '.' ? '~' : '#';
  }
  return lines;
}

// Where the solver decided something the fleet of `truth` contradicts; "" when nowhere.
std::string wrong_squares(const Grid& squares, const BoardState& truth) {
  std::string wrong;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      const std::uint8_t m = squares(c, r);
      if (m == kMarkBlank) continue;
      if ((m == kMarkShip) != is_ship_code(truth.solution_grid(c, r))) {
        wrong += " " + std::to_string(c) + "," + std::to_string(r);
      }
    }
  }
  return wrong;
}

TEST(DeductionSolver, FinishesAPuzzleThatTheHintsSettle) {
  // A level-1 puzzle of New: the given ships with their water and the empty lines.
  const Lines truth = {
      "..1.......",  //
      "....1.333.",  //
      ".1........",  //
      "..........",  //
      "2.22......",  //
      "2.....4..2",  //
      "......4..2",  //
      ".3....4...",  //
      ".3....4...",  //
      ".3......1.",  //
  };
  const Lines shown = {
      "....~~~~~~",  //
      "~~~..~333~",  //
      "~1~..~~~~~",  //
      "~~~~~~~~~~",  //
      ".~22~~~~..",  //
      ".~~~~~4~..",  //
      ".....~4~..",  //
      ".....~4~..",  //
      ".....~4~..",  //
      ".....~~~..",  //
  };
  const ShownPuzzle puzzle = shown_from_text(truth, shown);
  ASSERT_EQ(count_layouts(puzzle, 2), 1);
  const Deduction deduction = deduce(puzzle);
  EXPECT_TRUE(deduction.finished);
  EXPECT_EQ(as_text(deduction.squares), solved(truth));
}

TEST(DeductionSolver, GivesUpOnAPuzzleWithOneAnswerThatNeedsMoreThanTheHints) {
  // Also a level-1 puzzle of New, with one answer. The hints leave squares in rows 2,
  // 8 and 10 open: settling them takes a longer chain of reasoning than any one hint.
  const Lines truth = {
      "..........",  //
      ".22..4444.",  //
      "..........",  //
      "1..3......",  //
      "...3..22..",  //
      ".1.3......",  //
      "..........",  //
      "3.....22.1",  //
      "3.........",  //
      "3..1......",  //
  };
  const Lines shown = {
      "~~~~~~~~~~",  //
      "....~4444~",  //
      "~~~~~~~~~~",  //
      "1~..~~~~~.",  //
      "~~..~~22~.",  //
      "....~~~~~.",  //
      "~~~~~~~~~~",  //
      "3~.~~.....",  //
      "3~..~.....",  //
      "3~..~.....",  //
  };
  const ShownPuzzle puzzle = shown_from_text(truth, shown);
  ASSERT_EQ(count_layouts(puzzle, 2), 1);
  const Deduction deduction = deduce(puzzle);
  EXPECT_FALSE(deduction.finished);
  EXPECT_EQ(wrong_squares(deduction.squares, board_from_text(truth)), "");
  // Where it stops: every square it decided is right, the rest stays open.
  EXPECT_EQ(as_text(deduction.squares), (Lines{
                                            "~~~~~~~~~~",  //
                                            "~#..~####~",  //
                                            "~~~~~~~~~~",  //
                                            "#~~#~~~~~~",  //
                                            "~~~#~~##~~",  //
                                            "~#~#~~~~~~",  //
                                            "~~~~~~~~~~",  //
                                            "#~.~~~..~.",  //
                                            "#~~~~~~~~~",  //
                                            "#~..~~..~.",  //
                                        }));
}

TEST(DeductionSolver, NeverDecidesASquareWronglyAndFinishesOnlyPuzzlesWithOneAnswer) {
  NullPainter painter;
  BoardState state;
  for (int level = 1; level <= 3; ++level) {
    int finished = 0;
    for (std::uint64_t seed = 1; seed <= 3000; ++seed) {
      ClockRandom random(seed);
      new_game(state, random, painter, level);
      const ShownPuzzle puzzle = shown_puzzle(state);
      const Deduction deduction = deduce(puzzle);
      ASSERT_EQ(wrong_squares(deduction.squares, state), "")
          << "level " << level << ", seed " << seed;
      if (!deduction.finished) continue;
      ++finished;
      ASSERT_EQ(count_layouts(puzzle, 2), 1) << "level " << level << ", seed " << seed;
    }
    // It does settle some of them by itself.
    EXPECT_GT(finished, 0) << "level " << level;
  }
}

}  // namespace
}  // namespace korvelix
