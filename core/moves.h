// The player's moves: a mouse release, a key or an assistive action becomes a move on a
// square, and the game may end there, lost or won.
#pragma once

#include <string>

#include "board_painter.h"
#include "board_state.h"

namespace korvelix {

enum class MouseButton { left, right, middle };

inline constexpr const char* kLossSound = "WAT.WAV";
inline constexpr const char* kWinSound = "APP.WAV";

// What the end of a game asks of the window besides painting the board.
class GameFeedback {
 public:
  virtual ~GameFeedback() = default;
  // Starts a wave file playing and returns at once.
  virtual void play_sound(const std::string& file_name) = 0;
  virtual void show_win_panel() = 0;
};

// The square under drawing-area pixel (x, y), or false for a release on the header strip,
// on the first pixel of column 1 or row 1, or beyond the board.
bool square_at(int x, int y, int& column, int& row);

// A move on sea square (column, row) with a button's meaning: left declares water, right
// toggles a ship mark, middle changes nothing but runs the win check. Squares outside the
// sea, locked squares and every square after a loss ignore the move. Every way into the
// game (mouse, keys, a screen reader) ends here, so they cannot disagree.
void play_square(BoardState& state, BoardPainter& painter, GameFeedback& feedback,
                 MouseButton button, int column, int row);

// Whether every sea square carries its right mark.
bool board_won(const BoardState& state);

// StringGridGameMouseUp: x and y in drawing-area pixels, (0, 0) the top-left pixel of
// the header corner; they may lie outside the board.
void board_mouse_up(BoardState& state, BoardPainter& painter, GameFeedback& feedback,
                    MouseButton button, int x, int y);

}  // namespace korvelix
