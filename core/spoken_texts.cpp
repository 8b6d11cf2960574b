// The screen reader's texts of the board; see spoken_texts.h.
#include "spoken_texts.h"

#include "bilingual_text.h"
#include "clue_states.h"
#include "moves.h"

namespace korvelix {
namespace {

// ---- Every text, French and English side by side.
const Bilingual kComma{", ", ", "};
const Bilingual kEmpty{"vide", "empty"};
const Bilingual kWaterWord{"eau", "water"};
const Bilingual kShip{"navire", "ship"};
const Bilingual kGivenShip{"navire donné", "given ship"};
const Bilingual kLostHere{"navire, partie perdue ici", "ship, game lost here"};
const Bilingual kMissedShip{"navire manqué", "missed ship"};
const Bilingual kUnmarkedWater{"eau non marquée", "unmarked water"};
const Bilingual kWrongMark{"eau, marque fausse", "water, wrong mark"};
const Bilingual kColumn{"Colonne", "Column"};
const Bilingual kRow{"Ligne", "Row"};
// The leading space separates the phrase from the number put before it, as in "2 to find";
// kTooMany does the same.
const Bilingual kToFind{" à trouver", " to find"};
const Bilingual kComplete{"complète", "complete"};  // la colonne, la ligne
const Bilingual kTooMany{" de trop", " too many"};
const Bilingual kNoRoom{", trop peu de place", ", too little room"};
const Bilingual kWon{"Partie gagnée", "Game won"};
const Bilingual kLost{"Partie perdue", "Game lost"};
const Bilingual kWasAShip{" était un navire", " was a ship"};
// The level texts end in a space because the number is appended to them directly: "New game, level
// 2".
const Bilingual kNewGame{"Nouvelle partie, niveau ", "New game, level "};
const Bilingual kPuzzleOpened{"Puzzle ouvert, niveau ", "Puzzle opened, level "};
const Bilingual kDailyPuzzle{"Puzzle du jour, niveau ", "Daily puzzle, level "};
const Bilingual kCodeCopied{"Code copié, ", "Code copied, "};
const Bilingual kStartUp{"Korvelix, niveau ", "Korvelix, level "};
// Starts with a full stop because it follows the level number in start_up_text. The water and ship
// keys differ by language: E and N in French, W and S in English.
const Bilingual kKeys{". Flèches pour se déplacer, E eau, N navire, F2 nouvelle partie, F1 aide",
                      ". Arrows move, W water, S ship, F2 new game, F1 help"};
const Bilingual kLanguage{"Langue, français", "Language, English"};
const Bilingual kEdge{"Bord", "Edge"};
// French says "menu" before the name and English after it. One half of each pair is empty, so
// bar_entry_text can join both around the name without testing the language: "menu Aide", "Help
// menu".
const Bilingual kMenuBefore{"menu ", ""};
const Bilingual kMenuAfter{"", " menu"};
const Bilingual kRunsIt{". Entrée pour lancer", ". Enter runs it"};
// The bar's captions that do not speak, by their caption (the same in both languages).
struct BarName {
  const char* caption;
  Bilingual spoken;
};
const BarName kBarNames[] = {
    {"?", {"Aide", "Help"}},
};

// "2 à trouver", "complète", "1 de trop": the clue against the ship marks.
std::string left(bool english, int clue, int marks) {
  // Equality is settled first, so both differences below are above zero. With a clue of 3, one
  // mark gives "2 to find" and four marks give "1 too many".
  if (marks == clue) return kComplete.in(english);
  if (marks < clue) return std::to_string(clue - marks) + kToFind.in(english);
  return std::to_string(marks - clue) + kTooMany.in(english);
}

// The same, said as the clue is drawn when it shows its state: "complète" only for a line
// done, with no blank square left ("0 à trouver" before), and "trop peu de place" after
// what is left to find when the blank squares cannot hold it.
std::string judged_left(const BoardState& state, bool english, LineRef line) {
  const int clue = line_clue(state, line);
  int marks = 0;
  // Each comparison adds 0 or 1, so this counts the squares of the line marked as ship.
  for_each_line_square(
      line, [&](int column, int row) { marks += state.mark_grid(column, row) == kMarkShip; });
  switch (clue_state(state, line)) {
    case ClueState::done:
      return kComplete.in(english);
    case ClueState::too_many:
      return std::to_string(marks - clue) + kTooMany.in(english);
    case ClueState::too_few_open:
      return std::to_string(clue - marks) + kToFind.in(english) + kNoRoom.in(english);
    // Leaves the switch for the plain count below, which may be "0 to find" when the marks equal
    // the clue but the line is not done.
    case ClueState::open:
      break;
  }
  return std::to_string(clue - marks) + kToFind.in(english);
}

// "Eau" from "eau": the words start with a plain letter.
std::string capitalised(std::string word) {
  // Only a first byte from a to z changes. An empty word, or one starting with an accented UTF-8
  // letter, comes back as it was.
  if (!word.empty() && word[0] >= 'a' && word[0] <= 'z')
    word[0] = static_cast<char>(word[0] - 'a' + 'A');
  return word;
}

// Counts the ship marks in mark_grid without looking at the solution, so the spoken remainder
// tells nothing about whether the marks are right.
int column_marks(const BoardState& state, int column) {
  int marks = 0;
  for (int row = 1; row <= kSeaSize; ++row) marks += state.mark_grid(column, row) == kMarkShip;
  return marks;
}

int row_marks(const BoardState& state, int row) {
  int marks = 0;
  for (int column = 1; column <= kSeaSize; ++column) {
    marks += state.mark_grid(column, row) == kMarkShip;
  }
  return marks;
}

}  // namespace

// The order of the tests matters. Before the game starts every square reads as empty, whatever the
// grids hold. A given ship comes next, so it keeps its reading after the game is over. While play
// goes on, the solution counts only for a square passed as given; otherwise the mark alone
// decides, and nothing hidden is spoken.
SquareReading square_reading(const BoardState& state, bool given, int column, int row) {
  if (!state.game_started) return SquareReading::empty;
  const bool ship = is_ship_code(state.solution_grid(column, row));
  const std::uint8_t mark = state.mark_grid(column, row);
  if (ship && given) return SquareReading::given_ship;
  if (state.game_over) {
    if (ship) {
      // Once the game is over, a water mark on a ship square is read as the place of the loss.
      if (mark == kMarkWater) return SquareReading::lost_here;
      return mark == kMarkShip ? SquareReading::ship_mark : SquareReading::missed_ship;
    }
    if (mark == kMarkShip) return SquareReading::wrong_mark;
    return mark == kMarkWater ? SquareReading::water : SquareReading::unmarked_water;
  }
  if (mark == kMarkShip) return SquareReading::ship_mark;
  if (mark == kMarkWater) return SquareReading::water;
  return SquareReading::empty;
}

std::string square_word(SquareReading reading, bool english) {
  switch (reading) {
    case SquareReading::empty:
      return kEmpty.in(english);
    case SquareReading::water:
      return kWaterWord.in(english);
    case SquareReading::ship_mark:
      return kShip.in(english);
    case SquareReading::given_ship:
      return kGivenShip.in(english);
    case SquareReading::lost_here:
      return kLostHere.in(english);
    case SquareReading::missed_ship:
      return kMissedShip.in(english);
    case SquareReading::unmarked_water:
      return kUnmarkedWater.in(english);
    case SquareReading::wrong_mark:
      return kWrongMark.in(english);
  }
  // Reached only by a value outside the enumerators; the switch has no default, so a compiler can
  // warn when a new reading is not handled.
  return {};
}

std::string column_letter(int column) {
  // Columns count from 1: 1 gives "A" and 3 gives "C".
  return std::string(1, static_cast<char>('A' + column - 1));
}

std::string square_label(int column, int row) {
  return column_letter(column) + std::to_string(row);
}

std::string square_text(SquareReading reading, bool english, int column, int row) {
  return square_label(column, row) + ' ' + square_word(reading, english);
}

std::string column_header_text(const BoardState& state, bool english, int column) {
  std::string text = kColumn.in(english) + ' ' + column_letter(column);
  // The clue is left out until the game has started: "Column C" before, "Column C, 3" after.
  if (state.game_started) text += kComma.in(english) + std::to_string(column_clue(state, column));
  return text;
}

std::string row_header_text(const BoardState& state, bool english, int row) {
  std::string text = kRow.in(english) + ' ' + std::to_string(row);
  if (state.game_started) text += kComma.in(english) + std::to_string(row_clue(state, row));
  return text;
}

std::string left_in_column_text(const BoardState& state, bool english, int column, bool judged) {
  // The first field of LineRef selects a column when true and a row when false.
  if (judged) return judged_left(state, english, LineRef{true, column});
  return left(english, column_clue(state, column), column_marks(state, column));
}

std::string left_in_row_text(const BoardState& state, bool english, int row, bool judged) {
  if (judged) return judged_left(state, english, LineRef{false, row});
  return left(english, row_clue(state, row), row_marks(state, row));
}

std::string column_left_text(const BoardState& state, bool english, int column, bool judged) {
  return kColumn.in(english) + ' ' + column_letter(column) + kComma.in(english) +
         left_in_column_text(state, english, column, judged);
}

std::string row_left_text(const BoardState& state, bool english, int row, bool judged) {
  return kRow.in(english) + ' ' + std::to_string(row) + kComma.in(english) +
         left_in_row_text(state, english, row, judged);
}

std::string clue_text(const BoardState& state, bool english, int column, int row, bool judged) {
  // Without a started game there are no clues to speak, so the text is empty. Otherwise it reads
  // like "Column C, 2 to find. Row 5, complete".
  if (!state.game_started) return {};
  return column_left_text(state, english, column, judged) + ". " +
         row_left_text(state, english, row, judged);
}

std::string win_text(bool english) {
  return kWon.in(english);
}

std::string loss_text(bool english, int column, int row) {
  return kLost.in(english) + kComma.in(english) + square_label(column, row) + kWasAShip.in(english);
}

std::string new_game_text(bool english, int level) {
  return kNewGame.in(english) + std::to_string(level);
}

std::string puzzle_opened_text(bool english, int level) {
  return kPuzzleOpened.in(english) + std::to_string(level);
}

std::string daily_puzzle_text(bool english, int level) {
  return kDailyPuzzle.in(english) + std::to_string(level);
}

// Dashes and spaces are dropped first, so the groups of three depend only on the characters left.
// "ABC-123" becomes "A B C, 1 2 3" in French and "A, B C, 1 2 3" in English.
std::string spelled_code(const std::string& code, bool english) {
  std::string characters;
  for (const char c : code) {
    if (c != '-' && c != ' ') characters += c;
  }
  std::string spelled;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    // A comma opens each new group of three. In English one also follows a capital A, which would
    // otherwise read on into the next character like the article.
    if (i > 0) spelled += i % 3 == 0 ? ", " : (english && characters[i - 1] == 'A' ? ", " : " ");
    spelled += characters[i];
  }
  return spelled;
}

std::string code_copied_text(bool english, const std::string& code) {
  return kCodeCopied.in(english) + spelled_code(code, english);
}

std::string start_up_text(bool english, int level) {
  return kStartUp.in(english) + std::to_string(level) + kKeys.in(english);
}

std::string language_text(bool english) {
  return kLanguage.in(english);
}

std::string edge_text(bool english) {
  return kEdge.in(english);
}

// An empty result means the caption can be spoken as it stands, so callers must handle it. That
// happens only for an entry that is not a menu and has no replacement in kBarNames; "?" gives
// "Help", and a menu always gets a text.
std::string bar_entry_text(const std::string& caption, bool menu, bool english) {
  std::string name = caption;
  for (const BarName& bar_name : kBarNames) {
    if (caption == bar_name.caption) name = bar_name.spoken.in(english);
  }
  if (menu) return kMenuBefore.in(english) + name + kMenuAfter.in(english);
  return name == caption ? std::string() : name;
}

std::string bar_command_text(const std::string& caption, bool english) {
  const std::string name = bar_entry_text(caption, false, english);
  // An empty name falls back to the caption, so "?" gives "Help. Enter runs it" and any caption
  // without a replacement is spoken itself.
  return (name.empty() ? caption : name) + kRunsIt.in(english);
}

// Turns a colon into a comma and a semicolon into a full stop, with a capital after the latter:
// "Niveau : 2 ; eau" becomes "Niveau, 2. Eau". Other characters are copied unchanged.
std::string spoken_form(const std::string& text) {
  // Both no-break spaces take several bytes in UTF-8, so they are matched and removed as whole
  // strings, not by the last char.
  static const std::string kNoBreak = "\u00a0";
  static const std::string kNarrowNoBreak = "\u202f";
  const auto ends_with = [](const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap round on a string
    // shorter than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
  };
  std::string spoken;
  spoken.reserve(text.size());
  // Set by a semicolon and kept across plain spaces; the next other character clears it, even one
  // that has no capital, such as a digit.
  bool capital_next = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == ':' || c == ';') {
      // The blanks before it go; the one after it stays.
      for (;;) {
        if (!spoken.empty() && spoken.back() == ' ') {
          spoken.pop_back();
        } else if (ends_with(spoken, kNoBreak)) {
          spoken.resize(spoken.size() - kNoBreak.size());
        } else if (ends_with(spoken, kNarrowNoBreak)) {
          spoken.resize(spoken.size() - kNarrowNoBreak.size());
        } else {
          break;
        }
      }
      spoken += c == ':' ? ',' : '.';
      capital_next = c == ';';
      continue;
    }
    if (capital_next && c != ' ') {
      capital_next = false;
      if (c >= 'a' && c <= 'z') {
        spoken += static_cast<char>(c - 'a' + 'A');
        continue;
      }
      // à to þ (but not the division sign) are two bytes in UTF-8, their capitals 0x20 lower.
      const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
      // For example é, bytes C3 A9, becomes É, C3 89. The casts to unsigned char are needed
      // because a plain char may be signed and would never equal 0xC3. At the end of the text next
      // is 0, which fails the range test.
      if (static_cast<unsigned char>(c) == 0xC3 && next >= 0xA0 && next <= 0xBE && next != 0xB7) {
        spoken += c;
        spoken += static_cast<char>(next - 0x20);
        // Skips the second byte, already written as part of the capital.
        ++i;
        continue;
      }
    }
    spoken += c;
  }
  return spoken;
}

// was_over and was_won describe the board before the move and after is the board once it is
// played, so a loss or a win is announced only by the move that causes it.
std::string move_text(const BoardState& after, bool was_over, bool was_won, bool given,
                      bool english, int column, int row) {
  // A loss replaces the square's own text, since loss_text already names the square.
  if (!was_over && after.game_over) return loss_text(english, column, row);
  std::string text = capitalised(square_word(square_reading(after, given, column, row), english));
  // A win is added to the square's text, as in "Ship. Game won".
  if (!was_won && !after.game_over && board_won(after)) text += ". " + win_text(english);
  return text;
}

}  // namespace korvelix
