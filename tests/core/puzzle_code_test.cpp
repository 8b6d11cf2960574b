// Puzzle codes: every puzzle the mode's New makes comes back whole from its code, every
// slip of one character or swap of neighbours is caught by the check, and each kind of
// bad code gets its own refusal. Codes made bit by bit here pin the layout of the bits, so a
// code a player wrote down reads the same puzzle in every later version.
#include "puzzle_code.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "board_state.h"
#include "core_fixtures.h"
#include "kept_game.h"
#include "new_game.h"
#include "null_painter.h"
#include "random_source.h"
#include "single_solution_game.h"

namespace korvelix {
namespace {

constexpr int kSeedsPerLevel = 2000;

struct NewPuzzle {
  BoardState state;
  Puzzle puzzle;
};

NewPuzzle mode_new(int level, std::uint64_t seed) {
  NewPuzzle made;
  ClockRandom random(seed);
  NullPainter painter;
  new_single_solution_game(made.state, random, painter, level);
  made.puzzle = puzzle_of(made.state, level);
  return made;
}

class CodeRoundTrip : public ::testing::TestWithParam<int> {};

TEST_P(CodeRoundTrip, EveryPuzzleOfNewComesBackWholeFromItsCode) {
  const int level = GetParam();
  std::set<std::string> codes;
  for (int seed = 0; seed < kSeedsPerLevel; ++seed) {
    const NewPuzzle made = mode_new(level, static_cast<std::uint64_t>(seed) * 7 + 1);
    const std::optional<std::string> code = puzzle_code(made.puzzle);
    ASSERT_TRUE(code) << "level " << level << ", seed " << seed;
    const std::string characters = code_characters(*code);
    ASSERT_GE(characters.size(), 16u) << *code;
    ASSERT_LE(characters.size(), 24u) << *code;
    ASSERT_EQ(grouped_code(characters), *code);
    const CodeReading read = read_puzzle_code(*code);
    ASSERT_EQ(read.refusal, CodeRefusal::none) << *code << ", seed " << seed;
    ASSERT_TRUE(read.puzzle);
    ASSERT_EQ(*read.puzzle, made.puzzle) << *code << ", seed " << seed;
    // The board it starts is the one New left, square for square.
    const BoardState board = board_of(*read.puzzle);
    ASSERT_EQ(board.solution_grid, made.state.solution_grid) << *code;
    ASSERT_EQ(board.mark_grid, made.state.mark_grid) << *code;
    ASSERT_EQ(board.open_grid, made.state.open_grid) << *code;
    // And it is a game the kept game takes back after a close.
    KeptGame kept = keep_game(board, read.puzzle->start_marks, level, 0, 0, trace_of(made.puzzle));
    ASSERT_FALSE(kept_game_fault(kept)) << *kept_game_fault(kept) << ", " << *code;
    codes.insert(*code);
  }
  // Different puzzles, different codes: seeds that gave the same puzzle are few.
  EXPECT_GT(codes.size(), static_cast<std::size_t>(kSeedsPerLevel * 99 / 100));
}

INSTANTIATE_TEST_SUITE_P(EachLevel, CodeRoundTrip, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

TEST(CodeReading, ForgivesBlanksDashesAndCase) {
  const NewPuzzle made = mode_new(2, 12345);
  const std::string code = *puzzle_code(made.puzzle);
  const std::string bare = code_characters(code);
  std::string lower;
  for (const char c : code) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  std::string spaced;
  for (const char c : bare) spaced += std::string(" ") + c;
  for (const std::string& typed : {bare, lower, spaced + "  ", "\t" + code + " -- "}) {
    const CodeReading read = read_puzzle_code(typed);
    ASSERT_TRUE(read.puzzle) << "'" << typed << "'";
    EXPECT_EQ(*read.puzzle, made.puzzle) << "'" << typed << "'";
  }
}

// Every character changed to every other, and every two neighbours that differ swapped, in
// codes of each level, the check character among them: the check refuses each one.
TEST(CodeCheck, CatchesEverySlipOfOneCharacterAndEverySwapOfNeighbours) {
  for (int level = 1; level <= 3; ++level) {
    for (const std::uint64_t seed : {3u, 40u, 500u}) {
      const std::string code = code_characters(*puzzle_code(mode_new(level, seed).puzzle));
      ASSERT_EQ(read_puzzle_code(code).refusal, CodeRefusal::none);
      for (std::size_t i = 0; i < code.size(); ++i) {
        for (const char other : kCodeAlphabet) {
          if (other == code[i]) continue;
          std::string slipped = code;
          slipped[i] = other;
          ASSERT_EQ(read_puzzle_code(slipped).refusal, CodeRefusal::check) << slipped;
        }
        if (i + 1 < code.size() && code[i] != code[i + 1]) {
          std::string swapped = code;
          std::swap(swapped[i], swapped[i + 1]);
          ASSERT_EQ(read_puzzle_code(swapped).refusal, CodeRefusal::check) << swapped;
        }
      }
    }
  }
}

// A code made bit by bit, in the layout puzzle_code.h describes: fields of a given width,
// zeros up to the last character, then the check.
struct CodeBits {
  std::string bits;
  CodeBits& field(int value, int width) {
    for (int k = width - 1; k >= 0; --k) bits += ((value >> k) & 1) != 0 ? '1' : '0';
    return *this;
  }
  std::string code() const {
    std::string padded = bits;
    while (padded.size() % 5 != 0) padded += '0';
    std::string characters;
    for (std::size_t i = 0; i < padded.size(); i += 5) {
      characters += kCodeAlphabet[std::stoul(padded.substr(i, 5), nullptr, 2)];
    }
    return characters + code_check_character(characters);
  }
};

// Places of ships as the code numbers them: the vertical ones column by column, then the
// horizontal ones row by row.
int horizontal(int length, int column, int row) {
  return 10 * (11 - length) + (row - 1) * (11 - length) + column - 1;
}
int square(int column, int row) {
  return (column - 1) * 10 + row - 1;
}

int vertical(int length, int column, int row) {
  return (column - 1) * (11 - length) + row - 1;
}

// The puzzle of kFieldsFleet and kFieldsMarks at level 1, field by field: the carrier,
// destroyer slot 1, frigate slot 1 and submarine slot 1 given, and one square revealed (the
// corner that keeps submarines 2 and 4 from trading places). Changes to one field make the
// bad codes.
struct FleetFields {
  int level_field = 0;
  int destroyer_slot = 0;
  int frigate_slot = 0;
  int submarine_slot = 0;
  int reveals = 1;
  int carrier = horizontal(4, 1, 9);
  int destroyer1 = horizontal(3, 5, 2);
  int destroyer2 = vertical(3, 9, 7);
  int frigate1 = vertical(2, 7, 6);
  int frigate2 = horizontal(2, 9, 4);
  int frigate3 = horizontal(2, 4, 4);
  int submarines[4] = {square(10, 2), square(1, 1), square(6, 9), square(2, 5)};
  std::vector<int> revealed = {square(2, 1)};
  int padding = 0;

  std::string code() const {
    CodeBits b;
    b.field(level_field, 2).field(destroyer_slot, 1).field(frigate_slot, 2);
    b.field(submarine_slot, 2).field(reveals, 2);
    b.field(carrier, 8).field(destroyer1, 8).field(destroyer2, 8);
    b.field(frigate1, 8).field(frigate2, 8).field(frigate3, 8);
    for (const int s : submarines) b.field(s, 7);
    for (const int s : revealed) b.field(s, 7);
    if (padding != 0) b.field(padding, (5 - static_cast<int>(b.bits.size() % 5)) % 5);
    return b.code();
  }
};

const std::vector<std::string> kFieldsFleet = {
    "1.........",  //
    "....333..1",  //
    "..........",  //
    "...22...22",  //
    ".1........",  //
    "......2...",  //
    "......2.3.",  //
    "........3.",  //
    "4444.1..3.",  //
    "..........",  //
};
const std::vector<std::string> kFieldsMarks = {
    ".~.~~~~~~~",  //
    "...~###~~#",  //
    "~~~~~~~~~~",  //
    ".......~..",  //
    ".....~~~..",  //
    ".....~#~..",  //
    ".....~#~..",  //
    "~~~~~~~~..",  //
    "####~..~..",  //
    "~~~~~~~~~~",  //
};

TEST(CodeLayout, APuzzleWrittenBitByBitReadsAsThatPuzzle) {
  const std::string code = FleetFields().code();
  // The mode's New made this puzzle once (level 1, seed 1), and this was its code.
  ASSERT_EQ(grouped_code(code), "24Z-LWA-SXR-UY7-Q29-AG4-JS");
  const CodeReading read = read_puzzle_code(code);
  ASSERT_EQ(read.refusal, CodeRefusal::none) << code;
  const BoardState board = board_of(*read.puzzle);
  EXPECT_EQ(board.solution_grid, testing::board_from_text(kFieldsFleet).solution_grid);
  EXPECT_EQ(testing::marks_as_text(board), kFieldsMarks);
  EXPECT_EQ(read.puzzle->level, 1);
  EXPECT_EQ(read.puzzle->fleet.destroyers[1], (ship_position{9, 7, kVertical}));
  EXPECT_EQ(read.puzzle->fleet.frigates[2], (ship_position{4, 4, kHorizontal}));
  EXPECT_EQ(read.puzzle->fleet.submarines[3], (submarine_position{2, 5}));
  // Written again from what it read, it is the same code.
  EXPECT_EQ(code_characters(*puzzle_code(*read.puzzle)), code);
}

struct BadCode {
  const char* what;
  std::string typed;
  CodeRefusal refusal;
};

std::vector<BadCode> bad_codes() {
  // A good code of 18 characters, as most are.
  std::string good;
  for (std::uint64_t seed = 77; good.size() != 18; ++seed) {
    good = code_characters(*puzzle_code(mode_new(2, seed).puzzle));
  }
  std::string slipped = good;
  slipped[5] = slipped[5] == 'A' ? 'B' : 'A';
  std::string swapped = good;
  std::swap(swapped[2], swapped[3]);
  if (swapped == good) std::swap(swapped[3], swapped[4]);
  const auto with = [](auto change) {
    FleetFields fields;
    change(fields);
    return fields.code();
  };
  // A plain New at level 3 (not the mode's): its first puzzle with more than one answer.
  std::string several;
  for (std::uint64_t seed = 1; several.empty(); ++seed) {
    ClockRandom random(seed);
    NullPainter painter;
    BoardState state;
    new_game(state, random, painter, 3);
    if (count_layouts(shown_puzzle(state), 2) > 1) several = *puzzle_code(puzzle_of(state, 3));
  }
  return {
      {"the letter O", good.substr(0, 4) + "O" + good.substr(5), CodeRefusal::character},
      {"the digit 0", good.substr(0, 4) + "0" + good.substr(5), CodeRefusal::character},
      {"the digit 1", "1" + good.substr(1), CodeRefusal::character},
      {"the letter I", good.substr(0, 17) + "I", CodeRefusal::character},
      {"a full stop", good.substr(0, 9) + "." + good.substr(9), CodeRefusal::character},
      {"empty", "", CodeRefusal::length},
      {"only dashes", " - - ", CodeRefusal::length},
      {"one character short", good.substr(1), CodeRefusal::length},
      {"one character more", good + "A", CodeRefusal::length},
      {"twice over", good + good, CodeRefusal::length},
      {"one character mistyped", slipped, CodeRefusal::check},
      {"two neighbours swapped", swapped, CodeRefusal::check},
      {"no level 4", with([](FleetFields& f) { f.level_field = 3; }), CodeRefusal::not_a_puzzle},
      {"no frigate slot 4", with([](FleetFields& f) { f.frigate_slot = 3; }),
       CodeRefusal::not_a_puzzle},
      {"a destroyer given at level 3", with([](FleetFields& f) {
         f.level_field = 2;
         f.destroyer_slot = 1;
       }),
       CodeRefusal::not_a_puzzle},
      {"a revealed square counted but missing", with([](FleetFields& f) { f.reveals = 2; }),
       CodeRefusal::not_a_puzzle},
      {"revealed squares out of order", with([](FleetFields& f) {
         f.reveals = 2;
         f.revealed = {square(3, 1), square(2, 1)};
       }),
       CodeRefusal::not_a_puzzle},
      {"a revealed square on a ship", with([](FleetFields& f) { f.revealed = {square(2, 5)}; }),
       CodeRefusal::not_a_puzzle},
      {"a revealed square New shows anyway",
       with([](FleetFields& f) { f.revealed = {square(1, 3)}; }), CodeRefusal::not_a_puzzle},
      {"a square beyond the sea revealed", with([](FleetFields& f) { f.revealed = {100}; }),
       CodeRefusal::not_a_puzzle},
      {"bits after the last field", with([](FleetFields& f) { f.padding = 1; }),
       CodeRefusal::not_a_puzzle},
      {"a carrier beyond the last place", with([](FleetFields& f) { f.carrier = 140; }),
       CodeRefusal::impossible_fleet},
      {"a submarine beyond the sea", with([](FleetFields& f) { f.submarines[3] = 100; }),
       CodeRefusal::impossible_fleet},
      {"two ships touching at a corner",
       with([](FleetFields& f) { f.submarines[3] = square(8, 3); }), CodeRefusal::impossible_fleet},
      {"two ships side by side", with([](FleetFields& f) { f.destroyer1 = horizontal(3, 5, 3); }),
       CodeRefusal::impossible_fleet},
      {"two submarines on one square",
       with([](FleetFields& f) { f.submarines[2] = f.submarines[3]; }),
       CodeRefusal::impossible_fleet},
      {"one answer once its revealed square is gone", with([](FleetFields& f) {
         f.reveals = 0;
         f.revealed = {};
       }),
       CodeRefusal::several_answers},
      {"a puzzle with more than one answer", several, CodeRefusal::several_answers},
  };
}

TEST(CodeReading, RefusesEachKindOfBadCodeForItsReason) {
  for (const BadCode& c : bad_codes()) {
    const CodeReading read = read_puzzle_code(c.typed);
    EXPECT_EQ(read.refusal, c.refusal) << c.what << ": " << c.typed;
    EXPECT_FALSE(read.puzzle) << c.what;
  }
}

TEST(CodeWriting, GivesNoCodeForWhatNewNeverShows) {
  const NewPuzzle made = mode_new(1, 99);
  struct Case {
    const char* what;
    Puzzle puzzle;
  };
  Puzzle no_level = made.puzzle;
  no_level.level = 4;
  Puzzle other_level = made.puzzle;
  other_level.level = 3;  // level 1's carrier is shown
  Puzzle part_ship = made.puzzle;
  const ship_position carrier = made.puzzle.fleet.carrier;
  part_ship.start_marks(carrier.column, carrier.row) = kMarkBlank;
  Puzzle water_taken = made.puzzle;
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (water_taken.start_marks(column, row) == kMarkWater) {
        water_taken.start_marks(column, row) = kMarkBlank;
        column = row = kSeaSize + 1;
      }
    }
  }
  Puzzle too_many_reveals = made.puzzle;
  int added = 0;
  for (int column = 1; column <= kSeaSize && added <= kCodeRevealsLimit; ++column) {
    for (int row = 1; row <= kSeaSize && added <= kCodeRevealsLimit; ++row) {
      if (made.state.solution_grid(column, row) == kWater &&
          too_many_reveals.start_marks(column, row) == kMarkBlank) {
        too_many_reveals.start_marks(column, row) = kMarkWater;
        ++added;
      }
    }
  }
  for (const Case& c :
       {Case{"level 4", no_level}, Case{"another level's ships", other_level},
        Case{"a given ship in part", part_ship}, Case{"New's water missing", water_taken},
        Case{"more squares revealed than a code holds", too_many_reveals}}) {
    EXPECT_FALSE(puzzle_code(c.puzzle)) << c.what;
  }
}

}  // namespace
}  // namespace korvelix
