// The texts of puzzle codes and the daily puzzle, French and English side by side: the
// Puzzle menu of the single solution mode, the dialog that asks for a code, and why a code
// is refused.
#pragma once

#include "bilingual.h"
#include "puzzle_code.h"

namespace korvelix {

// The menu on the bar while the mode is on; its items' access letters are their '&'.
inline constexpr Bilingual kPuzzleMenu{"Puzzle", "Puzzle"};
// The first item shows the code of the puzzle under way; it is not a command.
inline constexpr Bilingual kCodeItem{"Code : %1", "Code: %1"};
inline constexpr Bilingual kNoCodeItem{"Code : aucun (partie hors du mode)",
                                       "Code: none (a game from outside the mode)"};
inline constexpr Bilingual kOpenPuzzle{"&Ouvrir un puzzle…", "&Open a puzzle…"};
inline constexpr Bilingual kCopyCode{"&Copier le code", "&Copy the code"};
inline constexpr Bilingual kDailyPuzzle{"Puzzle du &jour", "&Daily puzzle"};

// The dialog that asks for a code.
inline constexpr Bilingual kOpenTitle{"Ouvrir un puzzle", "Open a puzzle"};
inline constexpr Bilingual kOpenPrompt{"Code du puzzle (tirets, espaces et casse au choix) :",
                                       "Puzzle code (dashes, blanks and case as you like):"};
inline constexpr Bilingual kOkButton{"OK", "OK"};
inline constexpr Bilingual kCancelButton{"Annuler", "Cancel"};

// The box that refuses a code; the game under way stays as it was.
inline constexpr Bilingual kRefusedTitle{"Code refusé", "Code refused"};
inline constexpr Bilingual kRefusals[] = {
    {"", ""},
    {"Ce code contient un caractère qu'aucun code n'a. Les codes n'ont ni 0, ni 1, ni O, ni I.",
     "This code has a character no code has. Codes have no 0, 1, O or I."},
    {"Ce code n'a pas le bon nombre de caractères.",
     "This code does not have the right number of characters."},
    {"Ce code a une faute de frappe : un caractère est faux, ou deux sont inversés.",
     "This code has a typing mistake: a character is wrong, or two are swapped."},
    {"Ce code ne décrit aucun puzzle.", "This code describes no puzzle."},
    {"Ce code décrit une flotte impossible : des navires se touchent ou sortent de la mer.",
     "This code describes an impossible fleet: ships touch or leave the sea."},
    {"Le puzzle de ce code a plus d'une solution.", "This code's puzzle has more than one answer."},
    {"Le puzzle de ce code ne se résout pas par le raisonnement seul.",
     "This code's puzzle cannot be solved by reasoning alone."},
};

inline const Bilingual& refusal_text(CodeRefusal refusal) {
  return kRefusals[static_cast<int>(refusal)];
}

}  // namespace korvelix
