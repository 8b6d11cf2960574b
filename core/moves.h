// The player's moves: a mouse release on the board becomes a square and a move, and the
// game may end there, lost or won.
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

// StringGridGameMouseUp: x and y in drawing-area pixels, (0, 0) the top-left pixel of
// the header corner; they may lie outside the board.
void board_mouse_up(BoardState& state, BoardPainter& painter, GameFeedback& feedback,
                    MouseButton button, int x, int y);

}  // namespace korvelix
