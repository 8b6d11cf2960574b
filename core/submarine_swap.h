// The last step of New: when two hidden submarines could trade places with the two other
// corners of their rectangle without changing any clue, reveal one of those corners as
// water so that only the true fleet fits what the player is shown.
#pragma once

#include <array>
#include <vector>

#include "board_painter.h"
#include "board_state.h"

namespace korvelix {

struct SquareRef {
  int column = 0;
  int row = 0;
  bool operator==(const SquareRef&) const = default;
};

// One record per pair of hidden submarines; all zeros when the pair is no candidate.
struct SwapCandidate {
  SquareRef first_corner;   // (A.column, B.row)
  SquareRef second_corner;  // (B.column, A.row)
  bool is_candidate() const { return first_corner.column != 0; }
};

// The submarines whose square is open, in slot order.
std::vector<SquareRef> hidden_submarines(const BoardState& state);

// The three pairs (first, second), (second, third), (third, first) of three hidden
// submarines.
std::array<SwapCandidate, 3> swap_candidates(const BoardState& state,
                                             const std::vector<SquareRef>& submarines);

// Reveals at most one square. Returns it, or {0, 0} when nothing was revealed.
SquareRef check_submarine_swap(BoardState& state, BoardPainter& painter);

}  // namespace korvelix
