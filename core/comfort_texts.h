// What a screen reader hears after undo, redo and a fill in the single solution mode, in
// French and English, short enough to be said between two keys: "Annulé, D4" / "Undone,
// D4", "Ligne 4, 6 cases d'eau" / "Row 4, 6 squares water". No colon nor semicolon, as in
// spoken_texts.h.
#pragma once

#include <string>

#include "fleet_left.h"
#include "move_list.h"
#include "water_fill.h"

namespace korvelix {

// "Annulé, D4", or for a move of several squares (a fill) "Annulé, 6 cases".
std::string undone_text(const Move& move, bool english);
// "Rétabli, D4" / "Redone, D4", the same way.
std::string redone_text(const Move& move, bool english);
// "Rien à annuler" / "Nothing to undo", "Rien à rétablir" / "Nothing to redo".
std::string nothing_to_undo_text(bool english);
std::string nothing_to_redo_text(bool english);

// What a fill watered, `played` squares of it: "Ligne 4, 6 cases d'eau", "Colonne C et
// ligne 4, 15 cases d'eau", "Autour de C4, 8 cases d'eau" / "Row 4, 6 squares water",
// "Column C and row 4, 15 squares water", "Around C4, 8 squares water"; "Rien à remplir" /
// "Nothing to fill" for a fill of no square.
std::string fill_text(const WaterFill& fill, int played, bool english);

// The ships a move crossed off the fleet panel, largest first, or nothing: "Frégate
// trouvée" / "Frigate found", "2 sous-marins trouvés" / "2 submarines found", several
// lengths parted by commas. Said after the move's own result.
std::string found_ships_text(const FleetLeft& before, const FleetLeft& after, bool english);

}  // namespace korvelix
