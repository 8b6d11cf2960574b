// The step solver: from what the player is shown (the clues, the given ships, every square
// shown or marked as water) it finds one sure step at a time, the cheapest first, with what
// a player needs to follow it. Ship marks are the player's opinion and are never trusted.
//
// Three rungs of rules:
//   - basic: a line whose number is reached is water elsewhere; a line whose open squares
//     are just what it lacks is ships there; the four squares diagonal to a ship square are
//     water.
//   - fleet accounting: a closed run is a whole ship and counts against the fleet; a ship
//     square that would join a run longer than any ship still missing is water; where only
//     k places are left for the k missing ships of one length, they are those ships; the
//     squares every place left for a length covers are ships; a square no missing ship can
//     cover is water. A place is only counted when the water around it leaves every line
//     enough open squares (its slack). Last, every way to fill one line is tried and the
//     squares all the ways agree on are decided.
//   - one-square trials: a square is supposed a ship (or water) and the two rungs below are
//     applied until nothing changes; when a line goes over or under its number, a run grows
//     too long or the fleet cannot be completed, the square is the opposite. A trial never
//     holds another trial.
// Every step is sound: whatever fleet fits what is shown agrees with it.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "board_state.h"
#include "solver.h"
#include "submarine_swap.h"

namespace korvelix {

enum class StepRung { basic = 1, fleet = 2, trial = 3 };

enum class StepRule {
  line_complete,  // basic: `line` has its `number` ships; the square is water
  line_short,     // basic: the open squares of `line` are just what its `number` lacks; ship
  corner,         // basic: diagonal to the ship square `source`; water
  run_too_long,   // fleet: a ship here would make a run of `count` squares, longer than the
                  // longest ship still missing (`ship_length`); water
  only_places,    // fleet: only `count` places are left for the `count` missing ships of
                  // `ship_length`; ship
  every_place,    // fleet: every place left for the ships of `ship_length` (`count` missing)
                  // covers the square; ship
  no_room,        // fleet: no ship still missing fits over the square; water
  line_ways,      // fleet: every way to fill `line` with its `number` ships gives `value`
  trial,          // trial: with the other value the square would break something (`broken`)
};

// What a trial broke.
enum class Breakage {
  none,
  line_over,     // `broken_line` would have more than its `broken_number` ships
  line_under,    // `broken_line` could no longer reach its `broken_number`
  line_ways,     // `broken_line` could no longer be filled with its `broken_number` ships
  ships_touch,   // two ships would touch
  run_too_long,  // a run would be longer than any ship still missing
  no_place,      // no place would be left for the missing ships of `broken_length`
  too_many,      // there would be too many ships of `broken_length`
};

struct LineRef {
  bool column = false;  // a column when true, else a row
  int index = 0;        // 1..10
  bool operator==(const LineRef&) const = default;
};

struct Step {
  SquareRef square;
  std::uint8_t value = kMarkBlank;  // kMarkWater or kMarkShip
  StepRule rule = StepRule::line_complete;
  LineRef line;
  int number = 0;
  int ship_length = 0;
  int count = 0;
  SquareRef source;
  Breakage broken = Breakage::none;
  LineRef broken_line;
  int broken_number = 0;
  int broken_length = 0;

  StepRung rung() const;
};

namespace detail {
// The sea with a border of water around it, (column, row) at [column * 12 + row], and the
// counts of each line kept up to date; index 0 of the line arrays is unused.
struct StepBoard {
  std::array<std::uint8_t, 144> cell{};
  std::array<std::int8_t, 11> column_clue{};
  std::array<std::int8_t, 11> row_clue{};
  std::array<std::int8_t, 11> column_ships{};
  std::array<std::int8_t, 11> column_open{};
  std::array<std::int8_t, 11> row_ships{};
  std::array<std::int8_t, 11> row_open{};
  int open = 0;
};
}  // namespace detail

// The squares the solver knows: kMarkWater, kMarkShip, or kMarkBlank where undecided.
class StepSolver {
 public:
  // Knows the shown water, the given ships and the water around them.
  explicit StepSolver(const ShownPuzzle& puzzle);

  std::uint8_t at(int column, int row) const;
  Grid known() const;
  bool finished() const;
  // Adds a square the caller knows to be right (a consequence of what is shown).
  void learn(int column, int row, std::uint8_t value);

  // The cheapest step from what is known, using rungs up to `highest`; none when stuck or
  // finished.
  std::optional<Step> next_step(StepRung highest = StepRung::trial) const;
  void apply(const Step& step);

  // Applies every rule of the rungs up to `highest` until nothing changes (faster than
  // step by step). Returns finished().
  bool solve(StepRung highest = StepRung::trial);

 private:
  detail::StepBoard board_;
};

// The steps that finish a puzzle from its start, one next_step at a time, up to `highest`;
// the list ends where the solver stops.
std::vector<Step> solve_in_steps(const ShownPuzzle& puzzle, StepRung highest = StepRung::trial);

// The highest rung a puzzle needs to be finished from its start, or nothing when the
// three rungs do not finish it.
std::optional<StepRung> rung_needed(const ShownPuzzle& puzzle);

struct Hint {
  Step step;
  // The player marked the step's square as a ship and the step proves it water.
  bool wrong_mark = false;
};

// The hint for the player's position in `state`: a ship mark of the player that the steps
// prove water comes first, with the step that proves it; otherwise the cheapest step on a
// square the player has not marked rightly. None when the game is over or won, or when the
// solver is stuck.
std::optional<Hint> next_hint(const BoardState& state);

}  // namespace korvelix
