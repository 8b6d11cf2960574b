// Puzzle codes: a short text that holds a puzzle of the single solution mode itself (its
// level, its hidden fleet and the squares New showed), so that a player can give it to
// another and both play the same puzzle. A code describes the puzzle, never a draw of New,
// so it stays valid whatever New becomes.
//
// The text is written in an alphabet of 32 characters without look-alikes (no 0, 1, O or
// I), three to a group, and ends with a check character that catches every mistake in one
// character and every swap of two neighbouring characters. Reading one forgives blanks,
// dashes and case.
//
// What the bits hold, most significant first, five to a character:
//   level - 1 (2 bits; 3 is no level), the given destroyer's slot - 1 (1 bit; 0 at level 3),
//   the given frigate's slot - 1 (2 bits), the given submarine's slot - 1 (2 bits), the
//   number of squares New revealed beyond its usual water (2 bits), then the ships in
//   register order: the carrier, the destroyers and the frigates as a place of a ship of
//   their length (8 bits each, line_ship_place), the submarines as a square (7 bits each,
//   (column - 1) * 10 + row - 1), then each revealed square as a submarine's, in increasing
//   order, and zeros up to the last character. Without revealed squares a code has 17
//   characters and its check: 18.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "board_state.h"

namespace korvelix {

inline constexpr std::string_view kCodeAlphabet = "23456789ABCDEFGHJKLMNPQRSTUVWXYZ";
// The characters of a code between two dashes, as it is written.
inline constexpr int kCodeGroup = 3;
// The squares beyond New's usual water (starting_marks) a code can hold: New reveals one
// when two hidden submarines could trade places, and more only when its draws keep having
// more than one answer, which no run of the program has been seen to reach.
inline constexpr int kCodeRevealsLimit = 3;

// A puzzle of the mode as New leaves it: what a code holds.
struct Puzzle {
  int level = 1;
  FleetRegister fleet;
  // mark_grid as New left it: the given ships' squares and the water it showed.
  Grid start_marks;
  bool operator==(const Puzzle&) const = default;
};

// Why a typed code was refused, in the order they are checked.
enum class CodeRefusal {
  none,
  // A character that no code has (O, 0, I, 1, punctuation other than dashes).
  character,
  // Not as many characters as any code has.
  length,
  // The check character does not match: a character was mistyped or two swapped.
  check,
  // The check matches but the code holds no puzzle New can show: no such level, a slot
  // that does not exist, revealed squares out of order or on a ship.
  not_a_puzzle,
  // A ship leaves the sea, or two ships overlap or touch.
  impossible_fleet,
  // What the puzzle shows fits more than one fleet.
  several_answers,
  // One answer, but reasoning cannot find it.
  not_reasoned,
};

struct CodeReading {
  std::optional<Puzzle> puzzle;
  CodeRefusal refusal = CodeRefusal::none;
};

// The puzzle of a board New has just made at `level` (its mark_grid as New left it).
Puzzle puzzle_of(const BoardState& state, int level);

// The code of `puzzle`, grouped ("ABC-DEF-…"); nothing when it is not a puzzle New shows
// (given ships other than its level's, water other than New's) or New revealed more than
// kCodeRevealsLimit squares in it.
std::optional<std::string> puzzle_code(const Puzzle& puzzle);

// The characters of a typed code: blanks and dashes dropped, letters in capitals.
std::string code_characters(std::string_view typed);

// The code written in groups of kCodeGroup joined by dashes.
std::string grouped_code(std::string_view characters);

// The puzzle a typed code holds, checked as far as a game of the mode needs: one answer,
// found by reasoning. The fleet's slots come back in the order the code holds them.
CodeReading read_puzzle_code(std::string_view typed);

// The check character of the characters of a code without it (each in kCodeAlphabet).
char code_check_character(std::string_view characters);

// The board state of a puzzle as New leaves it: solution, given ships locked, marks,
// game_started set.
BoardState board_of(const Puzzle& puzzle);

// The trace the hidden trace label shows for a puzzle from a code: a draw that lays its
// carrier (carrier_draw_of).
std::string trace_of(const Puzzle& puzzle);

}  // namespace korvelix
