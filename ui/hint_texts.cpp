// The hint's texts, French and English side by side. A line's number counts ship squares,
// a place holds a ship; one of either takes the singular. French puts a no-break space
// (U+00A0) before ":", ";", "!" and "?", so no line of a balloon starts with one.
#include "hint_texts.h"

#include <QStringList>

#include "bilingual.h"
#include "fleet_left.h"

namespace korvelix {
namespace {

// Builds the sentences of a hint by filling bilingual templates with squares, lines, numbers and
// ship names. hint_text words the hint's step through reason_text, which first makes the verdict
// clause ("C4 is water") and then sets it in the template its rule selects; trials and squares
// without room get their middle part from breakage_text and no_room_text. hint_walk_text reuses
// both hint_text and reason_text to tell a trial's chain link by link. The texts depend only on
// the arguments and these constant tables, so the order of calls does not matter.
#define NBSP "\u00a0"

// %1 the square, %2 the line ("Ligne 4", "Colonne C"), %3 a number, unless said otherwise.
const Bilingual kRow{"ligne %1", "row %1"};
// Both French line names are feminine, which lets the templates below write "la %1" or "la %2"
// before either one.
const Bilingual kColumn{"colonne %1", "column %1"};
// The verdict clauses. They carry no capital and no full stop, because the templates set them
// after a colon or a comma and close the sentence themselves.
const Bilingual kIsWater{"%1 est de l'eau", "%1 is water"};
const Bilingual kIsShip{"%1 est un navire", "%1 is a ship"};
// A link of a trial's chain holds only under the supposition.
const Bilingual kWouldBeWater{"%1 serait de l'eau", "%1 would be water"};
const Bilingual kWouldBeShip{"%1 serait un navire", "%1 would be a ship"};
// The walk through a trial's chain: %1 the link, %2 the links, %3 the supposed square.
const Bilingual kWalkInvite{"H encore" NBSP ": la chaîne pas à pas, en %1 étapes.",
                            "H again: the chain step by step, %1 steps."};
// The count is in the words here, so this template has no marker and must be used without arg.
const Bilingual kWalkInviteOne{"H encore" NBSP ": la chaîne, en une étape.",
                               "H again: the chain, one step."};
// %4 is a whole sentence, the link's own reason, so it follows a full stop and the template adds
// none after it.
const Bilingual kLinkIfShip{"Étape %1/%2 si %3 était un navire. %4",
                            "Step %1/%2 if %3 were a ship. %4"};
const Bilingual kLinkIfWater{"Étape %1/%2 si %3 était de l'eau. %4",
                             "Step %1/%2 if %3 were water. %4"};
// %1 is the hint's full text, already punctuated. Both languages share the word, yet the pair is
// kept so that it goes through text_in like the others.
const Bilingual kConclusion{"Conclusion. %1", "Conclusion. %1"};
const Bilingual kLineComplete{"%1" NBSP ": ses %2 cases de navire sont trouvées, %3.",
                              "%1 has its %2 ship squares: %3."};
// The singular templates write the number out in words, so the verdict moves down one marker, here
// from %3 to %2. The caller must pass one argument fewer than for the plural.
const Bilingual kLineCompleteOne{"%1" NBSP ": sa case de navire est trouvée, %2.",
                                 "%1 has its ship square: %2."};
// For a line whose number is 0, where "its 0 ship squares" would read badly. %2 is the verdict.
const Bilingual kLineEmpty{"%1 n'a aucune case de navire" NBSP ": %2.",
                           "%1 has no ship square: %2."};
const Bilingual kLineShort{
    "%1" NBSP ": ses %2 cases de navire ne tiennent que sur ses cases encore libres, %3.",
    "%1 needs every open square for its %2 ship squares: %3."};
const Bilingual kLineShortOne{"%1" NBSP
                              ": sa case de navire ne tient que sur sa dernière case libre, %2.",
                              "%1 needs its last open square for its ship square: %2."};
// %1 is the hinted square and %2 the square it touches at a corner; %3 is the verdict.
const Bilingual kCorner{"Les navires ne se touchent pas, même par un coin" NBSP
                        "; %1 touche %2" NBSP ": %3.",
                        "Ships never touch, not even at a corner; %1 touches %2: %3."};
// %1 is the square, %2 the length of the line a ship there would make, %3 the verdict.
const Bilingual kRunTooLong{
    "Un navire en %1 formerait une ligne de %2 cases, plus longue que tous les navires qui "
    "manquent" NBSP ": %3.",
    "A ship at %1 would make a line of %2 squares, longer than any ship still missing: %3."};
// Stands in for kRunTooLong when no ship is left to compare with. %1 is the verdict.
const Bilingual kFleetFound{"Tous les navires sont trouvés" NBSP ": %1.",
                            "Every ship is found: %1."};
// %1 is the missing ship, article included, and %2 the verdict. The plural below puts the number
// of places first, which shifts both by one.
const Bilingual kOnlyPlace{"Un seul emplacement reste pour %1" NBSP ": %2.",
                           "Only one place is left for %1: %2."};
const Bilingual kOnlyPlaces{"Il ne reste que %1 emplacements pour %2" NBSP ": %3.",
                            "Only %1 places are left for %2: %3."};
// %1 is the ship or ships, %2 the covered square, %3 the verdict.
const Bilingual kEveryPlace{"Tous les emplacements qui restent pour %1 couvrent %2" NBSP ": %3.",
                            "Every place left for %1 covers %2: %3."};
// The longest missing ships placed together: %1 the ships, %2 the square, %3 the verdict
// (%2 the verdict where the square is not named).
const Bilingual kJointOneWay{"%1 ne tiennent ensemble que d'une façon" NBSP ": %2.",
                             "%1 fit together in only one way: %2."};
const Bilingual kJointCover{"Toutes les façons de placer ensemble %1 couvrent %2" NBSP ": %3.",
                            "Every way to place %1 together covers %2: %3."};
const Bilingual kJointOneWayBeside{"%1 ne tiennent ensemble que d'une façon, qui touche %2" NBSP
                                   ": %3.",
                                   "%1 fit together in only one way, which touches %2: %3."};
const Bilingual kJointBeside{"Toutes les façons de placer ensemble %1 touchent %2" NBSP ": %3.",
                             "Every way to place %1 together touches %2: %3."};
// The two joints of a list: kComma between the earlier names, kAnd before the last one.
const Bilingual kAnd{"%1 et %2", "%1 and %2"};
const Bilingual kComma{"%1, %2", "%1, %2"};
// No room: %1 the square, then the reason's facts, last the verdict.
const Bilingual kNoRoomGaps{
    "Aucun navire qui manque ne tient sur %1" NBSP
    ": le plus court a %2 cases et l'eau n'en "
    "laisse que %3 de suite" NBSP "; %4.",
    "No missing ship fits on %1: the shortest is %2 squares long and the water leaves only %3 "
    "in a row there; %4."};
// The stretch of one square is in the words, so the verdict is %3 here and %4 in kNoRoomGaps.
const Bilingual kNoRoomGapsOne{
    "Aucun navire qui manque ne tient sur %1" NBSP
    ": le plus court a %2 cases et l'eau n'en "
    "laisse qu'une" NBSP "; %3.",
    "No missing ship fits on %1: the shortest is %2 squares long and the water leaves only "
    "this one; %3."};
// %2 is the line and %3 its number; the line must come in lower case because it stands inside the
// sentence.
const Bilingual kNoRoomNumber{"Aucun navire qui manque ne tient sur %1" NBSP
                              ": il ferait passer la %2 au-delà de %3" NBSP "; %4.",
                              "No missing ship fits on %1: it would take %2 over %3; %4."};
const Bilingual kNoRoomSquares{
    "Aucun navire qui manque ne tient sur %1" NBSP
    ": l'eau autour laisserait trop peu de cases "
    "libres à la %2" NBSP "; %3.",
    "No missing ship fits on %1: the water around it would leave %2 too few open squares; %3."};
const Bilingual kNoRoomBeside{
    "Aucun navire qui manque ne tient sur %1 sans toucher un navire déjà trouvé" NBSP "; %2.",
    "No missing ship fits on %1 without touching a ship already found; %2."};
// %1 is the number and %2 the line, the reverse of the line templates above, because the sentence
// opens with the number.
const Bilingual kLineWays{"Quelle que soit la place des %1 cases de navire de la %2, %3.",
                          "However the %1 ship squares of %2 lie, %3."};
const Bilingual kLineWaysOne{"Où que soit la case de navire de la %1, %2.",
                             "Wherever the ship square of %1 lies, %2."};
// %1 is the supposed square, %2 the clause from breakage_text, %3 the verdict, which is the
// opposite of the supposition.
const Bilingual kIfShip{"Si %1 était un navire, %2" NBSP ": %3.", "If %1 were a ship, %2: %3."};
const Bilingual kIfWater{"Si %1 était de l'eau, %2" NBSP ": %3.", "If %1 were water, %2: %3."};
// %2 is a whole reason with its own full stop, not a clause.
const Bilingual kWrongMark{"%1 ne peut pas être un navire. %2", "%1 cannot be a ship. %2"};
// A wrong mark that nothing on the board proves yet: %1 the square, %2 the next step's reason.
const Bilingual kWrongAhead{"%1 n'est pas un navire. Les indices suivants y mènent. %2",
                            "%1 is not a ship. The next hints lead there. %2"};
// What a trial breaks: %1 the line, %2 its number.
const Bilingual kBrokeOver{"la %1 aurait plus de %2 cases de navire",
                           "%1 would have more than %2 ship squares"};
const Bilingual kBrokeOverOne{"la %1 aurait plus d'une case de navire",
                              "%1 would have more than one ship square"};
const Bilingual kBrokeOverNone{"la %1 aurait une case de navire", "%1 would have a ship square"};
// These clauses follow "Si %1 était un navire, ", so they start in lower case and end without
// punctuation.
const Bilingual kBrokeUnder{"la %1 ne pourrait plus atteindre %2", "%1 could no longer reach %2"};
const Bilingual kBrokeWays{"la %1 ne pourrait plus recevoir ses %2 cases de navire",
                           "%1 could no longer hold its %2 ship squares"};
const Bilingual kBrokeWaysOne{"la %1 ne pourrait plus recevoir sa case de navire",
                              "%1 could no longer hold its ship square"};
// The general wording, for a step that does not give the two squares.
const Bilingual kBrokeTouch{"deux navires se toucheraient", "two ships would touch"};
// %1 and %2 the two squares that would touch.
const Bilingual kBrokeTouchAt{"%1 et %2 se toucheraient", "%1 and %2 would touch"};
const Bilingual kBrokeRun{"un navire serait plus long que tous ceux qui manquent",
                          "a ship would be longer than any ship still missing"};
// %1 and %2 the ends of the run.
const Bilingual kBrokeRunAt{"le navire de %1 à %2 serait plus long que tous ceux qui manquent",
                            "the ship from %1 to %2 would be longer than any ship still missing"};
const Bilingual kBrokePlace{"il ne resterait plus de place pour %1",
                            "no place would be left for %1"};
// %1 the ship, %2 the longest stretch without water, shorter than the ship.
const Bilingual kBrokePlaceStretch{
    "il ne resterait plus de place pour %1, l'eau ne laissant que %2 cases de suite au plus",
    "no place would be left for %1, the water leaving %2 squares in a row at most"};
const Bilingual kBrokePlaceStretchOne{
    "il ne resterait plus de place pour %1, l'eau ne laissant que des cases isolées",
    "no place would be left for %1, the water leaving single squares only"};
// Also the answer of breakage_text when the step names nothing more precise.
const Bilingual kBrokeFleet{"la flotte ne pourrait plus être complétée",
                            "the fleet could no longer be completed"};
// A ship square, or the ends of a run, that no place of a missing ship would cover.
const Bilingual kBrokeUncovered{"aucun navire qui manque ne pourrait couvrir %1",
                                "no missing ship could cover %1"};
const Bilingual kBrokeUncoveredRun{
    "aucun navire qui manque ne pourrait couvrir les cases de %1 à %2",
    "no missing ship could cover the squares from %1 to %2"};
const Bilingual kBrokeTooMany{"il y aurait trop de %1", "there would be too many %1"};
// %1 the ships there would be, %2 their kind, %3 the fleet's number of them.
const Bilingual kBrokeTooManyCounted{"il y aurait %1 %2 au lieu de %3",
                                     "there would be %1 %2 instead of %3"};
// %1 is the number of ships there would be and %2 their kind; the fleet's number is in the words,
// so there is no %3.
const Bilingual kBrokeTooManyCountedOne{"il y aurait %1 %2 au lieu d'un seul",
                                        "there would be %1 %2 instead of one"};
// The ships by length: the one missing, the missing ones, all of that kind.
const Bilingual kMissingShip[] = {{"", ""},
                                  {"le sous-marin qui manque", "the missing submarine"},
                                  {"la frégate qui manque", "the missing frigate"},
                                  {"le destroyer qui manque", "the missing destroyer"},
                                  {"le porte-avions", "the carrier"}};
// Indexed by length like kMissingShip, with a blank entry at 0. The two tables must keep the same
// order, since missing_ships picks either one with the same index.
const Bilingual kMissingShips[] = {{"", ""},
                                   {"les sous-marins qui manquent", "the missing submarines"},
                                   {"les frégates qui manquent", "the missing frigates"},
                                   {"les destroyers qui manquent", "the missing destroyers"},
                                   {"le porte-avions", "the carrier"}};
// Without article, because these words follow a number or "trop de".
const Bilingual kShipsOfKind[] = {{"", ""},
                                  {"sous-marins", "submarines"},
                                  {"frégates", "frigates"},
                                  {"destroyers", "destroyers"},
                                  {"porte-avions", "carriers"}};

#undef NBSP

// Columns and rows count from 1: column 3, row 4 gives "C4".
QString square_name(SquareRef square) {
  return QChar(u'A' + square.column - 1) + QString::number(square.row);
}

// "row 4" or "column C"; `capital` starts a sentence with it.
QString line_name(LineRef line, bool english, bool capital) {
  // `column` tells which kind of line it is, and `index` counts from 1 in both: index 3 gives
  // "column C" or "row 3".
  QString name = line.column ? text_in(kColumn, english).arg(QChar(u'A' + line.index - 1))
                             : text_in(kRow, english).arg(line.index);
  // Both templates start with a letter, so the name is never empty here.
  if (capital) name[0] = name[0].toUpper();
  return name;
}

// `length` indexes the tables directly and must be 1 to 4; 0 would give an empty name. A count of
// 0 or 1 takes the singular.
QString missing_ships(int length, int count, bool english) {
  return text_in((count > 1 ? kMissingShips : kMissingShip)[length], english);
}

// The missing ships placed together (`group`: how many of each length), longest first.
QString group_ships(const std::array<int, 5>& group, bool english) {
  // Entry k of `group` counts the ships of length k. The loop runs from 4 down to 1, so entry 0 is
  // not read.
  QStringList names;
  for (int length = static_cast<int>(group.size()) - 1; length >= 1; --length) {
    const int count = group[static_cast<std::size_t>(length)];
    if (count > 0) names.append(missing_ships(length, count, english));
  }
  // front() below needs at least one name.
  if (names.isEmpty()) return {};
  // "a and b", "a, b and c".
  QString text = names.front();
  // With three names, the first turn gives "a, b" through kComma; the second is the last, k + 1
  // being 3, and gives "a, b and c" through kAnd. A single name skips the loop.
  for (qsizetype k = 1; k < names.size(); ++k) {
    text = text_in(k + 1 == names.size() ? kAnd : kComma, english).arg(text, names[k]);
  }
  return text;
}

// Says what a trial's supposition breaks, as a clause for kIfShip or kIfWater. Each case names the
// squares, line or ship when the step gives them and falls back to a general wording otherwise.
QString breakage_text(const Step& step, bool english) {
  const QString line = line_name(step.broken_line, english, false);
  const std::vector<SquareRef>& at = step.broken_squares;
  switch (step.broken) {
    // The number is the one the line would exceed. 0 and 1 have their own wording: for 0, a single
    // ship square is already too many.
    case Breakage::line_over:
      if (step.broken_number == 0) return text_in(kBrokeOverNone, english).arg(line);
      if (step.broken_number == 1) return text_in(kBrokeOverOne, english).arg(line);
      return text_in(kBrokeOver, english).arg(line).arg(step.broken_number);
    case Breakage::line_under:
      return text_in(kBrokeUnder, english).arg(line).arg(step.broken_number);
    case Breakage::line_ways:
      if (step.broken_number == 1) return text_in(kBrokeWaysOne, english).arg(line);
      return text_in(kBrokeWays, english).arg(line).arg(step.broken_number);
    case Breakage::ships_touch:
      // Only a list of exactly two squares can fill the sentence.
      if (at.size() == 2) {
        return text_in(kBrokeTouchAt, english).arg(square_name(at[0]), square_name(at[1]));
      }
      return text_in(kBrokeTouch, english);
    case Breakage::run_too_long:
      // Takes the first and last squares as the ends of the run, so the list must be in order
      // along it.
      if (at.size() >= 2) {
        return text_in(kBrokeRunAt, english).arg(square_name(at.front()), square_name(at.back()));
      }
      return text_in(kBrokeRun, english);
    case Breakage::no_place: {
      // Length 0 means that the step names no ship. What is told is then the squares left
      // uncovered: one by its name, several by their two ends, none by the general sentence about
      // the fleet.
      if (step.broken_length == 0) {
        if (at.size() == 1) return text_in(kBrokeUncovered, english).arg(square_name(at[0]));
        if (at.size() > 1) {
          return text_in(kBrokeUncoveredRun, english)
              .arg(square_name(at.front()), square_name(at.back()));
        }
        return text_in(kBrokeFleet, english);
      }
      const QString ship = missing_ships(step.broken_length, 1, english);
      // Here the number is the longest stretch without water: 1 means single squares only, more is
      // given as a figure, and 0 leaves the stretch unsaid.
      if (step.broken_number == 1) return text_in(kBrokePlaceStretchOne, english).arg(ship);
      if (step.broken_number > 1) {
        return text_in(kBrokePlaceStretch, english).arg(ship).arg(step.broken_number);
      }
      return text_in(kBrokePlace, english).arg(ship);
    }
    case Breakage::too_many: {
      const QString kind = text_in(kShipsOfKind[step.broken_length], english);
      // The list holds the squares of all the ships of that kind, so dividing by the length counts
      // them: six squares at length 2 make 3 ships. The length must not be 0 here.
      const int counted = static_cast<int>(at.size()) / step.broken_length;
      const int fleet = kFleetByLength[static_cast<std::size_t>(step.broken_length)];
      // A count that does not exceed the fleet's number would contradict the sentence, so no
      // figures are given.
      if (counted <= fleet) return text_in(kBrokeTooMany, english).arg(kind);
      if (fleet == 1) return text_in(kBrokeTooManyCountedOne, english).arg(counted).arg(kind);
      // Chained arg calls each fill the lowest marker left, so their order must follow %1, %2, %3.
      // With 3 frigates for a fleet of 2: "there would be 3 frigates instead of 2".
      return text_in(kBrokeTooManyCounted, english).arg(counted).arg(kind).arg(fleet);
    }
    case Breakage::none:
      break;
  }
  return text_in(kBrokeFleet, english);
}

// Picks the sentence for why no missing ship covers the square. `square` and `verdict` come ready
// made from reason_text, which has already built them.
QString no_room_text(const Step& step, const QString& square, const QString& verdict,
                     bool english) {
  const QString line = line_name(step.line, english, false);
  switch (step.why) {
    case NoRoomWhy::gaps:
      // For this reason `count` is the number of squares in a row left by the water, and
      // `ship_length` the shortest missing ship.
      if (step.count == 1) {
        return text_in(kNoRoomGapsOne, english).arg(square, QString::number(step.ship_length), verdict);
      }
      return text_in(kNoRoomGaps, english).arg(square, QString::number(step.ship_length),
                                         QString::number(step.count), verdict);
    case NoRoomWhy::line_number:
      return text_in(kNoRoomNumber, english).arg(square, line, QString::number(step.number), verdict);
    case NoRoomWhy::line_squares:
      return text_in(kNoRoomSquares, english).arg(square, line, verdict);
    // Leaves the switch for the sentence about touching, which is also the one used for a value
    // that no case handles.
    case NoRoomWhy::ship_beside:
      break;
  }
  return text_in(kNoRoomBeside, english).arg(square, verdict);
}

// The reason of a step and its verdict; `supposed` when it holds only under a trial's
// supposition.
QString reason_text(const Step& step, bool english, bool supposed) {
  const QString square = square_name(step.square);
  // Under a supposition the verdict is conditional: "C4 would be water" rather than "C4 is water".
  const Bilingual& ship = supposed ? kWouldBeShip : kIsShip;
  const Bilingual& water = supposed ? kWouldBeWater : kIsWater;
  const QString verdict = text_in(step.value == kMarkShip ? ship : water, english).arg(square);
  // Capitalised for the rules whose sentence opens with the line. line_ways names it mid-sentence
  // and asks line_name again for the lower case.
  const QString line = line_name(step.line, english, true);
  const QString number = QString::number(step.number);
  QString reason;
  switch (step.rule) {
    // For row 4 with the number 3 and C4 as water: "Row 4 has its 3 ship squares: C4 is water."
    case StepRule::line_complete:
      if (step.number == 0) {
        reason = text_in(kLineEmpty, english).arg(line, verdict);
      } else if (step.number == 1) {
        reason = text_in(kLineCompleteOne, english).arg(line, verdict);
      } else {
        reason = text_in(kLineComplete, english).arg(line, number, verdict);
      }
      break;
    case StepRule::line_short:
      reason = step.number == 1 ? text_in(kLineShortOne, english).arg(line, verdict)
                                : text_in(kLineShort, english).arg(line, number, verdict);
      break;
    case StepRule::corner:
      // `source` is the square touched, and is read for this rule alone.
      reason = text_in(kCorner, english).arg(square, square_name(step.source), verdict);
      break;
    case StepRule::run_too_long:
      // A ship length of 0 marks a fleet with nothing left to find, where "any ship still missing"
      // would make no sense.
      reason = step.ship_length == 0
                   ? text_in(kFleetFound, english).arg(verdict)
                   : text_in(kRunTooLong, english).arg(square, QString::number(step.count), verdict);
      break;
    // `count` is the number of places left, and it also decides the singular or plural of the
    // ships: 2 gives "Only 2 places are left for the missing frigates".
    case StepRule::only_places:
      reason =
          step.count == 1
              ? text_in(kOnlyPlace, english).arg(missing_ships(step.ship_length, 1, english), verdict)
              : text_in(kOnlyPlaces, english).arg(QString::number(step.count),
                                            missing_ships(step.ship_length, step.count, english),
                                            verdict);
      break;
    case StepRule::every_place:
      // Here `count` serves only to choose between "the missing frigate" and "the missing
      // frigates"; it is not shown.
      reason = text_in(kEveryPlace, english).arg(missing_ships(step.ship_length, step.count, english),
                                           square, verdict);
      break;
    case StepRule::no_room:
      reason = no_room_text(step, square, verdict, english);
      break;
    case StepRule::joint_places: {
      const QString ships = group_ships(step.group, english);
      // A ship verdict comes from placements that cover the square, a water verdict from
      // placements that touch it. A count of 1 means a single way to place the group. kJointOneWay
      // alone does not name the square, so it takes two arguments.
      if (step.value == kMarkShip) {
        reason = step.count == 1 ? text_in(kJointOneWay, english).arg(ships, verdict)
                                 : text_in(kJointCover, english).arg(ships, square, verdict);
      } else {
        reason = step.count == 1 ? text_in(kJointOneWayBeside, english).arg(ships, square, verdict)
                                 : text_in(kJointBeside, english).arg(ships, square, verdict);
      }
      // Two of these templates open with the ships, whose names start with a lower-case article.
      // The others already start with a capital and do not change.
      reason[0] = reason[0].toUpper();
      break;
    }
    case StepRule::line_ways:
      reason =
          step.number == 1
              ? text_in(kLineWaysOne, english).arg(line_name(step.line, english, false), verdict)
              : text_in(kLineWays, english).arg(number, line_name(step.line, english, false), verdict);
      break;
    case StepRule::trial:
      // The supposition is the opposite of the verdict. With C4 as water and row 4 exceeding 3:
      // "If C4 were a ship, row 4 would have more than 3 ship squares: C4 is water."
      reason = text_in(step.value == kMarkWater ? kIfShip : kIfWater, english)
                   .arg(square, breakage_text(step, english), verdict);
      break;
  }
  return reason;
}

}  // namespace

// The reason of the hint's step, opened by a sentence about a wrong mark when there is one.
QString hint_text(const Hint& hint, bool english) {
  const QString reason = reason_text(hint.step, english, false);
  // Tested first, so it prevails if both are set. The wrong mark is on the step's own square.
  if (hint.wrong_mark) {
    return text_in(kWrongMark, english).arg(square_name(hint.step.square), reason);
  }
  // `wrong_ahead` holds the square of the wrong mark, which is named in place of the step's
  // square: the reason that follows may be about another square.
  if (hint.wrong_ahead) {
    return text_in(kWrongAhead, english).arg(square_name(*hint.wrong_ahead), reason);
  }
  return reason;
}

// `link` may be any number: 0 or less gives the start, more than the chain holds gives the
// conclusion, so a caller can step past the last link without checking.
QString hint_walk_text(const Hint& hint, int link, bool english) {
  const int links = chain_links(hint.step);
  // Must come before the test on `link`, or a hint without a chain would invite the player to walk
  // one.
  if (links == 0) return hint_text(hint, english);
  if (link <= 0) {
    const QString invite =
        links == 1 ? text_in(kWalkInviteOne, english) : text_in(kWalkInvite, english).arg(links);
    return hint_text(hint, english) + QLatin1Char(' ') + invite;
  }
  if (link > links) return text_in(kConclusion, english).arg(hint_text(hint, english));
  // Links count from 1 and the vector from 0. The returns above leave `link` between 1 and
  // `links`, so the index holds as long as chain_links counts no more than the chain's entries.
  const Step& step = hint.step.chain[static_cast<std::size_t>(link - 1)];
  // The supposition is the other value of the trial's verdict.
  const Bilingual& supposition = hint.step.value == kMarkWater ? kLinkIfShip : kLinkIfWater;
  // The supposed square is that of the whole hint, while the reason is about the link's own
  // square. Passing `true` puts the link's verdict in the conditional, for instance "Step 2/3 if
  // C4 were a ship." followed by a reason ending in "D5 would be water."
  return text_in(supposition, english)
      .arg(QString::number(link), QString::number(links), square_name(hint.step.square),
           reason_text(step, english, true));
}

}  // namespace korvelix
