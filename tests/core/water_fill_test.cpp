// What the clues say of the player's marks, and water in one stroke: the fill of a line and
// around a found ship of each length, on marks written as text ('.' blank, '~' water, '#'
// ship mark) over the sample fleet, and the clue under a pixel.
#include "water_fill.h"

#include <gtest/gtest.h>

#include "clue_states.h"
#include "comfort_texts.h"
#include "core_fixtures.h"
#include "spoken_texts.h"

namespace korvelix {
namespace {

using testing::board_from_text;

// The sample fleet (clues: columns 4 2 2 2 0 3 3 0 4 0, rows 5 2 2 2 1 2 3 3 0 0) under
// the marks of `lines`.
BoardState with_marks(const std::vector<std::string>& lines) {
  // Only the marks come from `lines`; the solution stays that of the sample fleet, so a case may
  // put ship marks where no ship lies.
  BoardState state = board_from_text(testing::kSampleFleet);
  for (int row = 1; row <= kSeaSize; ++row) {
    for (int column = 1; column <= kSeaSize; ++column) {
      // The text is indexed from 0 with the row first, the grid from 1 with the column first. at()
      // throws when a case is written with too few rows or characters, where [] would read past
      // the end.
      const char c = lines.at(row - 1).at(column - 1);
      // Any character other than '#' and '~' counts as blank, so a typing slip in a case goes
      // unnoticed here.
      state.mark_grid(column, row) = c == '#' ? kMarkShip : c == '~' ? kMarkWater : kMarkBlank;
    }
  }
  return state;
}

// The order of the squares is kept, so comparing labels also checks the order of a fill. The label
// is the column's letter and then the row: (2,4) becomes "B4".
std::vector<std::string> labels(const std::vector<SquareRef>& squares) {
  std::vector<std::string> text;
  for (const SquareRef& s : squares) text.push_back(square_label(s.column, s.row));
  return text;
}

const std::vector<std::string> kNoMarks = {"..........", "..........", "..........", "..........",
                                           "..........", "..........", "..........", "..........",
                                           "..........", ".........."};

// The cases fit one rule, with the line's ship marks and blank squares held against its clue: more
// marks than the clue is too_many, marks plus blanks below it is too_few_open, marks equal to it
// with no blank left is done, and the rest is open.
TEST(ClueStates, JudgeOnlyThePlayersMarksAgainstTheNumbers) {
  struct Case {
    const char* what;
    std::vector<std::string> marks;
    LineRef line;
    ClueState expected;
  };
  // A LineRef starting with true is a column, with false a row. Row 2 has clue 2: "~.~~~~~~~~"
  // offers 0 marks + 1 blank, which is too few, while "~.~~.~~~~~" offers 0 + 2 and stays open.
  const Case cases[] = {
      {"nothing marked", kNoMarks, {true, 1}, ClueState::open},
      {"a clue of 0 with every square water",
       {"....~.....", "....~.....", "....~.....", "....~.....", "....~.....", "....~.....",
        "....~.....", "....~.....", "....~.....", "....~....."},
       {true, 5},
       ClueState::done},
      {"the number reached on the wrong squares, the rest water: done all the same",
       {"..........", "#~~~~~~~~#", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {false, 2},
       ClueState::done},
      {"the number of ship marks with blank squares left: not done yet",
       {"..........", "##........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {false, 2},
       ClueState::open},
      {"one ship mark too many in a row of 1",
       {"..........", "..........", "..........", "..........", "#.#.......", "..........",
        "..........", "..........", "..........", ".........."},
       {false, 5},
       ClueState::too_many},
      {"too few blank squares left to reach the number",
       {"..........", "~.~~~~~~~~", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {false, 2},
       ClueState::too_few_open},
      {"exactly enough blank squares left: not wrong",
       {"..........", "~.~~.~~~~~", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {false, 2},
       ClueState::open},
      {"a ship mark on a clue of 0",
       {"..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "....#.....", ".........."},
       {false, 9},
       ClueState::too_many},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(clue_state(with_marks(c.marks), c.line), c.expected);
  }
}

// A line is ready only when its ship marks equal its clue exactly. A clue of 0 is therefore ready
// with nothing marked, and a line with too many marks gets no water.
TEST(WaterFill, ALineWhoseShipMarksReachItsNumberGetsWaterOnItsBlankSquaresOnly) {
  struct Case {
    const char* what;
    std::vector<std::string> marks;
    LineRef line;
    std::vector<std::string> squares;
  };
  // In row 2, "#.~#......" has the two marks its clue asks for; C2 is water already, so seven
  // blanks remain. In column 4, D1 and D7 reach the clue of 2 and leave eight.
  const Case cases[] = {
      {"a clue of 0, nothing marked",
       kNoMarks,
       {false, 9},
       {"A9", "B9", "C9", "D9", "E9", "F9", "G9", "H9", "I9", "J9"}},
      {"the ship marks and the water stay",
       {"..........", "#.~#......", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {false, 2},
       {"B2", "E2", "F2", "G2", "H2", "I2", "J2"}},
      {"fewer ship marks than the number: nothing",
       {"..........", "#.........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {false, 2},
       {}},
      {"more ship marks than the number: nothing",
       {"..........", "#.##......", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {false, 2},
       {}},
      {"a line already full: nothing",
       {"..........", "##~~~~~~~~", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {false, 2},
       {}},
      {"a column",
       {"...#......", "..........", "..........", "..........", "..........", "..........",
        "...#......", "..........", "..........", ".........."},
       {true, 4},
       {"D2", "D3", "D4", "D5", "D6", "D8", "D9", "D10"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const WaterFill fill = line_fill(with_marks(c.marks), c.line);
    EXPECT_EQ(labels(fill.squares), c.squares);
    // A fill without squares names no line either, even for the full row 2, whose marks do reach
    // the number.
    EXPECT_EQ(fill.lines.size(), c.squares.empty() ? 0U : 1U);
  }
}

// In these cases a run of ship marks is found once water or the board's edge closes it. A single
// mark is closed on all four sides, since it could otherwise go on across or down.
TEST(WaterFill, AKeyOnAFoundShipWatersAroundItOfEachLength) {
  struct Case {
    const char* what;
    std::vector<std::string> marks;
    SquareRef square;
    std::optional<SquareRef> ship;
    std::vector<std::string> squares;
  };
  // The ship is given by its leftmost or top square, whichever of its squares the key is on: (2,8)
  // leads to (1,8), and (6,2) to (6,1). The expected squares run column by column, each from top
  // to bottom.
  const Case cases[] = {
      {"a submarine closed on four sides: its corners",
       {"..........", "..........", "..........", "..~.......", ".~#~......", "..~.......",
        "..........", "..........", "..........", ".........."},
       {3, 5},
       SquareRef{3, 5},
       {"B4", "B6", "D4", "D6"}},
      {"a frigate across at the left edge",
       {"..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "##~.......", "..........", ".........."},
       {2, 8},
       SquareRef{1, 8},
       {"A7", "A9", "B7", "B9", "C7", "C9"}},
      {"a blank square on no ready line: nothing",
       {"..........", "..........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {6, 3},
       std::nullopt,
       {}},
      {"a destroyer down from the top edge",
       {".....#....", ".....#....", ".....#....", ".....~....", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {6, 2},
       SquareRef{6, 1},
       {"E1", "E2", "E3", "E4", "G1", "G2", "G3", "G4"}},
      {"a carrier along the top edge, some water already",
       {"####~.....", "~.........", "..........", "..........", "..........", "..........",
        "..........", "..........", "..........", ".........."},
       {1, 1},
       SquareRef{1, 1},
       {"B2", "C2", "D2", "E2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // For the blank square (6,3), column 6 needs 3 ship marks and row 3 needs 2. Neither has one,
    // so there is no ship and no line to fill.
    const WaterFill fill = square_fill(with_marks(c.marks), c.square.column, c.square.row);
    EXPECT_EQ(fill.ship, c.ship);
    // Diagonal neighbours count, and squares that are water already are left out. The carrier on
    // A1 to D1 borders E1 and A2 to E2; E1 and A2 hold water, so B2 to E2 remain.
    EXPECT_EQ(labels(fill.squares), c.squares);
  }
}

TEST(WaterFill, AKeyOffAFoundShipFillsItsColumnAndRowWhenEachIsReady) {
  // Row 9 (clue 0) is ready, column 4 (clue 2) has one ship mark of two: row 9 alone.
  // An open run of ship marks is no found ship: the key on it fills its lines.
  const BoardState state =
      with_marks({"..........", "..........", "..........", "..........", "..........",
                  "..........", "...#......", "..........", "..........", ".........."});
  const WaterFill row_only = square_fill(state, 4, 9);
  EXPECT_EQ(row_only.lines, (std::vector<LineRef>{{false, 9}}));
  EXPECT_EQ(labels(row_only.squares).size(), 10U);
  EXPECT_FALSE(row_only.ship);

  // Column 5 and row 9 both clue 0: one fill of both, their shared square once.
  const WaterFill both = square_fill(state, 5, 9);
  // The column is listed before the row, the order in which the spoken text names them too.
  EXPECT_EQ(both.lines, (std::vector<LineRef>{{true, 5}, {false, 9}}));
  // Ten squares of column 5 and ten of row 9 make 20, less E9, which lies on both.
  EXPECT_EQ(both.squares.size(), 19U);
  // The ship mark at D7 is open on every side, so no found ship, and its lines (column 4 of
  // 2 ships, row 7 of 3) are not ready.
  EXPECT_EQ(square_fill(state, 4, 7), WaterFill());
}

TEST(WaterFill, PlaysWaterSquareBySquareAndStopsAtALoss) {
  BoardState state =
      with_marks({"..........", "..#.......", "..#.......", "..........", "..........",
                  "..........", "..........", "..........", "..........", ".........."});
  testing::RecordingPainter painter;
  testing::RecordingFeedback feedback;
  // Column 3's clue is 2, reached by two wrong marks: its first blank square, C1, is the
  // carrier's.
  const WaterFill fill = line_fill(state, {true, 3});
  // Ten squares less the marks on C2 and C3. The fill takes no account of whether those marks are
  // right, which is how water can land on a ship.
  ASSERT_EQ(fill.squares.size(), 8U);
  // The square that loses the game is counted: C1 is played, the game ends, and the result is 1.
  EXPECT_EQ(play_fill(state, painter, feedback, fill), 1);
  EXPECT_TRUE(state.game_over);
  EXPECT_EQ(feedback.calls, (std::vector<std::string>{"sound WAT.WAV"}));
  // C4 is the next blank square of the fill, so its blank mark shows that nothing was played after
  // the loss.
  EXPECT_EQ(state.mark_grid(3, 4), kMarkBlank);

  // A new board is needed, as the game on the first is over. Column 10 has clue 0, so all ten
  // squares are played without a loss, and with no blank left the clue turns to done.
  BoardState safe = with_marks(kNoMarks);
  EXPECT_EQ(play_fill(safe, painter, feedback, line_fill(safe, {true, 10})), 10);
  EXPECT_FALSE(safe.game_over);
  EXPECT_EQ(clue_state(safe, {true, 10}), ClueState::done);
}

TEST(ClueAt, FindsTheHeaderSquareOfAColumnOrARow) {
  struct Case {
    int x, y;
    std::optional<LineRef> line;
  };
  // The cases pin the edges of the header strips. Pixel 41 still belongs to the strip, as (450,41)
  // finds column 10, while the first column and row are met at 42 and the tenth ends at 450. The
  // corner where the strips meet, the sea and negative positions give no line.
  const Case cases[] = {
      {143, 20, LineRef{true, 3}},  {42, 0, LineRef{true, 1}},  {450, 41, LineRef{true, 10}},
      {20, 184, LineRef{false, 4}}, {0, 42, LineRef{false, 1}}, {20, 20, std::nullopt},
      {41, 41, std::nullopt},       {143, 143, std::nullopt},   {451, 20, std::nullopt},
      {20, 451, std::nullopt},      {-1, 100, std::nullopt},    {100, -1, std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(clue_at(c.x, c.y), c.line) << c.x << ", " << c.y;
  }
}

TEST(ComfortTexts, SayWhatWasFilledUndoneOrRedoneInBothLanguages) {
  // These fills carry only lines or a ship and no squares. The number in the text comes from the
  // count passed beside the fill, so it can differ from the size of the fill.
  WaterFill row;
  row.lines = {{false, 4}};
  WaterFill both;
  both.lines = {{true, 3}, {false, 4}};
  WaterFill ship;
  ship.ship = SquareRef{3, 4};
  struct Case {
    std::string said;
    const char* french;
    const char* english;
  };
  auto in = [](bool english, auto say) { return say(english); };
  // A move of one change is named by its square, (4,4) as D4; a longer one only by its count. The
  // parentheses of the next line matter: they make six copies of one change.
  const Move one{{4, 4, kMarkBlank, kMarkWater}};
  const Move six(6, MarkChange{1, 1, kMarkBlank, kMarkWater});
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english);
    // The table is built anew for each language because `said` is computed with it. FleetLeft is
    // indexed by ship length: from {0,4,3,2,1} to {0,2,3,2,0}, one ship of length 4 and two of
    // length 1 are gone, which gives the carrier and 2 submarines.
    const Case cases[] = {
        {fill_text(row, 6, english), "Ligne 4, 6 cases d'eau", "Row 4, 6 squares water"},
        {fill_text(row, 1, english), "Ligne 4, 1 case d'eau", "Row 4, 1 square water"},
        {fill_text(both, 15, english), "Colonne C et ligne 4, 15 cases d'eau",
         "Column C and row 4, 15 squares water"},
        {fill_text(ship, 8, english), "Autour de C4, 8 cases d'eau", "Around C4, 8 squares water"},
        {fill_text(row, 0, english), "Rien à remplir", "Nothing to fill"},
        {undone_text(one, english), "Annulé, D4", "Undone, D4"},
        {redone_text(six, english), "Rétabli, 6 cases", "Redone, 6 squares"},
        {in(english, nothing_to_undo_text), "Rien à annuler", "Nothing to undo"},
        {in(english, nothing_to_redo_text), "Rien à rétablir", "Nothing to redo"},
        // The ships a move crossed off the fleet panel, largest first.
        {found_ships_text(FleetLeft{{0, 4, 3, 2, 1}}, FleetLeft{{0, 4, 2, 2, 1}}, english),
         "Frégate trouvée", "Frigate found"},
        {found_ships_text(FleetLeft{{0, 4, 3, 2, 1}}, FleetLeft{{0, 2, 3, 2, 0}}, english),
         "Porte-avions trouvé, 2 sous-marins trouvés",
         "Aircraft carrier found, 2 submarines found"},
        // An undo brings ships back to find: nothing found.
        {found_ships_text(FleetLeft{{0, 2, 3, 2, 1}}, FleetLeft{{0, 3, 3, 2, 1}}, english), "", ""},
    };
    for (const Case& c : cases) {
      EXPECT_EQ(c.said, english ? c.english : c.french);
      // The texts must pass through spoken_form unchanged, so a new wording that it rewrites fails
      // here.
      EXPECT_EQ(spoken_form(c.said), c.said);
    }
  }
}

}  // namespace
}  // namespace korvelix
