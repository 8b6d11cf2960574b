// The marks of a hint on positions written as text: which lines (with their clues) and
// squares each kind of reason marks, and a trial walked link by link, its chain growing as
// the supposition would have it, the line that breaks shown with the whole trial.
#include "hint_marks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core_fixtures.h"

namespace korvelix {
namespace {

using testing::kSampleFleet;
using testing::step_position;

using Lines = std::vector<std::string>;
using Squares = std::vector<SquareRef>;

Squares sorted(Squares squares) {
  std::sort(squares.begin(), squares.end(), [](SquareRef a, SquareRef b) {
    return a.row != b.row ? a.row < b.row : a.column < b.column;
  });
  return squares;
}

Squares squares_of(const std::vector<MarkedSquare>& marked) {
  Squares squares;
  for (const MarkedSquare& m : marked) squares.push_back(m.square);
  return squares;
}

struct ReasonCase {
  const char* name;
  Lines truth;
  Lines known;
  StepRule rule;
  std::vector<LineRef> lines;
  Squares uses;
  Squares decided;
  std::uint8_t value;
  // Every square the marks cover, clue squares (row or column 0) included.
  Squares covered;
};

Squares row_with_clue(int row) {
  Squares squares = {{0, row}};
  for (const SquareRef& sq : line_squares({false, row})) squares.push_back(sq);
  return squares;
}

Squares column_with_clue(int column) {
  Squares squares = {{column, 0}};
  for (const SquareRef& sq : line_squares({true, column})) squares.push_back(sq);
  return squares;
}

// A function, not a table built at start-up: the sample fleet lives in another file.
std::vector<ReasonCase> reason_cases() {
  return {
      {"row 2 has its two ship squares: its row and clue, its six open squares water",
       kSampleFleet,
       {"....~..~.~", ".....#.~#~", "....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~",
        "....~..~.~", "....~..~.~", "~~~~~~~~~~", "~~~~~~~~~~"},
       StepRule::line_complete,
       {{false, 2}},
       {},
       {{1, 2}, {2, 2}, {3, 2}, {4, 2}, {5, 2}, {7, 2}},
       kMarkWater,
       row_with_clue(2)},
      {"G1 and G3 touch F2 at a corner: the ship square F2, both corners, no line",
       kSampleFleet,
       {"....~..~.~", "....~#.~.~", "....~..~.~", "....~..~.~", "....~..~.~", "....~..~.~",
        "....~..~.~", "....~..~.~", "~~~~~~~~~~", "~~~~~~~~~~"},
       StepRule::corner,
       {},
       {{6, 2}},
       {{7, 1}, {7, 3}},
       kMarkWater,
       {{6, 2}, {7, 1}, {7, 3}}},
      {"one place left for the frigate: A3 beside it, A4 decided",
       kSampleFleet,
       {"####~#~~~~", "~~~~~#~~#~", "#~~~~#~~~~", ".~.~~~~~#~", ".~.~~~~~~~", "~~~~~~#~#~",
        "~~~#~~#~#~", "##~~~~#~~~", "~~~~~~~~~~", "~~~~~~~~~~"},
       StepRule::only_places,
       {},
       {{1, 3}},
       {{1, 4}},
       kMarkShip,
       {{1, 3}, {1, 4}}},
      {"a ship on B2 would leave column A no room: column A with its clue, and B2",
       {"....1..22.", "1.........", "..........", "....4444..", ".2........", ".2..1..333",
        "..........", "..........", ".1..2..333", "....2....."},
       {"..~~#~....", "..~~~~....", "~~~~~~~~~~", "~~~~##....", "~#~~~~~~~~", "~#~~#~~###",
        "~~~~~~~~~~", "~~~~~~~~~~", "~.~~#~....", "~~~~#~~~~~"},
       StepRule::no_room,
       {{true, 1}},
       {},
       {{2, 2}},
       kMarkWater,
       [] {
         Squares squares = column_with_clue(1);
         squares.push_back({2, 2});
         return squares;
       }()},
  };
}

TEST(HintMarks, EachReasonMarksItsLineWithTheClueWhatItRestsOnAndEverySquareItDecides) {
  for (const ReasonCase& reason : reason_cases()) {
    SCOPED_TRACE(reason.name);
    StepSolver solver = step_position(reason.truth, reason.known);
    // The rules in turn until the reason looked for.
    std::optional<Step> step;
    while ((step = solver.next_step(StepRung::fleet)) && step->rule != reason.rule) {
      solver.apply(*step);
    }
    ASSERT_TRUE(step);
    const HintMarks marks = hint_marks(*step);
    EXPECT_EQ(marks.hinted, step->square);
    EXPECT_EQ(marks.lines, reason.lines);
    EXPECT_EQ(sorted(marks.uses), sorted(reason.uses));
    EXPECT_EQ(sorted(squares_of(marks.decided)), sorted(reason.decided));
    for (const MarkedSquare& m : marks.decided) EXPECT_EQ(m.value, reason.value);
    EXPECT_FALSE(marks.supposed);
    EXPECT_TRUE(marks.chain.empty());
    EXPECT_FALSE(marks.broken_line);
    EXPECT_EQ(chain_links(*step), 0);
    // A rule has no links: any link asked for shows the same.
    EXPECT_EQ(sorted(marked_squares(hint_marks(*step, 2))), sorted(marked_squares(marks)));
    EXPECT_EQ(sorted(marked_squares(marks)), sorted(reason.covered));
  }
}

// A position of a level-3 puzzle where the rules stand still: truth and what is known.
const Lines kTrialTruth = {"22.....1..", "...1......", "..........", "......1...", "..22......",
                           "......4444", "..........", "..3.2.333.", "1.3.2.....", "..3......."};
const Lines kTrialKnown = {"##~~~~~#~~", "~~~..~~~~~", "~~~~~~~~~~", ".~...~....", ".~...~...~",
                           ".~...~....", "~~~~~~~~~~", ".~.~.~###.", ".~...~~~~~", ".~.~.~...~"};

TEST(HintMarks, ATrialIsWalkedLinkByLinkWithItsChainAsTheSuppositionWouldHaveIt) {
  const StepSolver solver = step_position(kTrialTruth, kTrialKnown);
  const std::optional<Step> trial = solver.next_step();
  ASSERT_TRUE(trial);
  ASSERT_EQ(trial->rule, StepRule::trial);
  const int links = chain_links(*trial);
  ASSERT_GE(links, 2);
  const MarkedSquare supposed{trial->square, trial->value == kMarkShip ? kMarkWater : kMarkShip};

  // The whole trial: the supposition, and every square the chain decides.
  const HintMarks whole = hint_marks(*trial);
  EXPECT_EQ(whole.hinted, trial->square);
  EXPECT_EQ(whole.supposed, supposed);
  EXPECT_TRUE(whole.decided.empty()) << "nothing is decided for real but the hinted square";
  std::vector<MarkedSquare> everything;
  for (const Step& link : trial->chain) {
    for (const SquareRef& sq : link.squares) everything.push_back({sq, link.value});
  }
  EXPECT_EQ(whole.chain, everything);

  // Link by link: the links before as the chain, the link's own reason marked, and what the
  // supposition makes of its squares is what the rules make of them once it is learnt.
  StepSolver replay = solver;
  replay.learn(supposed.square.column, supposed.square.row, supposed.value);
  std::vector<MarkedSquare> before;
  for (int k = 1; k <= links; ++k) {
    SCOPED_TRACE(k);
    const Step& link = trial->chain[static_cast<std::size_t>(k - 1)];
    const HintMarks marks = hint_marks(*trial, k);
    EXPECT_EQ(marks.hinted, trial->square);
    EXPECT_EQ(marks.supposed, supposed);
    EXPECT_EQ(marks.chain, before);
    EXPECT_FALSE(marks.broken_line);
    EXPECT_EQ(squares_of(marks.decided), link.squares);
    const Squares covered = marked_squares(marks);
    for (const MarkedSquare& m : marks.decided) {
      EXPECT_EQ(m.value, link.value);
      EXPECT_EQ(replay.at(m.square.column, m.square.row), kMarkBlank);
    }
    for (const SquareRef& sq : link.uses) {
      EXPECT_NE(std::find(covered.begin(), covered.end(), sq), covered.end());
    }
    if (const std::optional<Step> expected = replay.next_step(StepRung::fleet)) {
      EXPECT_EQ(expected->squares, link.squares);
      replay.apply(*expected);
    } else {
      ADD_FAILURE() << "the rules stop before the chain's end";
    }
    for (const MarkedSquare& m : marks.decided) before.push_back(m);
  }
}

TEST(HintMarks, ATrialThatBreaksALineMarksThatLineWithItsClue) {
  // Of the trials open in the position, one that breaks a line.
  const StepSolver solver = step_position(kTrialTruth, kTrialKnown);
  std::optional<Step> found;
  for (int r = 1; r <= kSeaSize && !found; ++r) {
    for (int c = 1; c <= kSeaSize && !found; ++c) {
      if (solver.at(c, r) != kMarkBlank) continue;
      for (const std::uint8_t supposed : {kMarkShip, kMarkWater}) {
        const std::optional<Step> trial = solver.trial(c, r, supposed);
        if (!found && trial && trial->broken_line.index != 0) found = trial;
      }
    }
  }
  ASSERT_TRUE(found);
  const HintMarks whole = hint_marks(*found);
  ASSERT_TRUE(whole.broken_line);
  EXPECT_EQ(*whole.broken_line, found->broken_line);
  const Squares covered = marked_squares(whole);
  const Squares line = found->broken_line.column ? column_with_clue(found->broken_line.index)
                                                 : row_with_clue(found->broken_line.index);
  for (const SquareRef& sq : line) {
    EXPECT_NE(std::find(covered.begin(), covered.end(), sq), covered.end())
        << sq.column << "," << sq.row;
  }
  // The last link shows the chain, not yet what breaks.
  if (chain_links(*found) > 0) {
    EXPECT_FALSE(hint_marks(*found, chain_links(*found)).broken_line);
  }
}

TEST(HintMarks, ATrialThatBreaksOffAnyLineMarksTheSquaresThatBreak) {
  Step trial;
  trial.rule = StepRule::trial;
  trial.square = {1, 1};
  trial.value = kMarkWater;
  trial.squares = {{1, 1}};
  trial.broken = Breakage::ships_touch;
  trial.broken_squares = {{4, 4}, {5, 5}};
  Step link;
  link.rule = StepRule::corner;
  link.value = kMarkWater;
  link.source = {1, 1};
  link.square = {2, 2};
  link.squares = {{2, 2}};
  link.uses = {{1, 1}};
  trial.chain = {link};
  // Shown whole, and at the conclusion (past the last link): the two squares, once each.
  for (const int at : {0, 2}) {
    const HintMarks marks = hint_marks(trial, at);
    EXPECT_EQ(marks.broken, (Squares{{4, 4}, {5, 5}})) << "link " << at;
    EXPECT_TRUE(marks.uses.empty()) << "link " << at;
    const Squares covered = marked_squares(marks);
    for (const SquareRef& sq : trial.broken_squares) {
      EXPECT_NE(std::find(covered.begin(), covered.end(), sq), covered.end()) << "link " << at;
    }
  }
  // A link shows its own reason, not yet what breaks.
  const HintMarks at_link = hint_marks(trial, 1);
  EXPECT_TRUE(at_link.broken.empty());
  EXPECT_EQ(std::find(at_link.uses.begin(), at_link.uses.end(), SquareRef{4, 4}),
            at_link.uses.end());
}

// No place left for a ship: the places it could have taken are what the reason rests on;
// the ship squares and the clues of the lines that stop them are what breaks, each once.
TEST(HintMarks, ATrialThatLeavesNoPlaceMarksThePlacesAndWhatStopsThem) {
  Step trial;
  trial.rule = StepRule::trial;
  trial.square = {1, 1};
  trial.value = kMarkWater;
  trial.squares = {{1, 1}};
  trial.broken = Breakage::no_place;
  trial.broken_length = 2;
  trial.broken_places = {{3, 3}, {4, 3}, {4, 4}};
  trial.broken_squares = {{6, 3}};
  trial.broken_lines = {{true, 4}, {false, 3}};
  const HintMarks marks = hint_marks(trial);
  EXPECT_EQ(marks.uses, (Squares{{3, 3}, {4, 3}, {4, 4}}));
  EXPECT_EQ(marks.broken, (Squares{{6, 3}, {4, 0}, {0, 3}}));
  EXPECT_TRUE(marks.lines.empty());
  EXPECT_FALSE(marks.broken_line);
  const Squares covered = sorted(marked_squares(marks));
  EXPECT_EQ(covered, sorted({{1, 1}, {3, 3}, {4, 3}, {4, 4}, {6, 3}, {4, 0}, {0, 3}}));
}

}  // namespace
}  // namespace korvelix
