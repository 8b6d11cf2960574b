// The main window's text table: every text of the window in French and English side by
// side, the captions the window has as designed before any language command, the texts no
// language changes, and the ship panel of each level.
#pragma once

#include "bilingual.h"

namespace korvelix {

// What the language commands set.
inline constexpr Bilingual kNouveau{"Nouveau", "New"};
inline constexpr Bilingual kNiveau{"Niveau", "Level"};
inline constexpr Bilingual kFacile{"Facile", "Easy"};
inline constexpr Bilingual kDifficile{"Difficile", "Difficult"};
inline constexpr Bilingual kExpert{"Pour experts", "For experts"};
inline constexpr Bilingual kSolutionUnique{"Solution unique", "Single solution"};
inline constexpr Bilingual kLangue{"Langue", "Language"};
inline constexpr Bilingual kLabel3{"Ecrit par Pellacor", "Written by Pellacor"};
inline constexpr Bilingual kArsenal{"Navires restant à placer", "Remaining ships to place"};
inline constexpr Bilingual kFrigates{" 2 Frégates (2 cases)", " 2 Frigates (2 squares)"};
inline constexpr Bilingual kSubmarines{" 3 Sous-marins (1 case)", " 3 Submarines (1 square)"};
inline constexpr Bilingual kHelpFile{"KORVELIX_FR.HLP", "KORVELIX_EN.HLP"};
inline constexpr Bilingual kIndice{"Indice", "Hint"};
// Undo and redo, on the bar while the single solution mode is on.
inline constexpr Bilingual kAnnuler{"Annuler", "Undo"};
inline constexpr Bilingual kRetablir{"Rétablir", "Redo"};

// What a screen reader calls the ship pictures of the panel.
inline constexpr Bilingual kCarrierPicture{"Porte-avions", "Aircraft carrier"};
inline constexpr Bilingual kDestroyerPicture{"Destroyer", "Destroyer"};
inline constexpr Bilingual kFrigatePicture{"Frégate", "Frigate"};
inline constexpr Bilingual kSubmarinePicture{"Sous-marin", "Submarine"};

// The ship panel per level: the ships still to find once the level's given ships show.
struct LevelPanel {
  Bilingual carrier;
  bool carrier_picture;
  Bilingual destroyers;
  bool second_destroyer_picture;
};
inline constexpr LevelPanel kLevelPanels[] = {
    {{" 0 Porte-avions (4 cases)", " 0 Aircraft carrier (4 squares)"},
     false,
     {" 1 Destroyer (3 cases)", " 1 Destroyer (3 squares)"},
     false},
    {{" 1 Porte-avions (4 cases)", " 1 Aircraft carrier (4 squares)"},
     true,
     {" 1 Destroyer (3 cases)", " 1 Destroyer (3 squares)"},
     false},
    {{" 1 Porte-avions (4 cases)", " 1 Aircraft carrier (4 squares)"},
     true,
     {" 2 Destroyers (3 cases)", " 2 Destroyers (3 squares)"},
     true},
};

// The window as designed, before any language command: French with its own captions.
inline constexpr const char* kDesignFacile = "1 : Facile";
inline constexpr const char* kDesignDifficile = "2 : Difficile";
inline constexpr const char* kDesignExpert = "3 : Pour Experts";
inline constexpr const char* kDesignLabel3 = "Ecrit par Pellacor ";
inline constexpr const char* kDesignTitle = "KORVELIX";
inline constexpr const char* kTitle = " KORVELIX ";
// Neither language changes these.
inline constexpr const char* kEnglishItem = "English";
inline constexpr const char* kFrancaisItem = "Français";
inline constexpr const char* kInfoItem = "Info";
inline constexpr const char* kAideItem = "?";
inline constexpr const char* kBravo = "  Bravo !";
inline constexpr const char* kSettingsErrorTitle = "Erreur";
inline constexpr const char* kSettingsError = "korvelix error";
inline constexpr const char* kApplicationTitle = "Korvelix";

}  // namespace korvelix
