// Test doubles and fixtures for the game core: a scripted random source, a painter that
// records every call, a feedback recorder, boards written as ten lines of text, and the
// golden records kept in tests/core/golden/.
#pragma once

#include <deque>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "board_painter.h"
#include "board_state.h"
#include "moves.h"
#include "null_painter.h"
#include "random_source.h"
#include "solver.h"
#include "step_solver.h"

namespace korvelix::testing {

// The sweeps over thousands of puzzles divide their counts by this in the sanitizer build,
// which runs the core about ten times slower.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr int kSweepDivisor = 10;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr int kSweepDivisor = 10;
#else
inline constexpr int kSweepDivisor = 1;
#endif
#else
inline constexpr int kSweepDivisor = 1;
#endif

// A golden record: with KORVELIX_WRITE_GOLDEN set in the environment, writes `text` to
// `file` and returns true, and the test skips its checks; else returns false.
bool writing_golden(const std::filesystem::path& file, const std::string& text);
// The text recorded in `file`; fails the test, and returns nothing, where there is none.
std::string golden_record(const std::filesystem::path& file);
// Where a text first differs from its record, line by line: the line's number (from 1) and
// the two lines ("<end>" past the end of one text); none where the texts are the same.
struct LineDifference {
  int number = 0;
  std::string got;
  std::string recorded;
};
std::optional<LineDifference> first_difference(const std::string& got, const std::string& recorded);

// Returns the scripted numbers in order and logs every call: "reseed" or "random(n)=v".
// Running out of numbers, or a number outside 0..n-1, fails the test.
class ScriptedRandom : public RandomSource {
 public:
  explicit ScriptedRandom(std::vector<int> numbers = {});
  void add(std::initializer_list<int> numbers);
  int random(int n) override;
  void reseed() override;

  const std::vector<std::string>& log() const { return log_; }
  bool exhausted() const { return numbers_.empty(); }

 private:
  std::deque<int> numbers_;
  std::vector<std::string> log_;
};

// Records each painting call as text, e.g. "blank 1 1", "water 3 4", "ship destroyer 2 3 0",
// "header 0 5", "clue 58 13 3".
class RecordingPainter : public BoardPainter {
 public:
  void draw_blank(int c, int r) override { add("blank", c, r); }
  void draw_water(int c, int r) override { add("water", c, r); }
  void draw_ship_mark(int c, int r) override { add("shipmark", c, r); }
  void draw_wrong_mark(int c, int r) override { add("wrong", c, r); }
  void draw_sunk_mark(int c, int r) override { add("sunk", c, r); }
  void draw_solution_mark(int c, int r) override { add("solution", c, r); }
  void draw_ship_picture(ShipKind kind, int column, int row, int orientation) override;
  void fill_header_square(int c, int r) override { add("header", c, r); }
  void write_clue(int x, int y, const std::string& text) override;

  std::vector<std::string> calls;
  // Only the calls that start with the given word.
  std::vector<std::string> only(const std::string& word) const;

 private:
  void add(const char* what, int c, int r);
};

using korvelix::NullPainter;

class RecordingFeedback : public GameFeedback {
 public:
  void play_sound(const std::string& file_name) override { calls.push_back("sound " + file_name); }
  void show_win_panel() override { calls.push_back("panel"); }
  std::vector<std::string> calls;
};

const char* kind_name(ShipKind kind);

// A legal fleet that several tests play on. Columns 5, 8 and 10 and rows 9 and 10 hold
// no ship.
extern const std::vector<std::string> kSampleFleet;

// A finished puzzle from ten lines of ten characters ('4', '3', '2', '1' ship squares,
// '.' water): solution_grid from the text, the fleet register found by scanning columns
// outer and rows inner (slots in that order), every square open and blank, the flags
// set for play. Fails the test when the text does not hold a valid fleet.
BoardState board_from_text(const std::vector<std::string>& lines);

// The clues of the fleet in `truth`, and what `shown` shows: '4', '3', '2', '1' squares of
// given ships (a run of one digit across is a horizontal ship, otherwise it runs down),
// '~' water, '.' unknown.
ShownPuzzle shown_from_text(const std::vector<std::string>& truth,
                            const std::vector<std::string>& shown);

// The step solver on the fleet `truth` with nothing shown, once it has learnt what `known`
// says: '#' ship, '~' water, anything else unknown.
StepSolver step_position(const std::vector<std::string>& truth,
                         const std::vector<std::string>& known);

// mark_grid as text: '.' blank, '~' water, '#' ship mark.
std::vector<std::string> marks_as_text(const BoardState& state);

// Every check that must hold once New has finished; returns "" or what failed.
std::string check_new_game_invariants(const BoardState& state, int level);

// Every check that must hold once the fleet is placed (before the starting position).
std::string check_placement_invariants(const BoardState& state);

}  // namespace korvelix::testing
