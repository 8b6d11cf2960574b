// A move on a square by button, then the loss or the win check; a mouse release finds its
// square first.
#include "moves.h"

#include <cmath>

#include "board_painting.h"

namespace korvelix {
namespace {

int correct_squares(const BoardState& state) {
  int count = 0;
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      const std::uint8_t mark = state.mark_grid(column, row);
      const std::uint8_t code = state.solution_grid(column, row);
      if ((mark == kMarkWater && code == kWater) || (mark == kMarkShip && is_ship_code(code))) {
        ++count;
      }
    }
  }
  return count;
}

void lose(BoardState& state, BoardPainter& painter, GameFeedback& feedback, int column, int row) {
  feedback.play_sound(kLossSound);
  state.mark_grid(column, row) = kMarkWater;
  show_solution(state, painter);
  state.game_over = true;
}

// Draws and locks every ship the player found, then shows the win panel. Ships given at
// the start, or drawn by an earlier win, are locked already and are skipped.
void win_check(BoardState& state, BoardPainter& painter, GameFeedback& feedback) {
  if (!board_won(state)) return;
  feedback.play_sound(kWinSound);
  for (const ShipRecord& ship : ships_in_register_order(state.fleet_register)) {
    if (state.open_grid(ship.column, ship.row) != kOpen) continue;
    painter.draw_ship_picture(ship.kind, ship.column, ship.row, ship.orientation);
    for_each_ship_square(ship, [&](int c, int r) { state.open_grid(c, r) = kLocked; });
  }
  feedback.show_win_panel();
}

}  // namespace

bool square_at(int x, int y, int& column, int& row) {
  if (x <= kPitch || y <= kPitch) return false;
  // The truncated quotient plus one: column 1 answers to pixels 42..81, column c >= 2 to
  // 41c..41c+40 (its square and the grid line to its right).
  column = static_cast<int>(std::lround(std::trunc((x - kPitch) / double{kPitch}) + 1.0));
  row = static_cast<int>(std::lround(std::trunc((y - kPitch) / double{kPitch}) + 1.0));
  return column <= kSeaSize && row <= kSeaSize;
}

bool board_won(const BoardState& state) {
  return correct_squares(state) == kSeaSize * kSeaSize;
}

void board_mouse_up(BoardState& state, BoardPainter& painter, GameFeedback& feedback,
                    MouseButton button, int x, int y) {
  int column = 0;
  int row = 0;
  if (!square_at(x, y, column, row)) return;
  play_square(state, painter, feedback, button, column, row);
}

void play_square(BoardState& state, BoardPainter& painter, GameFeedback& feedback,
                 MouseButton button, int column, int row) {
  if (state.game_over) return;
  if (!inside_sea(column, row)) return;
  if (state.open_grid(column, row) == kLocked) return;

  std::uint8_t& mark = state.mark_grid(column, row);
  switch (button) {
    case MouseButton::left:
      if (state.solution_grid(column, row) != kWater) {
        lose(state, painter, feedback, column, row);
        return;
      }
      painter.draw_water(column, row);
      mark = kMarkWater;
      break;
    case MouseButton::right:
      if (mark == kMarkWater) return;
      if (mark == kMarkBlank) {
        painter.draw_ship_mark(column, row);
        mark = kMarkShip;
      } else {
        painter.draw_blank(column, row);
        mark = kMarkBlank;
      }
      break;
    case MouseButton::middle:
      break;
  }
  win_check(state, painter, feedback);
}

}  // namespace korvelix
