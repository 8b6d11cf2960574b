// The cursor's moves over the sea; see board_cursor.h.
#include "board_cursor.h"

#include <algorithm>

namespace korvelix {

// Applies one key move to its own copy of the cursor: the switch may leave the sea, and the two
// clamps after it bring the result back.
BoardCursor moved(BoardCursor cursor, CursorMove move) {
  switch (move) {
    case CursorMove::left:
      --cursor.column;
      break;
    case CursorMove::right:
      ++cursor.column;
      break;
    case CursorMove::up:
      --cursor.row;
      break;
    case CursorMove::down:
      ++cursor.row;
      break;
    case CursorMove::row_start:
      cursor.column = 1;
      break;
    case CursorMove::row_end:
      cursor.column = kSeaSize;
      break;
    case CursorMove::column_start:
      cursor.row = 1;
      break;
    case CursorMove::column_end:
      cursor.row = kSeaSize;
      break;
  }
  // A step left from column 1 gives 0 here and returns as 1.
  cursor.column = std::clamp(cursor.column, 1, kSeaSize);
  cursor.row = std::clamp(cursor.row, 1, kSeaSize);
  return cursor;
}

}  // namespace korvelix
