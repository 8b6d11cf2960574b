// The words said after undo, redo and a fill; see comfort_texts.h.
#include "comfort_texts.h"

#include "bilingual_text.h"
#include "spoken_texts.h"

namespace korvelix {
namespace {

// ---- What is said, French and English side by side.
const Bilingual kUndone{"Annulé, ", "Undone, "};
const Bilingual kRedone{"Rétabli, ", "Redone, "};
const Bilingual kNothingToUndo{"Rien à annuler", "Nothing to undo"};
const Bilingual kNothingToRedo{"Rien à rétablir", "Nothing to redo"};
const Bilingual kNothingToFill{"Rien à remplir", "Nothing to fill"};
const Bilingual kColumn{"Colonne ", "Column "};
const Bilingual kRow{"Ligne ", "Row "};
// Begins with a space and in lower case because it continues the text after the column letter.
const Bilingual kAndRow{" et ligne ", " and row "};
const Bilingual kAround{"Autour de ", "Around "};
const Bilingual kSquares{" cases", " squares"};
const Bilingual kSquaresWater{" cases d'eau", " squares water"};
const Bilingual kOneSquareWater{"1 case d'eau", "1 square water"};
// Index by ship length.
const Bilingual kOneFound[5] = {{"", ""},
                                {"Sous-marin trouvé", "Submarine found"},
                                {"Frégate trouvée", "Frigate found"},
                                {"Destroyer trouvé", "Destroyer found"},
                                {"Porte-avions trouvé", "Aircraft carrier found"}};
// The leading space parts the number from the words; kOneFound has none since no number comes
// before it.
const Bilingual kManyFound[5] = {{"", ""},
                                 {" sous-marins trouvés", " submarines found"},
                                 {" frégates trouvées", " frigates found"},
                                 {" destroyers trouvés", " destroyers found"},
                                 {" porte-avions trouvés", " aircraft carriers found"}};

// One square is named by its label, any other count is given as a number, so front() is read only
// when the move holds a square.
std::string squares_of(const Move& move, bool english) {
  if (move.size() == 1) return square_label(move.front().column, move.front().row);
  return std::to_string(move.size()) + kSquares.in(english);
}

}  // namespace

std::string undone_text(const Move& move, bool english) {
  return kUndone.in(english) + squares_of(move, english);
}

std::string redone_text(const Move& move, bool english) {
  return kRedone.in(english) + squares_of(move, english);
}

std::string nothing_to_undo_text(bool english) {
  return kNothingToUndo.in(english);
}

std::string nothing_to_redo_text(bool english) {
  return kNothingToRedo.in(english);
}

// Builds the place first, then the count. For row 4 with played 6, where becomes "Row 4" and count
// "6 squares water", joined by a comma.
std::string fill_text(const WaterFill& fill, int played, bool english) {
  // Tested before the place is built, so a fill of no square names no line or ship.
  if (played <= 0) return kNothingToFill.in(english);
  std::string where;
  // A ship takes precedence over lines. With two lines, the first must be the column and the
  // second the row, because only the first is written as a letter.
  if (fill.ship) {
    where = kAround.in(english) + square_label(fill.ship->column, fill.ship->row);
  } else if (fill.lines.size() == 2) {
    where = kColumn.in(english) + column_letter(fill.lines[0].index) + kAndRow.in(english) +
            std::to_string(fill.lines[1].index);
  } else if (fill.lines.size() == 1) {
    const LineRef line = fill.lines[0];
    where = line.column ? kColumn.in(english) + column_letter(line.index)
                        : kRow.in(english) + std::to_string(line.index);
  }
  const std::string count = played == 1 ? kOneSquareWater.in(english)
                                        : std::to_string(played) + kSquaresWater.in(english);
  // Without a ship and with neither one nor two lines, the count is said alone.
  return where.empty() ? count : where + ", " + count;
}

// Compares the two counts length by length: 4 submarines left before and 2 after gives "2
// submarines found".
std::string found_ships_text(const FleetLeft& before, const FleetLeft& after, bool english) {
  std::string text;
  // The unsigned length stops the loop on reaching 0, before it could wrap around.
  for (std::size_t length = 4; length >= 1; --length) {
    const int found = before.by_length[length] - after.by_length[length];
    // A count that rose gives a negative difference and is passed over like an unchanged one.
    if (found <= 0) continue;
    if (!text.empty()) text += ", ";
    text += found == 1 ? kOneFound[length].in(english)
                       : std::to_string(found) + kManyFound[length].in(english);
  }
  return text;
}

}  // namespace korvelix
