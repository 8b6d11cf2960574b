// The ships still to find from the player's marks; see fleet_left.h.
#include "fleet_left.h"

#include <algorithm>

#include "bilingual_text.h"

namespace korvelix {
namespace {

// ---- What is said, French and English side by side; index by ship length.
const Bilingual kStillToFind{"Encore à trouver, ", "Still to find, "};
const Bilingual kAllFound{"Tous les navires sont trouvés", "Every ship is found"};
const Bilingual kOne[5] = {{"", ""},
                           {"sous-marin d'une case", "submarine of 1 square"},
                           {"frégate de 2 cases", "frigate of 2 squares"},
                           {"destroyer de 3 cases", "destroyer of 3 squares"},
                           {"porte-avions de 4 cases", "aircraft carrier of 4 squares"}};
const Bilingual kMany[5] = {{"", ""},
                            {"sous-marins d'une case", "submarines of 1 square"},
                            {"frégates de 2 cases", "frigates of 2 squares"},
                            {"destroyers de 3 cases", "destroyers of 3 squares"},
                            {"porte-avions de 4 cases", "aircraft carriers of 4 squares"}};

bool ship_at(const Grid& marks, int column, int row) {
  return inside_sea(column, row) && marks(column, row) == kMarkShip;
}

// Water or beyond the edge: no ship can go on there.
bool closed_at(const Grid& marks, int column, int row) {
  return !inside_sea(column, row) || marks(column, row) == kMarkWater;
}

// The length of the found ship whose top or left square is (column, row), or 0 when the
// marks there are no whole ship. Only a run's first square is looked at, so each run is
// counted once.
int found_ship_at(const Grid& marks, int column, int row) {
  if (!ship_at(marks, column, row)) return 0;
  const bool across = ship_at(marks, column + 1, row);
  const bool down = ship_at(marks, column, row + 1);
  if (across && down) return 0;
  if (!across && !down) {
    // A single square: closed on every side, or the bottom or right end of a run.
    const bool single = closed_at(marks, column - 1, row) && closed_at(marks, column + 1, row) &&
                        closed_at(marks, column, row - 1) && closed_at(marks, column, row + 1);
    return single ? 1 : 0;
  }
  const int dc = across ? 1 : 0;
  const int dr = across ? 0 : 1;
  if (!closed_at(marks, column - dc, row - dr)) return 0;
  int length = 0;
  while (ship_at(marks, column + dc * length, row + dr * length)) {
    // A mark beside the run bends it into no ship.
    if (ship_at(marks, column + dc * length + dr, row + dr * length + dc) ||
        ship_at(marks, column + dc * length - dr, row + dr * length - dc)) {
      return 0;
    }
    ++length;
  }
  if (!closed_at(marks, column + dc * length, row + dr * length)) return 0;
  return length <= 4 ? length : 0;
}

}  // namespace

FleetLeft fleet_left(const Grid& marks) {
  FleetLeft left;
  left.by_length = kFleetByLength;
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (const int length = found_ship_at(marks, column, row); length > 0) {
        left.by_length[length] = std::max(0, left.by_length[length] - 1);
      }
    }
  }
  return left;
}

std::optional<FoundShip> found_ship_on(const Grid& marks, int column, int row) {
  if (!ship_at(marks, column, row)) return std::nullopt;
  const bool across = ship_at(marks, column - 1, row) || ship_at(marks, column + 1, row);
  const bool down = ship_at(marks, column, row - 1) || ship_at(marks, column, row + 1);
  if (across && down) return std::nullopt;
  const int dc = across ? 1 : 0;
  const int dr = down ? 1 : 0;
  while ((across || down) && ship_at(marks, column - dc, row - dr)) {
    column -= dc;
    row -= dr;
  }
  const int length = found_ship_at(marks, column, row);
  if (length == 0) return std::nullopt;
  return FoundShip{column, row, length, across};
}

std::string fleet_left_text(const FleetLeft& left, bool english) {
  std::string text;
  for (int length = 4; length >= 1; --length) {
    const int count = left.by_length[length];
    if (count == 0) continue;
    text += text.empty() ? kStillToFind.in(english) : std::string(", ");
    text += std::to_string(count) + ' ' + (count == 1 ? kOne : kMany)[length].in(english);
  }
  return text.empty() ? kAllFound.in(english) : text;
}

}  // namespace korvelix
