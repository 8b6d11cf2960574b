// The screen reader's texts: every reading of a square while the game runs, after a win and
// after a loss, the clues with their marks, and what is announced after a move, at the end
// and at New, in both languages.
#include "spoken_texts.h"

#include <gtest/gtest.h>

#include <functional>

#include "core_fixtures.h"
#include "moves.h"
#include "null_painter.h"

namespace korvelix {
namespace {

// The sample fleet with its carrier, A1 to D1, given: C5, I2 and I4 are submarines, E5,
// G1 and J10 water.
BoardState with_given_carrier() {
  BoardState state = testing::board_from_text(testing::kSampleFleet);
  for (int column = 1; column <= 4; ++column) {
    state.mark_grid(column, 1) = kMarkShip;
    state.open_grid(column, 1) = kLocked;
  }
  return state;
}

bool given(int column, int row) {
  return row == 1 && column <= 4;
}

void play(BoardState& state, MouseButton button, int column, int row) {
  NullPainter painter;
  testing::RecordingFeedback feedback;
  play_square(state, painter, feedback, button, column, row);
}

BoardState won_board() {
  BoardState state = with_given_carrier();
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (given(column, row) || (column == 10 && row == 10)) continue;
      play(state,
           is_ship_code(state.solution_grid(column, row)) ? MouseButton::right : MouseButton::left,
           column, row);
    }
  }
  play(state, MouseButton::left, 10, 10);
  EXPECT_TRUE(board_won(state));
  return state;
}

// Water on E5, a ship mark on I4 and a wrong one on G1, then water on the submarine C5.
BoardState lost_board() {
  BoardState state = with_given_carrier();
  play(state, MouseButton::left, 5, 5);
  play(state, MouseButton::right, 9, 4);
  play(state, MouseButton::right, 7, 1);
  play(state, MouseButton::left, 3, 5);
  EXPECT_TRUE(state.game_over);
  return state;
}

TEST(SpokenTexts, EverySquareReadingBeforeAndAfterTheEndInBothLanguages) {
  BoardState playing = with_given_carrier();
  playing.mark_grid(5, 5) = kMarkWater;
  playing.mark_grid(9, 2) = kMarkShip;
  playing.mark_grid(7, 1) = kMarkShip;  // a wrong mark, not yet shown as one
  BoardState not_started = playing;
  not_started.game_started = false;
  const BoardState won = won_board();
  const BoardState lost = lost_board();
  struct Case {
    const char* what;
    const BoardState& state;
    int column, row;
    SquareReading reading;
    const char* french;
    const char* english;
  };
  const Case cases[] = {
      {"blank", playing, 3, 5, SquareReading::empty, "C5 vide", "C5 empty"},
      {"marked water", playing, 5, 5, SquareReading::water, "E5 eau", "E5 water"},
      {"ship mark", playing, 9, 2, SquareReading::ship_mark, "I2 navire", "I2 ship"},
      {"ship mark on water", playing, 7, 1, SquareReading::ship_mark, "G1 navire", "G1 ship"},
      {"given ship", playing, 2, 1, SquareReading::given_ship, "B1 navire donné", "B1 given ship"},
      {"before the first game", not_started, 2, 1, SquareReading::empty, "B1 vide", "B1 empty"},
      {"won: given ship", won, 1, 1, SquareReading::given_ship, "A1 navire donné", "A1 given ship"},
      {"won: found ship", won, 9, 2, SquareReading::ship_mark, "I2 navire", "I2 ship"},
      {"won: water", won, 10, 10, SquareReading::water, "J10 eau", "J10 water"},
      {"lost here", lost, 3, 5, SquareReading::lost_here, "C5 navire, partie perdue ici",
       "C5 ship, game lost here"},
      {"lost: found ship", lost, 9, 4, SquareReading::ship_mark, "I4 navire", "I4 ship"},
      {"lost: missed ship", lost, 9, 2, SquareReading::missed_ship, "I2 navire manqué",
       "I2 missed ship"},
      {"lost: given ship", lost, 4, 1, SquareReading::given_ship, "D1 navire donné",
       "D1 given ship"},
      {"lost: marked water", lost, 5, 5, SquareReading::water, "E5 eau", "E5 water"},
      {"lost: water never marked", lost, 10, 10, SquareReading::unmarked_water,
       "J10 eau non marquée", "J10 unmarked water"},
      {"lost: wrong mark", lost, 7, 1, SquareReading::wrong_mark, "G1 eau, marque fausse",
       "G1 water, wrong mark"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const SquareReading reading = square_reading(c.state, given(c.column, c.row), c.column, c.row);
    EXPECT_EQ(reading, c.reading);
    EXPECT_EQ(square_text(reading, false, c.column, c.row), c.french);
    EXPECT_EQ(square_text(reading, true, c.column, c.row), c.english);
  }
}

TEST(SpokenTexts, CluesSayWhatIsLeftToFindFromTheShipMarks) {
  BoardState state = with_given_carrier();
  struct Case {
    const char* what;
    int column, row;
    const char* french;
    const char* english;
  };
  // Column C holds 2 ship squares and the given C1, row 5 one, row 9 and column J none;
  // the given carrier fills four of row 1's five.
  const Case before[] = {
      {"1 to find, then 1", 3, 5, "Colonne C, 1 à trouver. Ligne 5, 1 à trouver",
       "Column C, 1 to find. Row 5, 1 to find"},
      {"3 to find, then 1", 1, 1, "Colonne A, 3 à trouver. Ligne 1, 1 à trouver",
       "Column A, 3 to find. Row 1, 1 to find"},
      {"lines without ships", 10, 9, "Colonne J, complète. Ligne 9, complète",
       "Column J, complete. Row 9, complete"},
  };
  for (const Case& c : before) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(clue_text(state, false, c.column, c.row), c.french);
    EXPECT_EQ(clue_text(state, true, c.column, c.row), c.english);
  }
  // A ship mark on C5 completes column C and row 5.
  play(state, MouseButton::right, 3, 5);
  EXPECT_EQ(clue_text(state, false, 3, 5), "Colonne C, complète. Ligne 5, complète");
  EXPECT_EQ(clue_text(state, true, 3, 5), "Column C, complete. Row 5, complete");
  // Water is no mark; a mark past the clue says by how many.
  BoardState water = state;
  play(water, MouseButton::left, 10, 9);
  EXPECT_EQ(clue_text(water, true, 10, 9), "Column J, complete. Row 9, complete");
  play(state, MouseButton::right, 10, 9);
  play(state, MouseButton::right, 10, 8);
  EXPECT_EQ(clue_text(state, false, 10, 9), "Colonne J, 2 de trop. Ligne 9, 1 de trop");
  EXPECT_EQ(clue_text(state, true, 10, 9), "Column J, 2 too many. Row 9, 1 too many");
  EXPECT_EQ(column_left_text(state, true, 3), "Column C, complete");
  EXPECT_EQ(row_left_text(state, false, 1), "Ligne 1, 1 à trouver");
  // After an arrow only the count of the line it entered, unnamed.
  EXPECT_EQ(left_in_column_text(state, false, 3), "complète");
  EXPECT_EQ(left_in_column_text(state, true, 1), "3 to find");
  EXPECT_EQ(left_in_column_text(state, true, 10), "2 too many");
  EXPECT_EQ(left_in_row_text(state, false, 1), "1 à trouver");
  EXPECT_EQ(left_in_row_text(state, false, 9), "1 de trop");
  EXPECT_EQ(left_in_row_text(state, true, 5), "complete");
  // The header cells read the clue the screen shows.
  EXPECT_EQ(column_header_text(state, false, 3), "Colonne C, 2");
  EXPECT_EQ(row_header_text(state, true, 5), "Row 5, 1");

  state.game_started = false;
  EXPECT_EQ(clue_text(state, false, 3, 5), "");
  EXPECT_EQ(column_header_text(state, true, 3), "Column C");
  EXPECT_EQ(row_header_text(state, false, 10), "Ligne 10");
}

// Where the clues show their states (the single solution mode), the same lines are said as
// drawn: "complete" only for a line done, and a line whose blank squares cannot hold what is
// left is said to lack room. Marks are set directly: only they are judged, never the fleet.
TEST(SpokenTexts, JudgedCluesAreSaidAsTheyAreDrawn) {
  BoardState state = with_given_carrier();
  struct Case {
    const char* what;
    std::function<void(BoardState&)> marks;
    bool column;
    int index;
    const char* french;
    const char* english;
    const char* classic_english;
  };
  const auto water_on_column = [](int column, int from, int to) {
    return [=](BoardState& board) {
      for (int row = from; row <= to; ++row) board.mark_grid(column, row) = kMarkWater;
    };
  };
  const Case cases[] = {
      {"no ship, blank squares left", [](BoardState&) {}, true, 10, "0 à trouver", "0 to find",
       "complete"},
      {"no ship, every square water", water_on_column(10, 1, 10), true, 10, "complète", "complete",
       "complete"},
      {"one to find, blank squares left", water_on_column(3, 2, 4), true, 3, "1 à trouver",
       "1 to find", "1 to find"},
      {"one to find, no blank square left",
       [&](BoardState& board) { water_on_column(3, 2, 10)(board); }, true, 3,
       "1 à trouver, trop peu de place", "1 to find, too little room", "1 to find"},
      {"two too many",
       [](BoardState& board) {
         board.mark_grid(10, 9) = kMarkShip;
         board.mark_grid(10, 7) = kMarkShip;
       },
       true, 10, "2 de trop", "2 too many", "2 too many"},
      {"row 9 done with water",
       [](BoardState& board) {
         for (int column = 1; column <= kSeaSize; ++column) board.mark_grid(column, 9) = kMarkWater;
       },
       false, 9, "complète", "complete", "complete"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    BoardState board = state;
    c.marks(board);
    const auto left = [&](bool english, bool judged) {
      return c.column ? left_in_column_text(board, english, c.index, judged)
                      : left_in_row_text(board, english, c.index, judged);
    };
    EXPECT_EQ(left(false, true), c.french);
    EXPECT_EQ(left(true, true), c.english);
    EXPECT_EQ(left(true, false), c.classic_english);
  }
  // The named forms and the square's two lines follow.
  EXPECT_EQ(column_left_text(state, true, 10, true), "Column J, 0 to find");
  EXPECT_EQ(clue_text(state, false, 10, 9, true), "Colonne J, 0 à trouver. Ligne 9, 0 à trouver");
  EXPECT_EQ(clue_text(state, false, 10, 9), "Colonne J, complète. Ligne 9, complète");
}

// A code is spelled one character at a time, in its groups of three; a lone English "A"
// before another character would be read as the article.
TEST(SpokenTexts, PuzzleCodesAreSpelledInGroups) {
  struct Case {
    const char* code;
    const char* french;
    const char* english;
  };
  const Case cases[] = {
      {"24Z-LWA-SXR-UY7-Q29-AG4-JS", "2 4 Z, L W A, S X R, U Y 7, Q 2 9, A G 4, J S",
       "2 4 Z, L W A, S X R, U Y 7, Q 2 9, A, G 4, J S"},
      {"aa a-b", "a a a, b", "a a a, b"},
      {"AAA B", "A A A, B", "A, A, A, B"},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(spelled_code(c.code, false), c.french);
    EXPECT_EQ(spelled_code(c.code, true), c.english);
  }
  EXPECT_EQ(code_copied_text(true, "24Z-LW"), "Code copied, 2 4 Z, L W");
  EXPECT_EQ(code_copied_text(false, "24Z-LW"), "Code copié, 2 4 Z, L W");
  EXPECT_EQ(puzzle_opened_text(false, 3), "Puzzle ouvert, niveau 3");
  EXPECT_EQ(daily_puzzle_text(true, 2), "Daily puzzle, level 2");
}

TEST(SpokenTexts, WhatIsAnnouncedAfterAMoveAtTheEndAndAtNew) {
  struct Step {
    MouseButton button;
    int column, row;
    const char* french;
    const char* english;
  };
  const Step steps[] = {
      {MouseButton::left, 5, 5, "Eau", "Water"},
      {MouseButton::right, 9, 2, "Navire", "Ship"},
      {MouseButton::right, 9, 2, "Vide", "Empty"},
      // A move the game ignores still says what the square holds.
      {MouseButton::left, 1, 1, "Navire donné", "Given ship"},
      {MouseButton::left, 3, 5, "Partie perdue, C5 était un navire", "Game lost, C5 was a ship"},
      // After the loss nothing plays; the square reads the solution.
      {MouseButton::left, 9, 2, "Navire manqué", "Missed ship"},
  };
  BoardState state = with_given_carrier();
  for (const Step& s : steps) {
    SCOPED_TRACE(square_label(s.column, s.row));
    const bool was_over = state.game_over;
    const bool was_won = board_won(state);
    play(state, s.button, s.column, s.row);
    const bool g = given(s.column, s.row);
    EXPECT_EQ(move_text(state, was_over, was_won, g, false, s.column, s.row), s.french);
    EXPECT_EQ(move_text(state, was_over, was_won, g, true, s.column, s.row), s.english);
  }

  const BoardState won = won_board();
  EXPECT_EQ(move_text(won, false, false, false, false, 10, 10), "Eau. Partie gagnée");
  EXPECT_EQ(move_text(won, false, false, false, true, 10, 10), "Water. Game won");
  // A move after the win does not win again.
  EXPECT_EQ(move_text(won, false, true, false, true, 10, 10), "Water");
  EXPECT_EQ(win_text(false), "Partie gagnée");
  EXPECT_EQ(win_text(true), "Game won");

  EXPECT_EQ(new_game_text(false, 2), "Nouvelle partie, niveau 2");
  EXPECT_EQ(new_game_text(true, 3), "New game, level 3");
  EXPECT_EQ(start_up_text(true, 1),
            "Korvelix, level 1. Arrows move, W water, S ship, F2 new game, F1 help");
  EXPECT_EQ(
      start_up_text(false, 2),
      "Korvelix, niveau 2. Flèches pour se déplacer, E eau, N navire, F2 nouvelle partie, F1 aide");
  EXPECT_EQ(language_text(false), "Langue, français");
  EXPECT_EQ(language_text(true), "Language, English");
}

// Speech engines read ":" and ";" aloud ("deux points"): no spoken text holds either, in
// any state of a game, in either language.
TEST(SpokenTexts, NoSpokenTextHoldsAColonOrASemicolon) {
  std::vector<std::pair<std::string, std::string>> texts;  // what, text
  const auto add = [&](const std::string& what, const std::string& text) {
    texts.emplace_back(what, text);
  };
  BoardState not_started = with_given_carrier();
  not_started.game_started = false;
  BoardState too_many = with_given_carrier();
  play(too_many, MouseButton::right, 10, 9);
  const BoardState states[] = {not_started, with_given_carrier(), too_many, won_board(),
                               lost_board()};
  for (const bool english : {false, true}) {
    const std::string language = english ? "English " : "French ";
    for (int r = 0; r <= static_cast<int>(SquareReading::wrong_mark); ++r) {
      add(language + "square " + std::to_string(r),
          square_text(static_cast<SquareReading>(r), english, 10, 10));
    }
    int n = 0;
    for (const BoardState& state : states) {
      const std::string which = language + "state " + std::to_string(n++) + ' ';
      for (int line = 1; line <= kSeaSize; ++line) {
        add(which + "column header", column_header_text(state, english, line));
        add(which + "row header", row_header_text(state, english, line));
        add(which + "left in column", left_in_column_text(state, english, line));
        add(which + "left in row", left_in_row_text(state, english, line));
        for (int row = 1; row <= kSeaSize; ++row) {
          add(which + "clues", clue_text(state, english, line, row));
          add(which + "move", move_text(state, false, false, given(line, row), english, line, row));
        }
      }
    }
    add(language + "win", win_text(english));
    add(language + "loss", loss_text(english, 3, 5));
    add(language + "language", language_text(english));
    add(language + "edge", edge_text(english));
    for (const char* caption : {"Nouveau", "New", "Niveau", "Level", "Info", "?"}) {
      add(language + "bar entry " + caption, bar_entry_text(caption, true, english));
      add(language + "bar command " + caption, bar_command_text(caption, english));
    }
    for (int level = 1; level <= 3; ++level) {
      add(language + "new game", new_game_text(english, level));
      add(language + "start-up", start_up_text(english, level));
    }
  }
  for (const auto& [what, text] : texts) {
    EXPECT_EQ(text.find_first_of(":;"), std::string::npos) << what << ": " << text;
    EXPECT_EQ(spoken_form(text), text) << what;
  }
}

TEST(SpokenTexts, TheSpokenFormTurnsColonsIntoCommasAndSemicolonsIntoFullStops) {
  const struct {
    const char* written;
    const char* spoken;
  } cases[] = {
      {"Ligne 4\u00a0: sa case de navire est trouvée, E4.",
       "Ligne 4, sa case de navire est trouvée, E4."},
      {"Row 4 has its ship square: E4.", "Row 4 has its ship square, E4."},
      {"les navires ne se touchent pas\u00a0; la case E4 touche D3\u00a0: E4 est de l'eau.",
       "les navires ne se touchent pas. La case E4 touche D3, E4 est de l'eau."},
      {"Ships never touch; E4 touches D3: E4 is water.",
       "Ships never touch. E4 touches D3, E4 is water."},
      {"le plus court\u00a0; \u00e9crit", "le plus court. \u00c9crit"},
      {"C5 : eau", "C5, eau"},
      {"narrow\u202f: space", "narrow, space"},
      {"no punctuation to change. A1, water!", "no punctuation to change. A1, water!"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(spoken_form(c.written), c.spoken) << c.written;
  }
}

}  // namespace
}  // namespace korvelix
