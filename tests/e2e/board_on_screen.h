// Reading the board from a screenshot, as a player's eyes would: where the board's
// drawing area lies in the window, and what each square shows, told apart by the colours
// of the board's pictures (white blank, the slate sea, black silhouettes, red and navy
// frames of the solution display).
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <optional>
#include <ostream>
#include <vector>

namespace korvelix::e2e {

inline constexpr int kPitch = 41;
inline constexpr int kSquare = 40;
inline constexpr int kBoardPixels = 11 * kPitch;

// Where the drawing area's top-left pixel lies in `shot`: the top-left pixel of the aqua
// header corner, with the black grid line 40 pixels to its right and below it. Nothing
// when no header strip shows.
std::optional<QPoint> find_board_origin(const QImage& shot);

enum class SquareLook {
  blank,          // plain white
  water,          // the sea texture alone
  ship_picture,   // a black silhouette on the sea, no white: part of a drawn ship
  ship_mark,      // the bow seen head-on, white and black on the sea: the player's mark
  sunk_mark,      // the bow in a red frame: the ship square whose watering lost
  solution_mark,  // the bow in a navy frame: a ship square the player had not found
  wrong_mark,     // the bow crossed by a red X: a ship mark on water
  other,          // none of these: a fault worth a look
};

const char* name_of(SquareLook look);
std::ostream& operator<<(std::ostream& out, SquareLook look);

// What sea square (column, row), both 1..10, shows on `board`, the 451 x 451 drawing area.
SquareLook look_of(const QImage& board, int column, int row);

// The looks of the hundred sea squares, [column - 1][row - 1].
using BoardLooks = std::vector<std::vector<SquareLook>>;
BoardLooks looks_of(const QImage& board);
int count_looks(const BoardLooks& looks, SquareLook look);

// Fraction of pixels of header square (column, row) that are aqua (the digits cover the
// rest).
double aqua_share(const QImage& board, int column, int row);

// The pixels of one header square's clue: the square with every aqua pixel made white, so
// two images compare equal when they show the same digits.
QImage clue_picture(const QImage& board, int column, int row);
// The same for a 40 x 40 square image.
QImage without_aqua(QImage square);

// The congratulation panel: 177 x 57 at (184, 200) in the window's client area, in the
// desktop's light blue, with OK at (120, 16), 33 x 25, inside it.
inline constexpr QRect kWinPanel(184, 200, 177, 57);

// The share of the panel's place that shows its colour on `window`, a shot of the whole
// window whose menu bar is `menu_bar` pixels high: over a half while the panel shows (the
// caption and OK cover the rest), near nothing once OK has hidden it.
double win_panel_share(const QImage& window, int menu_bar);

}  // namespace korvelix::e2e
