// Golden records of the default New: for twelve fixed seeds at each level, what New leaves
// (the solution, the marks, the locks, the carrier's trace) and a digest of every painting
// call it made, compared byte for byte with text files written once and kept in
// tests/core/golden/. The other New tests check rules that any New may keep; these check
// that New is still the very same New: a change to a draw, a placement, the starting
// position, the swap check or the order of the painting shows here.
//
// A change to New that is meant (and so changes every player's puzzles for a seed) needs
// the records written anew, on purpose and in the same commit:
//
//   KORVELIX_WRITE_GOLDEN=1 build/tests/core/korvelix_core_tests --gtest_filter='*NewGameGolden*'
//
// then review `git diff tests/core/golden/`.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "board_state.h"
#include "core_fixtures.h"
#include "new_game.h"
#include "random_source.h"

namespace korvelix {
namespace {

using testing::marks_as_text;
using testing::RecordingPainter;

constexpr int kSeeds = 12;

// FNV-1a, 64 bits, over the calls each followed by a line feed.
std::string digest(const std::vector<std::string>& calls) {
  std::uint64_t hash = 14695981039346656037ULL;
  for (const std::string& call : calls) {
    for (const char c : call + "\n") {
      hash ^= static_cast<unsigned char>(c);
      hash *= 1099511628211ULL;
    }
  }
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

// One line per row, columns left to right, one character per square.
template <typename Square>
std::string grid_text(Square square) {
  std::string text;
  for (int row = 1; row <= kSeaSize; ++row) {
    for (int column = 1; column <= kSeaSize; ++column) text += square(column, row);
    text += '\n';
  }
  return text;
}

// What one New leaves and paints, as text.
std::string record_of(int seed, const BoardState& state, const std::string& trace,
                      const RecordingPainter& painter) {
  std::string text = "seed " + std::to_string(seed) + "\n";
  text += "trace " + trace + "\n";
  text += "solution ('4' '3' '2' '1' ship squares by length, '.' water)\n";
  text += grid_text([&](int c, int r) -> char {
    const std::uint8_t code = state.solution_grid(c, r);
    return code == kWater ? '.' : static_cast<char>('0' + code);
  });
  text += "marks ('~' water, '#' ship, '.' blank)\n";
  for (const std::string& line : marks_as_text(state)) text += line + "\n";
  text += "locks ('x' locked, '.' open)\n";
  text += grid_text([&](int c, int r) { return state.open_grid(c, r) == kLocked ? 'x' : '.'; });
  text += "painting " + std::to_string(painter.calls.size()) + " calls, digest " +
          digest(painter.calls) + "\n";
  text += "\n";
  return text;
}

// The records of twelve seeds at `level`, each New run as the menu runs it with the single
// solution mode off.
std::string records_of_level(int level) {
  std::string text = "New at level " + std::to_string(level) + ", seeds 1 to " +
                     std::to_string(kSeeds) + " of ClockRandom\n\n";
  for (int seed = 1; seed <= kSeeds; ++seed) {
    ClockRandom random(static_cast<std::uint64_t>(seed));
    RecordingPainter painter;
    BoardState state;
    const std::string trace = new_game(state, random, painter, level, false);
    text += record_of(seed, state, trace, painter);
  }
  return text;
}

std::filesystem::path golden_file(int level) {
  return std::filesystem::path(KORVELIX_GOLDEN_DIR) /
         ("new_game_level" + std::to_string(level) + ".txt");
}

class NewGameGolden : public ::testing::TestWithParam<int> {};

TEST_P(NewGameGolden, IsTheRecordedNewByteForByte) {
  const int level = GetParam();
  const std::string records = records_of_level(level);
  const std::filesystem::path file = golden_file(level);
  if (testing::writing_golden(file, records)) GTEST_SKIP() << "wrote " << file;
  const std::string recorded = testing::golden_record(file);
  // The first record that differs, to see what changed.
  const std::optional<testing::LineDifference> difference =
      testing::first_difference(records, recorded);
  EXPECT_FALSE(difference.has_value())
      << file.filename() << " line " << difference->number << ": recorded \""
      << difference->recorded << "\", New now gives \"" << difference->got << "\"";
}

INSTANTIATE_TEST_SUITE_P(EachLevel, NewGameGolden, ::testing::Values(1, 2, 3),
                         [](const auto& info) { return "Level" + std::to_string(info.param); });

}  // namespace
}  // namespace korvelix
