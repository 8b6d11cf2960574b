// Test doubles and text-board fixtures for the game core.
#include "core_fixtures.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

namespace korvelix::testing {

bool writing_golden(const std::filesystem::path& file, const std::string& text) {
  // Only the variable's presence counts, so an empty value or "0" turns writing on too.
  if (std::getenv("KORVELIX_WRITE_GOLDEN") == nullptr) return false;
  // The unnamed stream is closed at the end of this statement, so the record is complete before
  // the caller goes on. Binary mode keeps line ends as they are in `text`, matching how
  // golden_record reads them.
  std::ofstream(file, std::ios::binary) << text;
  return true;
}

std::string golden_record(const std::filesystem::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    // ADD_FAILURE does not stop the test, so the caller goes on with an empty text.
    ADD_FAILURE() << "no golden record " << file;
    return {};
  }
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Walks both texts in step and stops at the first unequal pair of lines. For "a\nb" against the
// record "a" it returns number 2, got "b", recorded "<end>". Because getline drops the line end, a
// final newline in only one of the texts is no difference.
std::optional<LineDifference> first_difference(const std::string& got,
                                               const std::string& recorded) {
  std::istringstream got_lines(got);
  std::istringstream recorded_lines(recorded);
  LineDifference difference;
  for (;;) {
    ++difference.number;
    // The two reads are separate statements so that both streams advance in each round; joined by
    // &&, the second would be skipped once the first failed.
    const bool more_got = static_cast<bool>(std::getline(got_lines, difference.got));
    const bool more_recorded =
        static_cast<bool>(std::getline(recorded_lines, difference.recorded));
    // Must come before the "<end>" markers are set: both texts ending together means no difference
    // was found.
    if (!more_got && !more_recorded) return std::nullopt;
    // A getline on a stream already at its end can leave the previous line in the string, so the
    // marker has to overwrite it.
    if (!more_got) difference.got = "<end>";
    if (!more_recorded) difference.recorded = "<end>";
    if (difference.got != difference.recorded) return difference;
  }
}

ScriptedRandom::ScriptedRandom(std::vector<int> numbers) : numbers_(numbers.begin(), numbers.end()) {}

// Numbers go behind those not yet used, so a test can extend the script between calls.
void ScriptedRandom::add(std::initializer_list<int> numbers) {
  numbers_.insert(numbers_.end(), numbers.begin(), numbers.end());
}

// Both failures are non-fatal, so the code under test runs on. With the script {3}, random(5)
// returns 3 and logs "random(5)=3"; a second random(5) fails the test, logs "random(5)=?" and
// returns 0. A number out of range is still used up, logged and returned.
int ScriptedRandom::random(int n) {
  if (numbers_.empty()) {
    ADD_FAILURE() << "scripted random source ran out at random(" << n << ")";
    log_.push_back("random(" + std::to_string(n) + ")=?");
    return 0;
  }
  const int v = numbers_.front();
  numbers_.pop_front();
  if (v < 0 || v >= n) ADD_FAILURE() << "scripted number " << v << " outside 0.." << n - 1;
  log_.push_back("random(" + std::to_string(n) + ")=" + std::to_string(v));
  return v;
}

// Takes no number from the script; only its place in the log shows when it was called.
void ScriptedRandom::reseed() { log_.push_back("reseed"); }

// Each digit is the length of the ship covering that square. Scanned by board_from_text, the
// frigates get slots in the order (1,3), (1,8), (9,6) as column,row, so rearranging ships here can
// change the slots.
const std::vector<std::string> kSampleFleet = {
    "4444.3....",  //
    ".....3..1.",  //
    "2....3....",  //
    "2.......1.",  //
    "..1.......",  //
    "......3.2.",  //
    "...1..3.2.",  //
    "22....3...",  //
    "..........",  //
    "..........",  //
};

const char* kind_name(ShipKind kind) {
  switch (kind) {
    case ShipKind::carrier: return "carrier";
    case ShipKind::destroyer: return "destroyer";
    case ShipKind::frigate: return "frigate";
    case ShipKind::submarine: return "submarine";
  }
  // Reached only by a value outside the enum; with no default above, compilers can warn about an
  // enumerator left out.
  return "?";
}

void RecordingPainter::draw_ship_picture(ShipKind kind, int column, int row, int orientation) {
  calls.push_back(std::string("ship ") + kind_name(kind) + " " + std::to_string(column) + " " +
                  std::to_string(row) + " " + std::to_string(orientation));
}

void RecordingPainter::write_clue(int x, int y, const std::string& text) {
  calls.push_back("clue " + std::to_string(x) + " " + std::to_string(y) + " " + text);
}

void RecordingPainter::add(const char* what, int c, int r) {
  calls.push_back(std::string(what) + " " + std::to_string(c) + " " + std::to_string(r));
}

std::vector<std::string> RecordingPainter::only(const std::string& word) const {
  std::vector<std::string> out;
  for (const auto& call : calls) {
    // Finding the prefix at position 0 means the call starts with it. The added space keeps "ship"
    // from also matching "shipmark 1 1".
    if (call.rfind(word + " ", 0) == 0) out.push_back(call);
  }
  return out;
}

BoardState board_from_text(const std::vector<std::string>& lines) {
  BoardState state;
  state.game_started = true;
  // These three values are the ones check_placement_invariants asks for at the end.
  state.destroyer_index = 2;
  state.frigate_index = 3;
  state.submarine_index = 4;
  EXPECT_EQ(lines.size(), 10u) << "a board has ten lines";
  for (int row = 1; row <= kSeaSize; ++row) {
    // at() throws on a missing line or a short one, since the EXPECTs only record the failure and
    // let the loop go on.
    const std::string& line = lines.at(static_cast<std::size_t>(row - 1));
    EXPECT_EQ(line.size(), 10u) << "line " << row;
    for (int column = 1; column <= kSeaSize; ++column) {
      const char ch = line.at(static_cast<std::size_t>(column - 1));
      state.solution_grid(column, row) = ch == '.' ? kWater : static_cast<std::uint8_t>(ch - '0');
      state.open_grid(column, row) = kOpen;
    }
  }
  // Indexed by ship length, so index 0 stays unused; the running count also serves as the next
  // slot of that kind.
  std::array<int, 5> found{};
  Grid seen;
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      const std::uint8_t code = state.solution_grid(column, row);
      // The scan meets a ship first at its top or left end, which becomes the recorded position;
      // `seen` keeps its other squares from starting further ships.
      if (!is_ship_code(code) || seen(column, row)) continue;
      // A single square has no direction and counts as vertical. The column test comes before the
      // grid is read, so column + 1 never leaves the sea.
      const bool horizontal =
          code > 1 && column < kSeaSize && state.solution_grid(column + 1, row) == code;
      for (int k = 0; k < code; ++k) {
        const int c = horizontal ? column + k : column;
        const int r = horizontal ? row : row + k;
        // A run shorter than its digit fails here: a lone '3' lacks the two squares below it.
        EXPECT_TRUE(inside_sea(c, r) && state.solution_grid(c, r) == code)
            << "ship of length " << int{code} << " at " << column << "," << row;
        if (inside_sea(c, r)) seen(c, r) = 1;
      }
      const ship_position p{column, row, horizontal ? kHorizontal : kVertical};
      const int slot = found[code]++;
      switch (code) {
        case 4: state.fleet_register.carrier = p; break;
        case 3: state.fleet_register.destroyers.at(static_cast<std::size_t>(slot)) = p; break;
        case 2: state.fleet_register.frigates.at(static_cast<std::size_t>(slot)) = p; break;
        default:
          state.fleet_register.submarines.at(static_cast<std::size_t>(slot)) = {column, row};
      }
    }
  }
  // By length from 0 to 4: four submarines, three frigates, two destroyers and one carrier, 20
  // squares in all.
  EXPECT_EQ(found, (std::array<int, 5>{0, 4, 3, 2, 1})) << "fleet of 1, 2, 3 and 4 ships";
  // The scan above does not notice ships that touch; this check does.
  EXPECT_EQ(check_placement_invariants(state), "");
  return state;
}

namespace {

ShipKind kind_of_length(int length) {
  switch (length) {
    case 4:
      return ShipKind::carrier;
    case 3:
      return ShipKind::destroyer;
    case 2:
      return ShipKind::frigate;
    default:
      return ShipKind::submarine;
  }
}

}  // namespace

// `truth` supplies the clues, and `shown` only adds water and given ships on top. The two are not
// compared here, so the caller must keep them consistent.
ShownPuzzle shown_from_text(const std::vector<std::string>& truth,
                            const std::vector<std::string>& shown) {
  ShownPuzzle puzzle = shown_puzzle(board_from_text(truth));
  Grid used;
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      const char ch =
          shown.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column - 1));
      if (ch == '~') puzzle.water(column, row) = kMarkWater;
      // Also passes over '~' and '.', which lie outside '1' to '4', and squares of a ship already
      // added.
      if (ch < '1' || ch > '4' || used(column, row) != 0) continue;
      const int length = ch - '0';
      // Columns count from 1 but characters from 0, so index `column` is the square to the right.
      const bool across =
          length > 1 && column < kSeaSize &&
          shown.at(static_cast<std::size_t>(row - 1)).at(static_cast<std::size_t>(column)) == ch;
      // The digit alone sets the length; the ship's remaining squares are not checked against the
      // text.
      const ShipRecord ship{kind_of_length(length), column, row, across ? kHorizontal : kVertical};
      for_each_ship_square(ship, [&](int c, int r) { used(c, r) = 1; });
      puzzle.given_ships.push_back(ship);
    }
  }
  return puzzle;
}

StepSolver step_position(const std::vector<std::string>& truth,
                         const std::vector<std::string>& known) {
  // With all dots, shown_from_text adds no water and no given ships.
  const std::vector<std::string> nothing(kSeaSize, std::string(kSeaSize, '.'));
  StepSolver solver(shown_from_text(truth, nothing));
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      // Plain indexing does no bounds check, so `known` must have ten lines of ten characters.
      const char ch = known[static_cast<std::size_t>(r - 1)][static_cast<std::size_t>(c - 1)];
      if (ch == '#') solver.learn(c, r, kMarkShip);
      if (ch == '~') solver.learn(c, r, kMarkWater);
    }
  }
  return solver;
}

std::vector<std::string> marks_as_text(const BoardState& state) {
  std::vector<std::string> lines;
  for (int row = 1; row <= kSeaSize; ++row) {
    std::string line;
    for (int column = 1; column <= kSeaSize; ++column) {
      const std::uint8_t m = state.mark_grid(column, row);
      line += m == kMarkWater ? '~' : m == kMarkShip ? '#' : '.';
    }
    lines.push_back(line);
  }
  return lines;
}

namespace {

// Starts with a space so it can be appended straight to a message.
std::string at(int c, int r) { return " at " + std::to_string(c) + "," + std::to_string(r); }

// Ship number (1..10) of each square, 0 for none; reports overlaps and wrong codes.
std::string map_ships(const BoardState& state, std::array<std::array<int, 11>, 11>& owner) {
  // Rows and columns count from 1, so index 0 is unused. After an error the map is only partly
  // filled and must not be used.
  owner = {};
  int id = 0;
  for (const ShipRecord& ship : ships_in_register_order(state.fleet_register)) {
    ++id;
    const int length = ship_length(ship.kind);
    if (ship.kind != ShipKind::submarine && ship.orientation != kVertical &&
        ship.orientation != kHorizontal) {
      return "bad orientation of ship " + std::to_string(id);
    }
    std::string error;
    for_each_ship_square(ship, [&](int c, int r) {
      // The lambda cannot end the walk, so later squares are ignored to keep the first error.
      if (!error.empty()) return;
      // Comes first because the tests after it index the grid and `owner` with this square.
      if (!inside_sea(c, r)) {
        error = "ship " + std::to_string(id) + " leaves the sea" + at(c, r);
      } else if (state.solution_grid(c, r) != length) {
        error = "ship " + std::to_string(id) + " square holds " +
                std::to_string(state.solution_grid(c, r)) + at(c, r);
      } else if (owner[c][r] != 0) {
        // Catches overlapping ships of equal length, whose squares hold the right code for both.
        error = "two ships share" + at(c, r);
      } else {
        owner[c][r] = id;
      }
    });
    if (!error.empty()) return error;
  }
  return "";
}

}  // namespace

std::string check_placement_invariants(const BoardState& state) {
  std::array<std::array<int, 11>, 11> owner{};
  if (std::string e = map_ships(state, owner); !e.empty()) return e;
  int ship_squares = 0;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      const std::uint8_t code = state.solution_grid(c, r);
      if (code != kWater && code != kFree && !is_ship_code(code)) return "bad code" + at(c, r);
      if (!is_ship_code(code)) continue;
      ++ship_squares;
      // Finds ship squares in the grid that the fleet register does not know about.
      if (owner[c][r] == 0) return "ship square outside every record" + at(c, r);
      for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) {
          const int nc = c + dc;
          const int nr = r + dr;
          // Equal owners cover the square itself and the rest of its ship. What remains is another
          // ship, diagonals included, or a square with no owner.
          if (!inside_sea(nc, nr) || owner[nc][nr] == owner[c][r]) continue;
          if (owner[nc][nr] != 0) return "ships touch" + at(c, r) + " and" + at(nc, nr);
          // kFree is an accepted code elsewhere, but beside a ship the square must already be
          // water.
          if (state.solution_grid(nc, nr) != kWater) return "ring square not water" + at(nc, nr);
        }
      }
    }
  }
  if (ship_squares != 20) return "ship squares: " + std::to_string(ship_squares);
  if (state.destroyer_index != 2 || state.frigate_index != 3 || state.submarine_index != 4) {
    return "slot indices not 2, 3, 4";
  }
  return "";
}

std::string check_new_game_invariants(const BoardState& state, int level) {
  if (std::string e = check_placement_invariants(state); !e.empty()) return e;
  if (state.game_over) return "game_over set";
  // Given ships: whole ships, by kind.
  std::array<int, 4> given{};  // carrier, destroyer, frigate, submarine
  std::set<std::pair<int, int>> given_squares;
  for (const ShipRecord& ship : ships_in_register_order(state.fleet_register)) {
    int locked = 0;
    // Each comparison adds 0 or 1, so `locked` counts the ship's locked squares.
    for_each_ship_square(ship, [&](int c, int r) { locked += state.open_grid(c, r) == kLocked; });
    if (locked == 0) continue;
    if (locked != ship_length(ship.kind)) return "a ship is partly locked";
    // The kind's enum value is the index, so the enum's order must match the order of the counts
    // in `given`.
    given.at(static_cast<std::size_t>(ship.kind)) += 1;
    for_each_ship_square(ship, [&](int c, int r) { given_squares.insert({c, r}); });
  }
  // Level 1 gives one ship of each kind, level 2 leaves out the carrier, and any other level also
  // leaves out the destroyer.
  const std::array<int, 4> expected = level == 1   ? std::array<int, 4>{1, 1, 1, 1}
                                      : level == 2 ? std::array<int, 4>{0, 1, 1, 1}
                                                   : std::array<int, 4>{0, 0, 1, 1};
  if (given != expected) return "wrong given ships for the level";
  std::set<std::pair<int, int>> watered;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      const bool is_given = given_squares.count({c, r}) != 0;
      if (state.solution_grid(c, r) == kFree) return "free square left" + at(c, r);
      // Holds both ways: a given square must be locked, and a locked square must belong to a given
      // ship.
      if ((state.open_grid(c, r) == kLocked) != is_given) return "open_grid wrong" + at(c, r);
      if ((state.mark_grid(c, r) == kMarkShip) != is_given) return "ship mark wrong" + at(c, r);
      if (state.mark_grid(c, r) == kMarkWater) {
        if (state.solution_grid(c, r) != kWater) return "water mark on a ship" + at(c, r);
        watered.insert({c, r});
      }
    }
  }
  // Expected water: empty lines and the neighbours of given squares; one more square may be
  // the swap check's reveal.
  std::set<std::pair<int, int>> expected_water;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (column_clue(state, c) == 0 || row_clue(state, r) == 0) expected_water.insert({c, r});
    }
  }
  for (const auto& [c, r] : given_squares) {
    for (int dc = -1; dc <= 1; ++dc) {
      for (int dr = -1; dr <= 1; ++dr) {
        // The ship's own squares are left out. A given carrier across (1,1) to (4,1) expects water
        // at (5,1) and at (1,2) to (5,2).
        if (inside_sea(c + dc, r + dr) && !given_squares.count({c + dc, r + dr})) {
          expected_water.insert({c + dc, r + dr});
        }
      }
    }
  }
  int extra = 0;
  // Counts water marks that neither an empty line nor a given ship explains.
  for (const auto& square : watered) extra += expected_water.count(square) == 0;
  for (const auto& square : expected_water) {
    // Each expected square must be marked, while the test below lets one additional mark pass.
    if (!watered.count(square)) return "square not watered" + at(square.first, square.second);
  }
  if (extra > 1) return "more than one square revealed";
  return "";
}

}  // namespace korvelix::testing
