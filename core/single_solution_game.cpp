// The single solution New: draw again until one answer, with the reveal as a last resort.
#include "single_solution_game.h"

#include <array>
#include <cassert>

#include "board_painting.h"
#include "new_game.h"
#include "null_painter.h"
#include "solver.h"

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

SingleSolutionGame new_single_solution_game(BoardState& state, RandomSource& random,
                                            BoardPainter& painter, int level, int max_attempts) {
  SingleSolutionGame game;
  NullPainter unseen;
  for (;;) {
    game.trace = new_game(state, random, unseen, level);
    ++game.attempts;
    if (count_layouts(shown_puzzle(state), 2) == 1) break;
    if (game.attempts >= max_attempts) {
      game.revealed = reveal_until_single_solution(state);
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
