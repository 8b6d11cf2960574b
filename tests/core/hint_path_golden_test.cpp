// Golden record of Hint's path: for fixed seeds at levels 2 and 3 of the single solution
// mode, every step the step solver names from the puzzle's start to its end, with all it
// says (the squares it decides, those it rests on, a trial's chain link by link and what
// breaks, explained as a hint shows it); then, in short, the path through many more puzzles
// with one answer, those the mode grades; compared line by line with a text file written
// once and kept in tests/core/golden/. The sweeps check that every step is sound; this
// checks that the path is still the very same path, so that work on the step solver's speed
// cannot change a hint, a chain or a grade unnoticed.
//
// A change to the rules that is meant needs the record written anew, on purpose and in
// the same commit:
//
//   KORVELIX_WRITE_GOLDEN=1 build/tests/core/korvelix_solver_tests --gtest_filter='HintPathGolden*'
//
// then review `git diff tests/core/golden/hint_paths.txt`.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "board_state.h"
#include "core_fixtures.h"
#include "new_game.h"
#include "null_painter.h"
#include "random_source.h"
#include "single_solution_game.h"
#include "solver.h"
#include "step_solver.h"

namespace korvelix {
namespace {

constexpr int kSeeds = 5;
constexpr int kShortPaths = 60;

std::string square_text(SquareRef square) {
  return std::string(1, static_cast<char>('A' + square.column - 1)) + std::to_string(square.row);
}

std::string squares_text(const std::vector<SquareRef>& squares) {
  std::string text;
  for (const SquareRef& square : squares) text += " " + square_text(square);
  return text.empty() ? " -" : text;
}

std::string line_text(LineRef line) {
  if (line.index == 0) return "-";
  return line.column ? std::string(1, static_cast<char>('A' + line.index - 1))
                     : std::to_string(line.index);
}

// One step on one line: its reason, its value, what it decides and rests on, and what a
// trial breaks.
std::string step_text(const Step& step) {
  std::ostringstream text;
  text << "rule " << static_cast<int>(step.rule) << " " << (step.value == kMarkShip ? '#' : '~')
       << " at " << square_text(step.square) << " line " << line_text(step.line) << " number "
       << step.number << " length " << step.ship_length << " count " << step.count << " source "
       << (step.source.column == 0 ? "-" : square_text(step.source)) << " why "
       << static_cast<int>(step.why) << " group";
  for (int length = 1; length <= 4; ++length) text << " " << step.group[length];
  text << "\n  decides" << squares_text(step.squares) << "\n  uses" << squares_text(step.uses);
  if (step.rule == StepRule::trial) {
    text << "\n  breaks " << static_cast<int>(step.broken) << " line "
         << line_text(step.broken_line) << " number " << step.broken_number << " length "
         << step.broken_length << "\n  squares" << squares_text(step.broken_squares) << "\n  places"
         << squares_text(step.broken_places) << "\n  lines";
    for (const LineRef& line : step.broken_lines) text << " " << line_text(line);
    for (const Step& link : step.chain) {
      text << "\n  > rule " << static_cast<int>(link.rule) << " "
           << (link.value == kMarkShip ? '#' : '~') << " line " << line_text(link.line)
           << " decides" << squares_text(link.squares) << " uses" << squares_text(link.uses);
    }
  }
  return text.str() + "\n";
}

// Hint's path through the puzzle New gives at `level` for `seed`, step by step.
std::string path_of(int level, int seed) {
  ClockRandom random(static_cast<std::uint64_t>(seed));
  NullPainter painter;
  BoardState state;
  const int attempts = new_single_solution_game(state, random, painter, level).attempts;
  std::string text = "level " + std::to_string(level) + " seed " + std::to_string(seed) +
                     " built " + std::to_string(attempts) + "\n";
  StepSolver solver(shown_puzzle(state));
  while (std::optional<Step> step = solver.next_step()) {
    if (step->rule == StepRule::trial) solver.explain(*step);
    text += step_text(*step);
    solver.apply(*step);
  }
  text += solver.finished() ? "finished\n\n" : "stuck\n\n";
  return text;
}

// A step in short: its reason, value and squares, and a trial's chain length and breakage.
std::string short_text(const Step& step) {
  std::string text = std::to_string(static_cast<int>(step.rule)) +
                     (step.value == kMarkShip ? "#" : "~") + squares_text(step.squares);
  if (step.rule == StepRule::trial) {
    text += " chain " + std::to_string(step.chain.size()) + " breaks " +
            std::to_string(static_cast<int>(step.broken));
  }
  return text;
}

// In short, Hint's path through every puzzle with one answer that the plain New builds at
// `level` from one seeded source, as many as `puzzles`: the ones the mode grades, kept or
// refused.
std::string short_paths_of(int level, int puzzles) {
  ClockRandom random(static_cast<std::uint64_t>(100 + level));
  NullPainter painter;
  std::string text;
  for (int found = 0; found < puzzles;) {
    BoardState state;
    new_game(state, random, painter, level);
    const ShownPuzzle puzzle = shown_puzzle(state);
    if (count_layouts(puzzle, 2) != 1) continue;
    ++found;
    text += "level " + std::to_string(level) + " puzzle " + std::to_string(found) + "\n";
    StepSolver solver(puzzle);
    while (std::optional<Step> step = solver.next_step()) {
      text += short_text(*step) + "\n";
      solver.apply(*step);
    }
    text += solver.finished() ? "finished\n" : "stuck\n";
  }
  return text;
}

std::string records() {
  std::string text = "Hint's path through New's puzzles of the single solution mode, seeds 1 to " +
                     std::to_string(kSeeds) + " of ClockRandom\n\n";
  for (const int level : {2, 3}) {
    for (int seed = 1; seed <= kSeeds; ++seed) text += path_of(level, seed);
  }
  text +=
      "In short, Hint's path through the first puzzles with one answer of the plain New, "
      "ClockRandom 102 and 103\n\n";
  for (const int level : {2, 3}) text += short_paths_of(level, kShortPaths);
  return text;
}

TEST(HintPathGolden, IsTheRecordedPathStepByStep) {
  const std::string got = records();
  const std::filesystem::path file = std::filesystem::path(KORVELIX_GOLDEN_DIR) / "hint_paths.txt";
  if (testing::writing_golden(file, got)) GTEST_SKIP() << "wrote " << file;
  const std::string recorded = testing::golden_record(file);
  // The first line that differs, with the puzzle it belongs to.
  const std::optional<testing::LineDifference> difference =
      testing::first_difference(got, recorded);
  if (!difference) return;
  std::istringstream lines(recorded);
  std::string line;
  std::string puzzle;
  for (int number = 1; number <= difference->number && std::getline(lines, line); ++number) {
    if (line.rfind("level ", 0) == 0) puzzle = line;
  }
  FAIL() << "line " << difference->number << " of " << file << ", in " << puzzle << ": recorded \""
         << difference->recorded << "\", now \"" << difference->got << "\"";
}

}  // namespace
}  // namespace korvelix
