// Everything a screen reader says about the board, in French and in English: what a square
// shows, before and after the end of a game, the clues of its column and row, and what is
// announced after a move, at a win, at a loss, at New, at start-up and at a language switch.
// The texts are UTF-8 and hold no colon nor semicolon, which speech engines read aloud at
// their default punctuation level: commas and full stops part them.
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

// "C", columns A..J.
std::string column_letter(int column);
// "C5", columns A..J, rows 1..10.
std::string square_label(int column, int row);

// "C5 eau" / "C5 water": no comma, whose pause would lengthen every square said.
std::string square_text(SquareReading reading, bool english, int column, int row);

// The header cells, with the clue the screen shows: "Colonne C, 3" / "Column C, 3",
// "Ligne 5, 1" / "Row 5, 1"; without the number before the first game.
std::string column_header_text(const BoardState& state, bool english, int column);
std::string row_header_text(const BoardState& state, bool english, int row);

// What is left to find in a square's column and row: the clue less the ship marks the line
// holds (given ships included), "Colonne C, 2 à trouver. Ligne 5, complète" / "Column C,
// 2 to find. Row 5, complete", and "1 de trop" / "1 too many" past the clue. Empty before
// the first game.
//
// `judged`: the clues show their states (the single solution mode, see clue_states.h), and
// are said as drawn: "complete" only for a line done, with no blank square left ("0 to
// find" while one is), and "2 to find, too little room" / "2 à trouver, trop peu de place"
// when the blank squares cannot hold what is left to find.
std::string clue_text(const BoardState& state, bool english, int column, int row,
                      bool judged = false);
// One line of it: "Colonne C, 2 à trouver" / "Row 5, complete".
std::string column_left_text(const BoardState& state, bool english, int column,
                             bool judged = false);
std::string row_left_text(const BoardState& state, bool english, int row, bool judged = false);
// What is left in one line, without its name: "2 à trouver", "complete", "1 too many". Said
// after an arrow for the one line the arrow entered (the column after Left or Right, the row
// after Up or Down), which the square's own name already tells.
std::string left_in_column_text(const BoardState& state, bool english, int column,
                                bool judged = false);
std::string left_in_row_text(const BoardState& state, bool english, int row, bool judged = false);

// Spoken at the end of a game.
std::string win_text(bool english);
// "Partie perdue, C5 était un navire" / "Game lost, C5 was a ship".
std::string loss_text(bool english, int column, int row);
// "Nouvelle partie, niveau 2" / "New game, level 2".
std::string new_game_text(bool english, int level);
// A puzzle of the single solution mode started from its code or as the day's puzzle:
// "Puzzle ouvert, niveau 2" / "Puzzle opened, level 2", "Puzzle du jour, niveau 2" /
// "Daily puzzle, level 2".
std::string puzzle_opened_text(bool english, int level);
std::string daily_puzzle_text(bool english, int level);
// A puzzle code spelled for a listener, one character at a time in groups of three parted by
// commas: "2 4 Z, L W A, J S" from "24Z-LWA-JS" (dashes and blanks dropped). English reads a
// lone "A" before another character as the article, so a comma follows it there.
std::string spelled_code(const std::string& code, bool english);
// Said when the code is copied: "Code copié, 2 4 Z, L W A…" / "Code copied, 2 4 Z…".
std::string code_copied_text(bool english, const std::string& code);
// Said once a run, when the first game starts: the game, the level and the keys.
// "Korvelix, level 1. Arrows move, W water, S ship, F2 new game, F1 help".
std::string start_up_text(bool english, int level);
// Said after a switch, in the new language: "Langue, français" / "Language, English".
std::string language_text(bool english);
// Said when an arrow (or Home, End, Page Up, Page Down) would take the cursor off the sea and
// it stays where it is: "Bord" / "Edge".
std::string edge_text(bool english);

// What a screen reader is told as the keys reach an entry of the menu bar, beside the
// caption it reads itself: a menu says that it is one and its name ("menu Niveau" /
// "Level menu"), a command whose caption does not speak gets a name ("?" is "Aide" /
// "Help"); empty when the caption says it all ("Nouveau", "Info").
std::string bar_entry_text(const std::string& caption, bool menu, bool english);
// Down on a command of the bar, which has no items to open: its name and how to run it,
// "Aide. Entrée pour lancer" / "Help. Enter runs it". Never run by Down: New would lose
// the game in progress.
std::string bar_command_text(const std::string& caption, bool english);

// The form of any text that a screen reader speaks: every colon becomes a comma and every
// semicolon a full stop (the word after it then starts with a capital), with the blanks
// before them (a no-break space in French) dropped. Texts written for the screen, such as
// a hint's balloon, go through it before they are spoken.
std::string spoken_form(const std::string& text);

// What is spoken after a move on sea square (column, row), given whether the game was over
// or won before it: the loss, or the square's new state alone ("Eau", "Ship": the square is
// the one just heard under the cursor) followed by the win when the move completed the
// board. `given` as for square_reading.
std::string move_text(const BoardState& after, bool was_over, bool was_won, bool given,
                      bool english, int column, int row);

}  // namespace korvelix
