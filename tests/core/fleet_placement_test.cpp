// Fleet placement and the reset, driven by scripted draws for the exact paths, and by
// many seeded fleets for what must always hold.
#include "fleet_placement.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

#include "core_fixtures.h"

namespace korvelix {
namespace {

using testing::check_placement_invariants;
using testing::NullPainter;
using testing::RecordingPainter;
using testing::ScriptedRandom;

// Every square is free afterwards. The slot indices keep the values a new BoardState has, since
// the reset does not touch them; tests that need another slot set the index themselves.
BoardState freshly_reset() {
  BoardState state;
  NullPainter painter;
  reset_board(state, painter);
  return state;
}

// Draw a = (row - 1) * 10 + (column - 1).
int square(int column, int row) { return (row - 1) * 10 + (column - 1); }

// The directions are 0 up, 1 right, 2 down and 3 left. The record holds the top or left end of the
// ship, while the trace holds the drawn start square and the direction finally used, so the two
// can name different squares.
struct CarrierCase {
  const char* what;
  int column, row, first_direction;
  ship_position record;
  const char* trace;
};

class CarrierDirections : public ::testing::TestWithParam<CarrierCase> {};

TEST_P(CarrierDirections, FallsBackAtTheEdgesAndRecordsTheTopOrLeftEnd) {
  const CarrierCase& c = GetParam();
  BoardState state = freshly_reset();
  // The script holds one square and one direction, so a fallback has to come from trying the next
  // directions, not from another draw.
  ScriptedRandom random({square(c.column, c.row), c.first_direction});
  EXPECT_EQ(place_carrier(state, random), c.trace);
  EXPECT_EQ(state.fleet_register.carrier, c.record);
  EXPECT_TRUE(random.exhausted());
  EXPECT_EQ(random.log().front(), "reseed");
  EXPECT_EQ(random.log().size(), 3u) << "one square and one direction, never a second square";
  // Walks the four squares from the recorded end, to the right or downwards, which shows that the
  // record alone is enough to find the whole ship on the grid.
  for (int k = 0; k < 4; ++k) {
    const int col = c.record.column + (c.record.orientation == kHorizontal ? k : 0);
    const int row = c.record.row + (c.record.orientation == kVertical ? k : 0);
    EXPECT_EQ(state.solution_grid(col, row), kCarrierCode) << col << "," << row;
  }
}

// A carrier reaches three squares beyond its start, and a direction that leaves the sea gives way
// to the next one in the order 0, 1, 2, 3, then 0 again. From (9, 2), up would end at row -1 and
// right at column 12, so down is taken and covers rows 2 to 5. From (9, 9) with 1 drawn, right and
// down both end at 12, so left is taken: the ship covers columns 6 to 9 and is recorded at (6, 9),
// although the trace keeps 9 / 9.
INSTANTIATE_TEST_SUITE_P(
    Edges, CarrierDirections,
    ::testing::Values(
        CarrierCase{"up fits", 5, 7, 0, {5, 4, kVertical}, "tirage PA : 5 / 7 / 0"},
        CarrierCase{"up at row 1 goes right", 5, 1, 0, {5, 1, kHorizontal}, "tirage PA : 5 / 1 / 1"},
        CarrierCase{"up at row 3, column 7 goes right", 7, 3, 0, {7, 3, kHorizontal},
                    "tirage PA : 7 / 3 / 1"},
        CarrierCase{"up at row 2, column 9 goes down", 9, 2, 0, {9, 2, kVertical},
                    "tirage PA : 9 / 2 / 2"},
        CarrierCase{"right in the bottom-right corner ends left", 9, 9, 1, {6, 9, kHorizontal},
                    "tirage PA : 9 / 9 / 3"},
        CarrierCase{"right at column 10, row 8 ends left", 10, 8, 1, {7, 8, kHorizontal},
                    "tirage PA : 10 / 8 / 3"},
        CarrierCase{"left in the top-left corner ends right", 2, 2, 3, {2, 2, kHorizontal},
                    "tirage PA : 2 / 2 / 1"},
        CarrierCase{"left fits", 4, 10, 3, {1, 10, kHorizontal}, "tirage PA : 4 / 10 / 3"},
        CarrierCase{"down at row 8 goes left", 5, 8, 2, {2, 8, kHorizontal},
                    "tirage PA : 5 / 8 / 3"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in a parameter name, and the names
      // must differ within the suite, so two descriptions must not become equal once their blanks
      // and punctuation are replaced.
      std::string name = info.param.what;
      for (char& ch : name) {
        // The cast is needed because std::isalnum has undefined behaviour for a negative char.
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      }
      return name;
    });

struct LineCase {
  int direction;
  ship_position destroyer;  // laid from (5, 5)
};

TEST(PlaceDestroyer, RecordsTheTopOrLeftEndWhicheverWayItWasLaid) {
  // Laid up from (5, 5) the ship covers rows 3 to 5 and is recorded at row 3. Laid left it covers
  // columns 3 to 5 and is recorded at column 3. Right and down keep the start square as the
  // record.
  const LineCase cases[] = {{0, {5, 3, kVertical}},
                            {1, {5, 5, kHorizontal}},
                            {2, {5, 5, kVertical}},
                            {3, {3, 5, kHorizontal}}};
  for (const LineCase& c : cases) {
    BoardState state = freshly_reset();
    // The index counts from 1, so 2 selects destroyers[1].
    state.destroyer_index = 2;
    ScriptedRandom random({square(5, 5), c.direction});
    place_destroyer(state, random);
    EXPECT_EQ(state.fleet_register.destroyers[1], c.destroyer) << "direction " << c.direction;
    EXPECT_EQ(state.fleet_register.destroyers[0], ship_position{}) << "only the indexed slot";
    EXPECT_EQ(state.destroyer_index, 2) << "the routine leaves the index alone";
    // Counting over the whole sea also catches a destroyer square written away from the recorded
    // ship.
    int threes = 0;
    for (int col = 1; col <= 10; ++col) {
      for (int row = 1; row <= 10; ++row) threes += state.solution_grid(col, row) == kDestroyerCode;
    }
    EXPECT_EQ(threes, 3);
  }
}

TEST(PlaceDestroyer, RedrawsAnOccupiedStartSquareWithoutReseedingOrDrawingADirection) {
  BoardState state = freshly_reset();
  // Both kinds of occupied square are covered: water, as the ring of a ship leaves it, and a
  // square of a ship itself.
  state.solution_grid(1, 1) = kWater;
  state.solution_grid(2, 1) = kCarrierCode;
  ScriptedRandom random({square(1, 1), square(2, 1), square(5, 5), 2});
  place_destroyer(state, random);
  // Draws 0 and 1 hit the two occupied squares and 44 is (5, 5). The single "reseed" and the
  // single random(4) show that only the square is drawn again.
  EXPECT_EQ(random.log(), (std::vector<std::string>{"reseed", "random(100)=0", "random(100)=1",
                                                    "random(100)=44", "random(4)=2"}));
  EXPECT_EQ(state.fleet_register.destroyers[0], (ship_position{5, 5, kVertical}));
}

TEST(PlaceFrigate, ReseedsAndStartsOverWhenNoDirectionFits) {
  BoardState state = freshly_reset();
  // (5, 5) is free but walled in by water on all four sides.
  for (auto [c, r] : {std::pair{4, 5}, {6, 5}, {5, 4}, {5, 6}}) state.solution_grid(c, r) = kWater;
  // The second square and direction serve the new start: 90 is (1, 10), and 0 lays the frigate up
  // to row 9.
  ScriptedRandom random({square(5, 5), 1, square(1, 10), 0});
  place_frigate(state, random);
  // Unlike an occupied start square, a square where no direction fits sends the routine back to
  // its beginning, so "reseed" appears twice and a new direction is drawn too.
  EXPECT_EQ(random.log(), (std::vector<std::string>{"reseed", "random(100)=44", "random(4)=1",
                                                    "reseed", "random(100)=90", "random(4)=0"}));
  EXPECT_EQ(state.fleet_register.frigates[0], (ship_position{1, 9, kVertical}));
  // The failed attempt must leave no ship code behind on its start square.
  EXPECT_EQ(state.solution_grid(5, 5), kFree);
}

TEST(PlaceFrigate, TriesTheFourDirectionsInTurnFromTheFirstDrawn) {
  BoardState state = freshly_reset();
  // At (10, 1): first direction 3 (left) is blocked by water, 0 (up) and 1 (right) leave
  // the sea, so 2 (down) is taken.
  state.solution_grid(9, 1) = kWater;
  // Only direction 3 is scripted. The later tries count on from it and wrap round: 3, 0, 1, 2.
  ScriptedRandom random({square(10, 1), 3});
  place_frigate(state, random);
  EXPECT_EQ(state.fleet_register.frigates[0], (ship_position{10, 1, kVertical}));
}

TEST(PlaceFrigate, AtTheLeftEdgeLaidRightItsRingStaysInsideTheSea) {
  BoardState state = freshly_reset();
  ScriptedRandom random({square(1, 5), 1});
  place_frigate(state, random);
  EXPECT_EQ(state.fleet_register.frigates[0], (ship_position{1, 5, kHorizontal}));
  // A frigate in open sea has a ring of 10 squares. Here the three in column 0 fall away, which
  // leaves 7.
  const std::vector<std::pair<int, int>> ring = {{1, 4}, {2, 4}, {3, 4}, {3, 5},
                                                 {3, 6}, {1, 6}, {2, 6}};
  int water = 0;
  for (int col = 1; col <= 10; ++col) {
    for (int row = 1; row <= 10; ++row) water += state.solution_grid(col, row) == kWater;
  }
  // The count and the loop below work together: the loop finds each expected square, and the equal
  // count rules out water anywhere else.
  EXPECT_EQ(water, static_cast<int>(ring.size()));
  for (auto [c, r] : ring) EXPECT_EQ(state.solution_grid(c, r), kWater) << c << "," << r;
  EXPECT_EQ(state.solution_grid(1, 5), kFrigateCode);
  EXPECT_EQ(state.solution_grid(2, 5), kFrigateCode);
}

TEST(PlaceSubmarine, RingSizeFollowsTheEdges) {
  struct Case {
    int column, row, ring;
  };
  // A submarine has eight neighbours in open sea, five at an edge and three in a corner. The
  // script holds a square and no direction, since a ship of one square needs none.
  for (const Case& c : {Case{1, 1, 3}, Case{10, 10, 3}, Case{1, 5, 5}, Case{5, 10, 5},
                        Case{5, 5, 8}}) {
    BoardState state = freshly_reset();
    state.submarine_index = 3;
    ScriptedRandom random({square(c.column, c.row)});
    place_submarine(state, random);
    EXPECT_EQ(random.log().front(), "reseed");
    EXPECT_EQ(state.fleet_register.submarines[2], (submarine_position{c.column, c.row}));
    int water = 0;
    for (int col = 1; col <= 10; ++col) {
      for (int row = 1; row <= 10; ++row) water += state.solution_grid(col, row) == kWater;
    }
    EXPECT_EQ(water, c.ring) << c.column << "," << c.row;
  }
}

TEST(ResetBoard, BlanksEverySquareColumnByColumnRightAfterClearingIt) {
  BoardState state;
  // Everything starts with a value the reset would not leave, so a field it skipped shows up
  // below. game_started and destroyer_index are set for the opposite reason: they must survive.
  state.game_over = true;
  state.game_started = true;
  state.destroyer_index = 2;
  state.mark_grid.fill(kMarkShip);
  state.open_grid.fill(kLocked);
  state.fleet_register.carrier = {3, 4, 1};
  state.fleet_register.submarines[3] = {9, 9};

  // A painter that checks the square's values at the moment it is painted.
  struct CheckingPainter : RecordingPainter {
    const BoardState* state = nullptr;
    void draw_blank(int c, int r) override {
      // The base call keeps the record of the paint calls that is compared with the expected order
      // after the reset.
      RecordingPainter::draw_blank(c, r);
      EXPECT_EQ(state->mark_grid(c, r), kMarkBlank);
      EXPECT_EQ(state->solution_grid(c, r), kFree);
      EXPECT_EQ(state->open_grid(c, r), kOpen);
      // This works because open_grid was filled with kLocked beforehand: if (3, 5) is still locked
      // while (3, 4) is painted, the squares are cleared one at a time and not all before the
      // painting. Row 10 has no next square in its column.
      if (r < 10) {
        EXPECT_EQ(state->open_grid(c, r + 1), kLocked) << "next square not yet cleared";
      }
    }
  } painter;
  // Must come before the reset, because draw_blank reads the board through this pointer.
  painter.state = &state;
  reset_board(state, painter);

  std::vector<std::string> expected;
  // Columns form the outer loop, so "blank 1 10" is followed by "blank 2 1".
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) expected.push_back("blank " + std::to_string(c) + " " + std::to_string(r));
  }
  EXPECT_EQ(painter.calls, expected);
  EXPECT_FALSE(state.game_over);
  EXPECT_TRUE(state.game_started) << "the reset leaves game_started alone";
  EXPECT_EQ(state.destroyer_index, 2) << "the reset leaves the slot indices alone";
  EXPECT_EQ(state.fleet_register, FleetRegister{});
}

TEST(PlaceFleet, FillsEverySlotInOrderAndLeavesTheIndicesAt234) {
  BoardState state = freshly_reset();
  ClockRandom random(7);
  const std::string trace = place_fleet(state, random);
  EXPECT_EQ(check_placement_invariants(state), "");
  // The trace names the start square and the direction actually used; laying the carrier
  // from there must give the recorded top or left end.
  int column = 0, row = 0, direction = -1;
  // An assertion that ends the test is needed here, because direction indexes the two tables below
  // and would still be -1 if the trace could not be read.
  ASSERT_EQ(std::sscanf(trace.c_str(), "tirage PA : %d / %d / %d", &column, &row, &direction), 3)
      << trace;
  // Column and row steps for the directions 0 to 3.
  const int dx[4] = {0, 1, 0, -1};
  const int dy[4] = {-1, 0, 1, 0};
  // With a trace of 9 / 9 / 3 the far end is (6, 9). The smaller column and row of the two ends
  // give the record (6, 9), and an odd direction means the ship lies across.
  const int end_column = column + 3 * dx[direction];
  const int end_row = row + 3 * dy[direction];
  const ship_position expected{std::min(column, end_column), std::min(row, end_row),
                               direction % 2 == 1 ? kHorizontal : kVertical};
  EXPECT_EQ(state.fleet_register.carrier, expected) << trace;
}

// Reading must undo writing for valid draws and yield nothing for other text. The refused traces
// include some that a sscanf with the same format would accept, such as the leading zero, the
// missing blank and the text after the end.
TEST(CarrierTrace, ReadsBackOnlyWhatNewWrites) {
  for (const CarrierDraw draw :
       {CarrierDraw{1, 1, 0}, CarrierDraw{10, 10, 3}, CarrierDraw{5, 7, 2}}) {
    EXPECT_EQ(read_carrier_trace(carrier_trace(draw)), draw) << carrier_trace(draw);
  }
  struct Refused {
    const char* what;
    const char* trace;
  };
  for (const Refused& c :
       {Refused{"leading zero", "tirage PA : 01 / 2 / 3"},
        Refused{"column 0", "tirage PA : 0 / 2 / 3"}, Refused{"row 11", "tirage PA : 2 / 11 / 3"},
        Refused{"direction 4", "tirage PA : 2 / 2 / 4"},
        Refused{"negative direction", "tirage PA : 2 / 2 / -1"},
        Refused{"text after", "tirage PA : 2 / 2 / 1 "},
        Refused{"one blank missing", "tirage PA : 2/ 2 / 1"}, Refused{"empty", ""}}) {
    EXPECT_FALSE(read_carrier_trace(c.trace)) << c.what;
  }
}

TEST(CarrierTrace, TheDrawOfALaidCarrierLaysItAgain) {
  for (int seed = 0; seed < 200; ++seed) {
    BoardState state = freshly_reset();
    ClockRandom random(static_cast<std::uint64_t>(seed));
    place_fleet(state, random);
    const ship_position carrier = state.fleet_register.carrier;
    // The draw is worked out from the record alone, so it need not be the draw that placed the
    // carrier: one recorded at (6, 9) may have been laid left from (9, 9).
    const CarrierDraw draw = carrier_draw_of(carrier);
    BoardState again = freshly_reset();
    ScriptedRandom scripted({square(draw.column, draw.row), draw.direction});
    // The trace names the direction really used, so equality also proves that the draw fits as it
    // is, without falling back to another direction.
    EXPECT_EQ(place_carrier(again, scripted), carrier_trace(draw));
    EXPECT_EQ(again.fleet_register.carrier, carrier) << "seed " << seed;
  }
}

TEST(PlaceFleet, EverySeededFleetIsValid) {
  constexpr int kFleets = 100000;
  // One board serves all the fleets. The reset empties it but keeps the slot indices, so from the
  // second seed on the test also covers a placement that starts with the indices left by the fleet
  // before.
  BoardState state;
  NullPainter painter;
  for (int seed = 0; seed < kFleets; ++seed) {
    ClockRandom random(static_cast<std::uint64_t>(seed));
    reset_board(state, painter);
    place_fleet(state, random);
    const std::string error = check_placement_invariants(state);
    // Stops at the first bad fleet, and its seed is enough to lay the same fleet again.
    ASSERT_EQ(error, "") << "seed " << seed;
  }
}

}  // namespace
}  // namespace korvelix
