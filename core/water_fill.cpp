// The squares a fill waters, and the fill played; see water_fill.h.
#include "water_fill.h"

#include <algorithm>
#include <cmath>

#include "board_painting.h"
#include "clue_states.h"
#include "fleet_left.h"

namespace korvelix {
namespace {

// Both grids must agree: a square with a mark, or one not kOpen, is left out of a fill.
bool blank_open(const BoardState& state, int column, int row) {
  return state.mark_grid(column, row) == kMarkBlank && state.open_grid(column, row) == kOpen;
}

void sort_squares(std::vector<SquareRef>& squares) {
  std::sort(squares.begin(), squares.end(), [](const SquareRef& a, const SquareRef& b) {
    return a.column != b.column ? a.column < b.column : a.row < b.row;
  });
  // unique drops only neighbouring repeats, so the sort has to come first.
  squares.erase(std::unique(squares.begin(), squares.end()), squares.end());
}

}  // namespace

WaterFill line_fill(const BoardState& state, LineRef line) {
  WaterFill fill;
  int ships = 0;
  for_each_line_square(line, [&](int c, int r) { ships += state.mark_grid(c, r) == kMarkShip; });
  // Equality, not "at least": a line with too many ship marks gets no fill either. A line numbered
  // 0 with no ship marks is ready at once.
  if (ships != line_clue(state, line)) return fill;
  for_each_line_square(line, [&](int c, int r) {
    if (blank_open(state, c, r)) fill.squares.push_back({c, r});
  });
  // A ready line with no blank square left is not listed, so its fill equals an empty one.
  if (!fill.squares.empty()) fill.lines.push_back(line);
  return fill;
}

WaterFill square_fill(const BoardState& state, int column, int row) {
  WaterFill fill;
  if (!inside_sea(column, row)) return fill;
  if (const std::optional<FoundShip> ship = found_ship_on(state.mark_grid, column, row)) {
    // A ship across at column 4, row 2, of length 3 ends at column 6, row 2; the loops then visit
    // columns 3 to 7 and rows 1 to 3.
    const int last_column = ship->column + (ship->across ? ship->length - 1 : 0);
    const int last_row = ship->row + (ship->across ? 0 : ship->length - 1);
    for (int c = ship->column - 1; c <= last_column + 1; ++c) {
      for (int r = ship->row - 1; r <= last_row + 1; ++r) {
        if (inside_sea(c, r) && blank_open(state, c, r)) fill.squares.push_back({c, r});
      }
    }
    if (!fill.squares.empty()) fill.ship = SquareRef{ship->column, ship->row};
    // Returned even when empty: a found ship never falls through to the line fills.
    return fill;
  }
  for (const LineRef line : {LineRef{true, column}, LineRef{false, row}}) {
    const WaterFill one = line_fill(state, line);
    fill.lines.insert(fill.lines.end(), one.lines.begin(), one.lines.end());
    fill.squares.insert(fill.squares.end(), one.squares.begin(), one.squares.end());
  }
  // When both lines are ready, the square where they cross may be in the list twice.
  sort_squares(fill.squares);
  return fill;
}

std::optional<LineRef> clue_at(int x, int y) {
  // The header squares and the grid line after each, as square_at counts the sea's.
  auto index = [](int pixel) {
    // Pixels kPitch + 1 to 2 * kPitch - 1 give 1, and 2 * kPitch gives 2.
    return static_cast<int>(std::lround(std::trunc((pixel - kPitch) / double{kPitch}) + 1.0));
  };
  if (x < 0 || y < 0) return std::nullopt;
  if (y <= kPitch && x > kPitch) {
    const int column = index(x);
    if (column <= kSeaSize) return LineRef{true, column};
  }
  if (x <= kPitch && y > kPitch) {
    const int row = index(y);
    if (row <= kSeaSize) return LineRef{false, row};
  }
  return std::nullopt;
}

int play_fill(BoardState& state, BoardPainter& painter, GameFeedback& feedback,
              const WaterFill& fill) {
  int played = 0;
  for (const SquareRef& square : fill.squares) {
    // Tested before each move, so the move that ends the game is still counted.
    if (state.game_over) break;
    play_square(state, painter, feedback, MouseButton::left, square.column, square.row);
    ++played;
  }
  return played;
}

}  // namespace korvelix
