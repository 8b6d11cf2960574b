// The keyboard cursor over the sea: where it stands and how the keys move it. It is an aid
// of the window, not game state: New keeps it where it is, and nothing saves it.
#pragma once

#include "board_state.h"

namespace korvelix {

struct BoardCursor {
  int column = 1;
  int row = 1;
  friend bool operator==(const BoardCursor&, const BoardCursor&) = default;
};

enum class CursorMove { left, right, up, down, row_start, row_end, column_start, column_end };

// The cursor after one move. It stays on the sea: a step against an edge leaves it where it
// is. row_start and row_end (Home, End) go to the first and last column of its row;
// column_start and column_end (Page Up, Page Down) to the first and last row of its column.
BoardCursor moved(BoardCursor cursor, CursorMove move);

}  // namespace korvelix
