// Undo and redo in the single solution mode: sequences of moves, undos, redos and fills on
// the sample fleet and the marks they leave; the end of a game is final; and the judge of a
// move list read back.
#include "move_list.h"

#include <gtest/gtest.h>

#include <map>

#include "core_fixtures.h"
#include "play_record.h"
#include "spoken_texts.h"
#include "water_fill.h"

namespace korvelix {
namespace {

using testing::board_from_text;
using testing::RecordingFeedback;
using testing::RecordingPainter;

// One step of a sequence: 'W' water and 'S' ship on a square, 'F' the fill a key asks for
// on a square, 'C' and 'L' the fill of a column's or a row's clue (index in column), 'U'
// undo, 'R' redo.
struct Step {
  char what;
  // Both default to 0 so that 'U' and 'R' can be written with the letter alone; 'C' and 'L' leave
  // row unused.
  int column = 0;
  int row = 0;
};

// A game of the mode followed by the record of play, as the window follows it.
struct Game {
  BoardState state = board_from_text(testing::kSampleFleet);
  PlayRecord record;
  RecordingPainter painter;
  RecordingFeedback feedback;
  // Goes up by 1000 with each play handed to the record, so the first is stamped 1000, the second
  // 2000, and time never runs backwards.
  std::int64_t now = 0;

  // Begins the record on the untouched board, before any step runs. The 1 matches the key under
  // which AWinIsFinal looks up the statistics.
  Game() { record.game_begun(state, 1, "tirage PA : 1 / 1 / 1"); }

  // Plays the step, then hands the record the marks from before it and the state after it; the
  // record works out from the two what changed, be it one square or a whole fill. Plays that
  // change nothing are handed over too, and the water on water case counts on the record to keep
  // no move for them.
  void run(const Step& step) {
    // A copy, because the play writes into state.mark_grid itself.
    const Grid before = state.mark_grid;
    switch (step.what) {
      case 'W':
        play_square(state, painter, feedback, MouseButton::left, step.column, step.row);
        break;
      case 'S':
        play_square(state, painter, feedback, MouseButton::right, step.column, step.row);
        break;
      case 'F':
        play_fill(state, painter, feedback, square_fill(state, step.column, step.row));
        break;
      case 'C':
        play_fill(state, painter, feedback, line_fill(state, {true, step.column}));
        break;
      case 'L':
        play_fill(state, painter, feedback, line_fill(state, {false, step.column}));
        break;
      case 'U':
        record.undo(state, painter);
        // Undo and redo leave before move_played: reported there, the change would count as a new
        // move, and a new move drops what could be redone.
        return;
      case 'R':
        record.redo(state, painter);
        return;
    }
    record.move_played(before, state, now += 1000);
  }

  // The marks that are not blank, as "E5~" (water) and "I2#" (ship mark), column first.
  std::vector<std::string> marks() const {
    std::vector<std::string> text;
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        const std::uint8_t m = state.mark_grid(c, r);
        if (m != kMarkBlank) text.push_back(square_label(c, r) + (m == kMarkWater ? "~" : "#"));
      }
    }
    return text;
  }
};

// Column 5 holds no ship in the sample fleet, so the fill of its clue waters all ten squares, E1
// to E10.
std::vector<std::string> column_e_water() {
  std::vector<std::string> text;
  for (int r = 1; r <= kSeaSize; ++r) text.push_back("E" + std::to_string(r) + "~");
  return text;
}

TEST(MoveList, SequencesOfMovesUndosRedosAndFillsLeaveTheirMarks) {
  struct Case {
    const char* what;
    std::vector<Step> steps;
    std::vector<std::string> marks;
    // Both are asked after the last step, and both are false once the game is lost, even with
    // moves behind it.
    bool can_undo;
    bool can_redo;
    bool lost;
  };
  const std::vector<std::string> column_e = column_e_water();
  // The last case in numbers: column C hides two ship squares, C1 and C5, and the wrong marks on
  // C2 and C3 already make up that count, so the fill waters the rest from the top. C1 is a ship,
  // the game is lost there, and C4 to C10 stay blank. In the case of a new move after undos, E5
  // and E6 are both taken back, the mark on E7 drops them, and the final redo finds nothing.
  const Case cases[] = {
      {"water taken back", {{'W', 5, 5}, {'U'}}, {}, false, true, false},
      {"water taken back and played again",
       {{'W', 5, 5}, {'U'}, {'R'}},
       {"E5~"},
       true,
       false,
       false},
      {"undo past the first move and redo past the last do nothing",
       {{'W', 5, 5}, {'U'}, {'U'}, {'R'}, {'R'}},
       {"E5~"},
       true,
       false,
       false},
      {"a ship mark and its removal are two moves",
       {{'S', 9, 2}, {'S', 9, 2}, {'U'}},
       {"I2#"},
       true,
       true,
       false},
      {"water on water changes nothing and is no move",
       {{'W', 5, 5}, {'W', 5, 5}, {'U'}},
       {},
       false,
       true,
       false},
      {"a ship mark watered, then the water taken back: the ship mark is back",
       {{'S', 5, 5}, {'W', 5, 5}, {'U'}},
       {"E5#"},
       true,
       true,
       false},
      {"a new move after undos drops what could be redone",
       {{'W', 5, 5}, {'W', 5, 6}, {'U'}, {'U'}, {'S', 5, 7}, {'R'}},
       {"E7#"},
       true,
       false,
       false},
      {"a column's fill is one move", {{'C', 5}, {'U'}}, {}, false, true, false},
      {"a column's fill played again whole",
       {{'C', 5}, {'U'}, {'R'}},
       column_e,
       true,
       false,
       false},
      {"a fill after a mark, taken back alone",
       {{'W', 5, 5}, {'C', 5}, {'U'}},
       {"E5~"},
       true,
       true,
       false},
      {"a loss is final",
       {{'W', 5, 5}, {'W', 9, 2}, {'U'}, {'R'}},
       {"E5~", "I2~"},
       false,
       false,
       true},
      {"a fill that waters a hidden ship loses there and is final",
       {{'S', 3, 2}, {'S', 3, 3}, {'C', 3}, {'U'}},
       {"C1~", "C2#", "C3#"},
       false,
       false,
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new game for each case, so that no marks or moves carry over.
    Game game;
    for (const Step& step : c.steps) game.run(step);
    EXPECT_EQ(game.marks(), c.marks);
    EXPECT_EQ(game.record.can_undo(game.state), c.can_undo);
    EXPECT_EQ(game.record.can_redo(game.state), c.can_redo);
    EXPECT_EQ(game.state.game_over, c.lost);
  }
}

TEST(MoveList, UndoAndRedoPaintEachSquareTheyChange) {
  Game game;
  game.run({'S', 5, 5});
  game.run({'W', 5, 6});
  // Drops the painting of the two plays, leaving only what undo and redo paint.
  game.painter.calls.clear();
  game.run({'U'});
  game.run({'U'});
  game.run({'R'});
  // Undo goes back from the newest move, so E6 is blanked before E5; the redo then brings back the
  // older move first, the ship mark on E5.
  EXPECT_EQ(game.painter.calls,
            (std::vector<std::string>{"blank 5 6", "blank 5 5", "shipmark 5 5"}));
}

TEST(MoveList, AWinIsFinal) {
  Game game;
  // Every square right but one water square, which the last move waters.
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (c == 10 && r == 10) continue;
      // Played as moves rather than written into the grid, so that the record follows the game up
      // to the win.
      game.run({is_ship_code(game.state.solution_grid(c, r)) ? 'S' : 'W', c, r});
    }
  }
  // Shows that there is something to undo just before the win, so the refusal after it comes from
  // the win and not from an empty list.
  ASSERT_TRUE(game.record.can_undo(game.state));
  game.run({'W', 10, 10});
  ASSERT_TRUE(board_won(game.state));
  EXPECT_FALSE(game.record.can_undo(game.state));
  EXPECT_FALSE(game.record.undo(game.state, game.painter));
  EXPECT_TRUE(board_won(game.state));
  // Read after the refused undo: the win is counted once.
  EXPECT_EQ(game.record.statistics().at(1).won, 1);
}

TEST(MoveList, KeepsTheNewestMovesUpToItsLimit) {
  MoveList list;
  Grid blank;
  Grid water;
  water(5, 5) = kMarkWater;
  // Even turns go from blank to water and odd ones back, so each move starts from the marks the
  // previous one left. Three more are recorded than the list keeps.
  for (std::size_t i = 0; i < kMovesKept + 3; ++i) {
    list.record(i % 2 == 0 ? blank : water, i % 2 == 0 ? water : blank);
  }
  EXPECT_EQ(list.moves().size(), kMovesKept);
  // All the kept moves count as played: dropping the oldest ones lowers the played count with the
  // size.
  EXPECT_EQ(list.done(), kMovesKept);
  // The newest move kept is the last recorded: blank to water (an even one).
  EXPECT_EQ(list.moves().back(), (Move{{5, 5, kMarkBlank, kMarkWater}}));
}

// The number given to MoveList is how many of its moves are played, and marks is the board after
// those. Played moves must therefore end at marks, while the moves beyond that number must follow
// on from it.
TEST(MoveListFault, JudgesAListReadBackAgainstNewsBoardTheMarksAndTheFleet) {
  BoardState solution = board_from_text(testing::kSampleFleet);
  Grid start;
  start(10, 10) = kMarkWater;  // a mark of New
  Grid marks = start;
  marks(5, 5) = kMarkWater;
  marks(9, 2) = kMarkShip;
  const Move water_e5{{5, 5, kMarkBlank, kMarkWater}};
  const Move ship_i2{{9, 2, kMarkBlank, kMarkShip}};
  // E6 is water, so this ship mark is wrong, yet a list may hold it: a wrong ship mark does not
  // end a game, whereas water on a ship does.
  const Move ship_e6{{5, 6, kMarkBlank, kMarkShip}};
  struct Case {
    const char* what;
    MoveList list;
    const char* fault;  // nullptr: no fault
  };
  // With both moves played, taking back I2 and then E5 from marks leads to start. With only the I2
  // move, E5 stays watered without a move to explain it, and that is accepted. Faults name moves
  // counting from 1, whether played or still to redo.
  const Case cases[] = {
      {"no moves (a game kept before moves were)", MoveList(), nullptr},
      {"both moves played", MoveList({water_e5, ship_i2}, 2), nullptr},
      {"one move played after marks kept without moves", MoveList({ship_i2}, 1), nullptr},
      {"one to redo", MoveList({water_e5, ship_i2, ship_e6}, 2), nullptr},
      {"the moves do not lead to the marks", MoveList({water_e5, ship_e6}, 2),
       "move 2 does not lead to the one after"},
      {"a redo that does not follow", MoveList({water_e5, ship_i2, ship_i2}, 2),
       "move 3 does not follow the one before"},
      {"a mark of New changed", MoveList({{{10, 10, kMarkWater, kMarkBlank}}}, 0),
       "move 1 changes a mark of New"},
      {"water on a ship", MoveList({{{9, 4, kMarkBlank, kMarkWater}}}, 0),
       "move 1 puts water on a ship"},
      {"an empty move", MoveList({water_e5, {}}, 1), "move 2 has no right size"},
      {"a move off the sea", MoveList({{{11, 5, kMarkBlank, kMarkWater}}}, 0),
       "move 1 leaves the sea"},
      {"a move that changes nothing", MoveList({{{5, 7, kMarkBlank, kMarkBlank}}}, 0),
       "move 1 changes no mark"},
      {"a square changed twice in a move",
       MoveList({{{5, 7, kMarkBlank, kMarkShip}, {5, 7, kMarkShip, kMarkBlank}}}, 0),
       "move 1 changes a square twice"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::optional<std::string> fault = move_list_fault(c.list, start, marks, solution);
    if (c.fault == nullptr) {
      // The message is built only when the check fails, that is when fault holds a text, so it is
      // not read from an empty optional.
      EXPECT_FALSE(fault) << *fault;
    } else {
      EXPECT_EQ(fault, std::string(c.fault));
    }
  }

  // A redo that would win: the game was over.
  Grid almost;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      almost(c, r) = is_ship_code(solution.solution_grid(c, r)) ? kMarkShip : kMarkWater;
    }
  }
  // E5 is the one square left to fill, so redoing the move that waters it would complete the
  // board.
  almost(5, 5) = kMarkBlank;
  EXPECT_EQ(move_list_fault(MoveList({water_e5}, 0), Grid(), almost, solution),
            std::string("move 1 wins the game"));
}

}  // namespace
}  // namespace korvelix
