// The submarine swap check. Two hidden submarines at opposite corners of a rectangle whose
// other two corners are water could move there without changing any clue; when no longer
// ship touches either corner, the swapped fleet is a second solution, so one corner is
// revealed.
#include "submarine_swap.h"

namespace korvelix {
namespace {

bool is_water(const BoardState& state, SquareRef square) {
  return state.solution_grid(square.column, square.row) == kWater;
}

// No frigate, destroyer or carrier square among the corner's neighbours inside the sea.
bool clear_of_longer_ships(const BoardState& state, SquareRef square) {
  for (int c = square.column - 1; c <= square.column + 1; ++c) {
    for (int r = square.row - 1; r <= square.row + 1; ++r) {
      if ((c == square.column && r == square.row) || !inside_sea(c, r)) continue;
      const std::uint8_t code = state.solution_grid(c, r);
      if (code >= kFrigateCode && code <= kCarrierCode) return false;
    }
  }
  return true;
}

void reveal(BoardState& state, BoardPainter& painter, SquareRef square) {
  painter.draw_water(square.column, square.row);
  state.mark_grid(square.column, square.row) = kMarkWater;
}

}  // namespace

std::vector<SquareRef> hidden_submarines(const BoardState& state) {
  std::vector<SquareRef> hidden;
  for (const submarine_position& sub : state.fleet_register.submarines) {
    if (state.open_grid(sub.column, sub.row) == kOpen) hidden.push_back({sub.column, sub.row});
  }
  return hidden;
}

std::array<SwapCandidate, 3> swap_candidates(const BoardState& state,
                                             const std::vector<SquareRef>& submarines) {
  std::array<SwapCandidate, 3> candidates{};
  if (submarines.size() < 3) return candidates;
  constexpr int kPairs[3][2] = {{0, 1}, {1, 2}, {2, 0}};
  for (int p = 0; p < 3; ++p) {
    const SquareRef a = submarines[kPairs[p][0]];
    const SquareRef b = submarines[kPairs[p][1]];
    const SquareRef first{a.column, b.row};
    const SquareRef second{b.column, a.row};
    if (is_water(state, first) && is_water(state, second) &&
        clear_of_longer_ships(state, first) && clear_of_longer_ships(state, second)) {
      candidates[p] = {first, second};
    }
  }
  return candidates;
}

SquareRef check_submarine_swap(BoardState& state, BoardPainter& painter) {
  const std::array<SwapCandidate, 3> candidates =
      swap_candidates(state, hidden_submarines(state));

  std::array<SquareRef, 6> corners{};
  for (int p = 0; p < 3; ++p) {
    corners[2 * p] = candidates[p].first_corner;
    corners[2 * p + 1] = candidates[p].second_corner;
  }
  for (int i = 0; i < 5; ++i) {
    for (int j = i + 1; j < 6; ++j) {
      if (corners[i].column != 0 && corners[j].column != 0 && corners[i] == corners[j]) {
        reveal(state, painter, corners[i]);
        return corners[i];
      }
    }
  }
  for (const SwapCandidate& candidate : candidates) {
    if (candidate.is_candidate()) {
      reveal(state, painter, candidate.first_corner);
      return candidate.first_corner;
    }
  }
  return {};
}

}  // namespace korvelix
