// The screen reader's texts of the board; see spoken_texts.h.
#include "spoken_texts.h"

#include "bilingual_text.h"
#include "moves.h"

namespace korvelix {
namespace {

// ---- Every text, French and English side by side.
const Bilingual kColon{" : ", ": "};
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
const Bilingual kMarkedOne{"marqué", "marked"};
const Bilingual kMarkedMany{"marqués", "marked"};
const Bilingual kWon{"Partie gagnée", "Game won"};
const Bilingual kLost{"Partie perdue", "Game lost"};
const Bilingual kWasAShip{" était un navire", " was a ship"};
const Bilingual kNewGame{"Nouvelle partie, niveau ", "New game, level "};

std::string column_letter(int column) {
  return std::string(1, static_cast<char>('A' + column - 1));
}

std::string marked(bool english, int marks) {
  if (marks == 0) return {};
  return ", " + std::to_string(marks) + ' ' + (marks == 1 ? kMarkedOne : kMarkedMany).in(english);
}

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

SquareReading square_reading(const BoardState& state, bool given, int column, int row) {
  if (!state.game_started) return SquareReading::empty;
  const bool ship = is_ship_code(state.solution_grid(column, row));
  const std::uint8_t mark = state.mark_grid(column, row);
  if (ship && given) return SquareReading::given_ship;
  if (state.game_over) {
    if (ship) {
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
  return {};
}

std::string square_label(int column, int row) {
  return column_letter(column) + std::to_string(row);
}

std::string square_text(SquareReading reading, bool english, int column, int row) {
  return square_label(column, row) + kColon.in(english) + square_word(reading, english);
}

std::string column_header_text(const BoardState& state, bool english, int column) {
  std::string text = kColumn.in(english) + ' ' + column_letter(column);
  if (state.game_started) text += kColon.in(english) + std::to_string(column_clue(state, column));
  return text;
}

std::string row_header_text(const BoardState& state, bool english, int row) {
  std::string text = kRow.in(english) + ' ' + std::to_string(row);
  if (state.game_started) text += kColon.in(english) + std::to_string(row_clue(state, row));
  return text;
}

std::string clue_text(const BoardState& state, bool english, int column, int row) {
  if (!state.game_started) return {};
  return column_header_text(state, english, column) + marked(english, column_marks(state, column)) +
         ". " + row_header_text(state, english, row) + marked(english, row_marks(state, row));
}

std::string win_text(bool english) {
  return kWon.in(english);
}

std::string loss_text(bool english, int column, int row) {
  return kLost.in(english) + kColon.in(english) + square_label(column, row) + kWasAShip.in(english);
}

std::string new_game_text(bool english, int level) {
  return kNewGame.in(english) + std::to_string(level);
}

std::string move_text(const BoardState& after, bool was_over, bool was_won, bool given,
                      bool english, int column, int row) {
  if (!was_over && after.game_over) return loss_text(english, column, row);
  std::string text = square_text(square_reading(after, given, column, row), english, column, row);
  if (!was_won && !after.game_over && board_won(after)) text += ". " + win_text(english);
  return text;
}

}  // namespace korvelix
