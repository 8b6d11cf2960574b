// New, in its one uninterrupted pass.
#include "new_game.h"

#include "fleet_placement.h"
#include "single_solution_game.h"
#include "starting_position.h"
#include "submarine_swap.h"

namespace korvelix {

std::string new_game(BoardState& state, RandomSource& random, BoardPainter& painter, int level) {
  // The fleet has to be placed before the starting position is laid, and the swap check comes last
  // because it works on the finished board.
  reset_board(state, painter);
  std::string trace = place_fleet(state, random);
  lay_starting_position(state, random, painter, level);
  check_submarine_swap(state, painter);
  return trace;
}

std::string new_game(BoardState& state, RandomSource& random, BoardPainter& painter, int level,
                     bool single_solution) {
  // Passes the same random source through, so either path draws from the caller's sequence; the
  // single solution result is reduced to its trace.
  if (!single_solution) return new_game(state, random, painter, level);
  return new_single_solution_game(state, random, painter, level).trace;
}

}  // namespace korvelix
