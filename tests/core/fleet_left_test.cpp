// The ships still to find from the marks: boards of marks written as text ('.' blank, '~'
// water, '#' ship mark), and the words in both languages.
#include "fleet_left.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace korvelix {
namespace {

// The text is indexed row first and from 0, the grid column first and from 1, so the character at
// lines[2][5] lands on marks(6, 3). Any character other than '#' and '~' reads as blank, and at()
// throws if a board has a row or a column too few.
Grid marks_from_text(const std::vector<std::string>& lines) {
  Grid marks;
  for (int row = 1; row <= kSeaSize; ++row) {
    for (int column = 1; column <= kSeaSize; ++column) {
      const char c = lines.at(row - 1).at(column - 1);
      marks(column, row) = c == '#' ? kMarkShip : c == '~' ? kMarkWater : kMarkBlank;
    }
  }
  return marks;
}

// By length 1..4: submarines, frigates, destroyers, carrier.
FleetLeft left(int submarines, int frigates, int destroyers, int carriers) {
  // The array is indexed by ship length, so slot 0 stands for no ship and stays 0.
  return FleetLeft{{0, submarines, frigates, destroyers, carriers}};
}

// Each case gives the marks and what remains of the fleet of 4, 3, 2 and 1 ships, so an expected
// left(4, 3, 2, 1) means that nothing on the board counted as found.
TEST(FleetLeft, CountsOnlyStraightRunsClosedByWaterOrTheEdge) {
  struct Case {
    const char* what;
    std::vector<std::string> marks;
    FleetLeft expected;
  };
  // In the second board, row 1 holds the carrier, and column 8 a frigate over rows 1 and 2. Column
  // 1 holds a destroyer over rows 5 to 7, and column 10 a submarine in row 6 and a frigate that
  // ends at the bottom edge. That leaves 4-1, 3-2, 2-1 and 1-1, hence left(3, 1, 1, 0). The last
  // board closes five submarines, one more than the fleet has, and the count must stop at 0
  // instead of reaching -1.
  const Case cases[] = {
      {"no mark: the whole fleet",
       {"..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       left(4, 3, 2, 1)},
      {"whole ships, closed by water and by the edges, in corners and across or down",
       {"####~.~#~.", "~~~~~.~#~.", "......~~~.", "~.........", "#~.......~", "#~......~#",
        "#~.......~", "~........~", "........~#", "........~#"},
       left(3, 1, 1, 0)},
      {"open ends count as nothing: a blank after the run, or a single mark with a blank side",
       {"###.......", "..........", "....~#~...", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       left(4, 3, 2, 1)},
      {"a run's sides need no water: ships never touch",
       {"..........", "..........", "..~###~...", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       left(4, 3, 1, 1)},
      {"bent marks are no ship",
       {"~~~.......", "~##~......", "~#~.......", "~~........", "..........", ".....~~~..",
        "....~##~..", ".....~#~..", "......~...", ".........."},
       left(4, 3, 2, 1)},
      {"a run longer than any ship is no ship, nor are its parts",
       {"#####~....", "~~~~~.....", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       left(4, 3, 2, 1)},
      {"more ships of a length than the fleet holds leave none, never fewer",
       {"#~#~#~#~#~", "~~~~~~~~~~", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       left(0, 3, 2, 1)},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(fleet_left(marks_from_text(c.marks)), c.expected) << c.what;
  }
}

// Ships lie both ways here: column 1 holds a destroyer over rows 3 to 5, while column 10 and
// column 7 each hold a frigate. All ten runs must be closed for the four counts to reach 0
// together.
TEST(FleetLeft, AWholeFleetMarkedLeavesNothing) {
  const std::vector<std::string> fleet = {"####~###~#", "~~~~~~~~~~", "#~##~#~~~#", "#~~~~~~~~#",
                                          "#~~#~~#~~~", "~~~~~~#~~~", "~#~~~~~~~~", "~~~~~~~~~~",
                                          "~~~~~~~~~~", "~~~~~~~~~~"};
  EXPECT_EQ(fleet_left(marks_from_text(fleet)), left(0, 0, 0, 0));
}

TEST(FleetLeftText, SaysWhatIsLeftLargestFirstInEitherLanguage) {
  struct Case {
    FleetLeft left;
    const char* french;
    const char* english;
  };
  // A length with no ship left is dropped from the sentence instead of being read as 0, the noun
  // is singular for a count of 1, and four zeros give a sentence of their own.
  const Case cases[] = {
      {left(4, 3, 2, 1),
       "Encore à trouver, 1 porte-avions de 4 cases, 2 destroyers de 3 cases, 3 frégates de 2 "
       "cases, 4 sous-marins d'une case",
       "Still to find, 1 aircraft carrier of 4 squares, 2 destroyers of 3 squares, 3 frigates "
       "of 2 squares, 4 submarines of 1 square"},
      {left(1, 0, 1, 0), "Encore à trouver, 1 destroyer de 3 cases, 1 sous-marin d'une case",
       "Still to find, 1 destroyer of 3 squares, 1 submarine of 1 square"},
      {left(0, 2, 0, 0), "Encore à trouver, 2 frégates de 2 cases",
       "Still to find, 2 frigates of 2 squares"},
      {left(0, 0, 0, 0), "Tous les navires sont trouvés", "Every ship is found"},
  };
  for (const Case& c : cases) {
    // The flag selects the language: false gives French, true English.
    const std::string french = fleet_left_text(c.left, false);
    const std::string english = fleet_left_text(c.left, true);
    EXPECT_EQ(french, c.french);
    EXPECT_EQ(english, c.english);
    // Speech engines read these aloud.
    for (const std::string& text : {french, english}) {
      EXPECT_EQ(text.find_first_of(":;"), std::string::npos) << text;
    }
  }
}

}  // namespace
}  // namespace korvelix
