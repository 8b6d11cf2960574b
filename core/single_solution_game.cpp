// The single solution New: draw again until one answer, with the reveal as a last resort.
#include "single_solution_game.h"

#include <array>
#include <cassert>

#include "board_painting.h"
#include "hint.h"
#include "new_game.h"
#include "null_painter.h"
#include "solver.h"
#include "step_solver.h"

namespace korvelix {

std::vector<SquareRef> reveal_until_single_solution(BoardState& state) {
  std::vector<SquareRef> revealed;
  for (;;) {
    // ship_in[c][r]: how many of the listed layouts put a ship on square (c, r); revealing
    // it as water rules those layouts out.
    std::array<std::array<int, kSeaSize + 1>, kSeaSize + 1> ship_in{};
    int listed = 0;
    count_layouts(shown_puzzle(state), kRevealLayoutLimit, [&](const Grid& layout) {
      ++listed;
      for (int column = 1; column <= kSeaSize; ++column) {
        for (int row = 1; row <= kSeaSize; ++row) {
          if (layout(column, row) != kWater) ++ship_in[column][row];
        }
      }
    });
    // The true fleet always fits what is shown, so one layout left is the answer.
    if (listed <= 1) return revealed;

    SquareRef best;
    int best_ruled_out = 0;
    for (int column = 1; column <= kSeaSize; ++column) {
      for (int row = 1; row <= kSeaSize; ++row) {
        const bool hidden_water = state.solution_grid(column, row) == kWater &&
                                  state.open_grid(column, row) == kOpen &&
                                  state.mark_grid(column, row) == kMarkBlank;
        if (hidden_water && ship_in[column][row] > best_ruled_out) {
          best = {column, row};
          best_ruled_out = ship_in[column][row];
        }
      }
    }
    // Another listed layout differs from the true fleet, so it has a ship square where the
    // fleet has hidden water: some square always rules out at least one layout.
    assert(best_ruled_out > 0);
    if (best_ruled_out == 0) return revealed;
    state.mark_grid(best.column, best.row) = kMarkWater;
    revealed.push_back(best);
  }
}

std::vector<SquareRef> reveal_until_reasoning_finishes(BoardState& state) {
  std::vector<SquareRef> revealed;
  for (;;) {
    StepSolver solver(shown_puzzle(state));
    if (solver.solve()) return revealed;
    // The first hidden water square the solver could not settle. Once the puzzle has one
    // answer the solver never stops on ship squares alone (their lines would settle them),
    // so one is always there.
    SquareRef next;
    for (int column = 1; column <= kSeaSize && next.column == 0; ++column) {
      for (int row = 1; row <= kSeaSize && next.column == 0; ++row) {
        if (solver.at(column, row) == kMarkBlank && state.solution_grid(column, row) == kWater &&
            state.open_grid(column, row) == kOpen && state.mark_grid(column, row) == kMarkBlank) {
          next = {column, row};
        }
      }
    }
    assert(next.column != 0);
    if (next.column == 0) return revealed;
    state.mark_grid(next.column, next.row) = kMarkWater;
    revealed.push_back(next);
  }
}

bool reasoning_finishes(const ShownPuzzle& puzzle) {
  StepSolver solver(puzzle);
  return solver.solve();
}

TrialBand trial_band(int level) {
  if (level == 1) return kLevel1Trials;
  if (level == 2) return kLevel2Trials;
  return kLevel3Trials;
}

bool fits_level(const ShownPuzzle& puzzle, int level) {
  const TrialBand band = trial_band(level);
  // The cheap verdicts first. A puzzle the rules finish has one answer and needs no trial:
  // all level 1 asks. Most puzzles built at levels 2 and 3 have more than one answer, and
  // the exact solver tells so sooner than the rules get stuck.
  StepSolver rules(puzzle);
  if (band.most == 0) return rules.solve(StepRung::fleet);
  Grid answer;
  if (count_layouts(puzzle, 2, [&](const Grid& layout) { answer = layout; }) != 1) return false;
  if (rules.solve(StepRung::fleet)) return band.least == 0;
  // The answer spares Hint's trials the half of their suppositions that cannot break.
  rules.know_answer(answer);
  // Hint's path is followed only until the verdict is known: past the band's most, or a
  // standstill whose trials all take longer chains than kLongestChain; in the open band,
  // first to the standstill where the trial numbered band.least is needed.
  const bool open_ended = band.most >= kLevel3Trials.most;
  StepSolver walker = rules;
  const HintPath path =
      follow_hint_path(walker, open_ended ? band.least - 1 : band.most, kLongestChain);
  if (path.over) {
    // Enough trials: the rest of the path must be finished, its chains as short. The
    // quick solver first, as most puzzles it cannot finish are refused sooner so.
    if (!open_ended || !StepSolver(walker).solve()) return false;
    return follow_hint_path(walker, kAnyChain - 1, kLongestChain).finished;
  }
  return path.finished && path.trials >= band.least && path.trials <= band.most;
}

SingleSolutionGame new_single_solution_game(BoardState& state, RandomSource& random,
                                            BoardPainter& painter, int level, int max_attempts) {
  SingleSolutionGame game;
  NullPainter unseen;
  for (;;) {
    game.trace = new_game(state, random, unseen, level);
    ++game.attempts;
    const ShownPuzzle puzzle = shown_puzzle(state);
    if (fits_level(puzzle, level)) break;
    if (game.attempts >= max_attempts) {
      game.revealed = reveal_until_single_solution(state);
      const std::vector<SquareRef> more = reveal_until_reasoning_finishes(state);
      game.revealed.insert(game.revealed.end(), more.begin(), more.end());
      break;
    }
  }
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) painter.draw_blank(column, row);
  }
  // New paints its puzzle whether or not the first game has started (a level read from
  // the settings file builds one before it), so the repaint must not wait for it either.
  BoardState shown = state;
  shown.game_started = true;
  redraw_board(shown, painter);
  return game;
}

}  // namespace korvelix
