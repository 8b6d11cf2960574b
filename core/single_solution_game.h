// New in the single solution mode: puzzles are built with the game's own New, unpainted,
// until what the player is shown fits exactly one fleet; only that puzzle is painted. The
// player sees a puzzle like any other, with the same given ships and water, and never has
// to guess.
#pragma once

#include <string>
#include <vector>

#include "board_painter.h"
#include "board_state.h"
#include "random_source.h"
#include "solver.h"
#include "submarine_swap.h"

namespace korvelix {

// With the program's random source about one level-3 puzzle in thirty-five is kept, so
// this many refused puzzles in a row do not happen; the cap only bounds a source that
// keeps giving the same fleet.
inline constexpr int kSingleSolutionAttempts = 10000;

// How many layouts the fallback lists at most when it chooses the next square to reveal.
inline constexpr int kRevealLayoutLimit = 4096;

struct SingleSolutionGame {
  // The carrier's trace of the puzzle kept, for the hidden trace label.
  std::string trace;
  // Puzzles built, the one kept included: 1..max_attempts.
  int attempts = 0;
  // The squares the fallback revealed, in order; empty when an attempt had one answer.
  std::vector<SquareRef> revealed;
};

// The trials a puzzle of each level needs along Hint's path from the start: none at level
// 1, kLevel2Trials at level 2, kLevel3Trials at level 3.
struct TrialBand {
  int least;
  int most;
};
inline constexpr TrialBand kLevel1Trials = {0, 0};
inline constexpr TrialBand kLevel2Trials = {1, 5};
inline constexpr TrialBand kLevel3Trials = {6, 1000};
TrialBand trial_band(int level);
// The longest chain of rule steps a trial along Hint's path may take in a puzzle the mode
// keeps: a person follows it one hint at a time. At 10 rather than 12, nine chains in ten
// at level 3 take 8 steps or fewer.
inline constexpr int kLongestChain = 10;

// Whether the mode keeps a puzzle built at `level`: the step solver (step_solver.h)
// finishes it from the start (so it has exactly one answer), the trials along Hint's path
// lie in the level's band and none of them has a chain longer than kLongestChain.
bool fits_level(const ShownPuzzle& puzzle, int level);

// Builds puzzles of `level` with NullPainter until one fits the level, at most max_attempts
// of them; when none does, reveals water squares on the last one until it has one answer,
// then more until the step solver finishes it (whatever its trials). Then paints the puzzle
// kept: every sea square blank, then the full repaint.
SingleSolutionGame new_single_solution_game(BoardState& state, RandomSource& random,
                                            BoardPainter& painter, int level,
                                            int max_attempts = kSingleSolutionAttempts);

// Reveals water squares of the hidden fleet, as the swap check does (water mark, square
// still open; no painting here), until what the player is shown fits one fleet. Each
// square is the one that rules out the most of the layouts still possible (of the first
// kRevealLayoutLimit the exact solver lists), the first in column then row order among
// equals. Returns the squares in the order revealed.
std::vector<SquareRef> reveal_until_single_solution(BoardState& state);

// Whether the step solver finishes what is shown from the start, with every rung.
bool reasoning_finishes(const ShownPuzzle& puzzle);

// Reveals water squares as above on a puzzle with one answer until the step solver finishes
// it: each time the first square, in column then row order, of hidden water that the
// solver left undecided. Returns the squares in the order revealed.
std::vector<SquareRef> reveal_until_reasoning_finishes(BoardState& state);

}  // namespace korvelix
