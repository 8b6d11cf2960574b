// Everything a screen reader says about the board, in French and in English: what a square
// shows, before and after the end of a game, the clues of its column and row, and what is
// announced after a move, at a win, at a loss and at New. The texts are UTF-8. French sets
// a blank before a colon, English does not.
#pragma once

#include <string>

#include "board_state.h"

namespace korvelix {

// What a sea square shows, as the player sees it on the screen.
enum class SquareReading {
  empty,           // blank, the game running (or not started)
  water,           // marked water
  ship_mark,       // the player's ship mark while the game runs; a found ship after a win or loss
  given_ship,      // a ship shown from the start
  lost_here,       // the ship the player declared water: the loss
  missed_ship,     // after a loss, a ship the player never marked (framed on the screen)
  unmarked_water,  // after a loss, water the player never marked (still blank)
  wrong_mark,      // after a loss, a ship mark on water
};

// How square (column, row) reads. `given` says whether the square belonged to a ship shown
// from the start of the game: a win locks the found ships too, so the state alone cannot
// tell them apart afterwards.
SquareReading square_reading(const BoardState& state, bool given, int column, int row);

// "eau", "navire donné", "missed ship"...
std::string square_word(SquareReading reading, bool english);

// "C5", columns A..J, rows 1..10.
std::string square_label(int column, int row);

// "C5 : eau" / "C5: water".
std::string square_text(SquareReading reading, bool english, int column, int row);

// The header cells: "Colonne C : 3" / "Column C: 3", "Ligne 5 : 1" / "Row 5: 1"; without the
// number before the first game.
std::string column_header_text(const BoardState& state, bool english, int column);
std::string row_header_text(const BoardState& state, bool english, int row);

// The clues of a square's column and row with the ship marks they hold (given ships
// included): "Colonne C : 3, 1 marqué. Ligne 5 : 1" / "Column C: 3, 1 marked. Row 5: 1".
// Empty before the first game.
std::string clue_text(const BoardState& state, bool english, int column, int row);

// Spoken at the end of a game.
std::string win_text(bool english);
// "Partie perdue : C5 était un navire" / "Game lost: C5 was a ship".
std::string loss_text(bool english, int column, int row);
// "Nouvelle partie, niveau 2" / "New game, level 2".
std::string new_game_text(bool english, int level);

// What is spoken after a move on sea square (column, row), given whether the game was over
// or won before it: the loss, or the square's new reading followed by the win when the move
// completed the board. `given` as for square_reading.
std::string move_text(const BoardState& after, bool was_over, bool was_won, bool given,
                      bool english, int column, int row);

}  // namespace korvelix
