// What the board shows, decided from the board state alone: the header strip with its
// clues, the full repaint and the solution overlay. Pixels are the painter's business.
#pragma once

#include "board_painter.h"
#include "board_state.h"

namespace korvelix {

// Board geometry in drawing-area pixels: 40-pixel squares at a pitch of 41.
inline constexpr int kSquare = 40;
inline constexpr int kPitch = 41;
inline constexpr int kBoardPixels = 11 * kPitch;  // 451

// Aqua header strip, then each column's clue at (41c + 17, 13) and each row's clue at
// (17, 41r + 13). The corner gets no number.
void draw_header(const BoardState& state, BoardPainter& painter);

// The full repaint from the board state; paints nothing before the first game.
void redraw_board(const BoardState& state, BoardPainter& painter);

// The overlay shown after a loss, over the squares the player could still change.
void show_solution(const BoardState& state, BoardPainter& painter);

}  // namespace korvelix
