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
//     squares all the ways agree on are decided. Then the missing ships of the longest lengths
//     (up to three ships) are placed together: the squares every way they fit together
//     makes ships are ships, those every way puts beside one of them are water.
//   - one-square trials: a square is supposed a ship (or water) and the two rungs below are
//     applied until nothing changes; when a line goes over or under its number, a run grows
//     too long or the fleet cannot be completed, the square is the opposite. A trial never
//     holds another trial.
// Every step is sound: whatever fleet fits what is shown agrees with it.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "board_state.h"
#include "solver.h"
#include "submarine_swap.h"

namespace korvelix {

enum class StepRung { basic = 1, fleet = 2, trial = 3 };

// No bound on a trial's chain.
inline constexpr int kAnyChain = 1 << 30;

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
  no_room,        // fleet: no ship still missing fits over the square (`why`); water
  line_ways,      // fleet: every way to fill `line` with its `number` ships gives `value`
  joint_places,   // fleet: the missing ships of `group` (`ship_length` the longest) fit
                  // together in `count` ways, and every one of them makes the square
                  // `value` (a ship of theirs, or water beside one)
  trial,          // trial: with the other value the square would break something (`broken`)
                  // after the `count` steps of its chain
};

// How much of a trial's chain a step names: each link (to show it, or walk it), or only
// how many links it has (`count`), for a caller that only counts them.
enum class ChainDetail { named, counted };

// What a trial broke.
enum class Breakage {
  none,
  line_over,     // `broken_line` would have more than its `broken_number` ships
  line_under,    // `broken_line` could no longer reach its `broken_number`
  line_ways,     // `broken_line` could no longer be filled with its `broken_number` ships
  ships_touch,   // two ships would touch
  run_too_long,  // a run would be longer than any ship still missing
  no_place,      // no place would be left for the missing ships of `broken_length` (0:
                 // for the ship squares `broken_squares`); once explained, where the water
                 // leaves no stretch long enough, `broken_number` is the longest
  too_many,      // there would be too many ships of `broken_length`
};

// Why no missing ship fits over a square: what stops the places over it. Where several
// things stop them, the one that stops the most.
enum class NoRoomWhy {
  gaps,          // the water leaves no stretch of `ship_length` squares (the shortest ship
                 // missing) through it; `count` is the longest stretch there
  line_number,   // a ship there would put `line` over its `number`
  line_squares,  // the water around a ship there would leave `line` too few open squares
                 // for its `number`
  ship_beside,   // a ship there would touch a ship already found
};

struct LineRef {
  bool column = false;  // a column when true, else a row
  int index = 0;        // 1..10
  bool operator==(const LineRef&) const = default;
};

// One reason and everything it decides.
struct Step {
  // The first square the reason decides (in a hint, the next one the player has not played).
  SquareRef square;
  std::uint8_t value = kMarkBlank;  // kMarkWater or kMarkShip
  StepRule rule = StepRule::line_complete;
  LineRef line;
  int number = 0;
  int ship_length = 0;
  int count = 0;
  SquareRef source;
  NoRoomWhy why = NoRoomWhy::gaps;
  Breakage broken = Breakage::none;
  LineRef broken_line;
  int broken_number = 0;
  int broken_length = 0;
  // A trial: what breaks where no line does, on the board: the two squares of ships that
  // would touch, the run too long, the runs of `broken_length` there would be too many of;
  // where no place would be left for a missing ship, the ship squares beside that stop its
  // places (once explained), or the run no place covers.
  std::vector<SquareRef> broken_squares;
  // A trial that leaves no place for the missing ships of `broken_length`, once explained
  // (StepSolver::explain): the squares of the places they could still have taken (no water
  // on them), and the lines whose number or open squares stop some of them. Where the water
  // leaves no such place at all, the longest stretches without water instead,
  // `broken_number` squares long.
  std::vector<SquareRef> broken_places;
  std::vector<LineRef> broken_lines;
  // Every square the reason decides, all to `value`, in the order the rule meets them;
  // `square` is one of them. A trial decides only its square.
  std::vector<SquareRef> squares;
  // The squares the reason rests on, beside the decided ones: the line's squares, the ship
  // square of a corner, the run a ship would lengthen, the squares of the places left for a
  // ship, the stretch or line that leaves no room. For a trial, the squares of the line
  // that breaks, if a line breaks.
  std::vector<SquareRef> uses;
  // A trial: the steps of the two rungs below that follow from supposing the other value
  // on `square`, in order, until `broken` (the last state breaks; the steps decide every
  // square as the supposition would have it).
  std::vector<Step> chain;
  // joint_places: how many ships of each length (index = length) it places together.
  std::array<int, 5> group{};

  StepRung rung() const;
};

// The squares of a line, 1..10 in order.
std::vector<SquareRef> line_squares(LineRef line);

namespace detail {
struct PlaceLists;
// The sea with a border of water around it, (column, row) at [column * 12 + row], and the
// counts and squares of each line kept up to date; index 0 of the line arrays is unused.
struct StepBoard {
  std::array<std::uint8_t, 144> cell{};
  std::array<std::int8_t, 11> column_clue{};
  std::array<std::int8_t, 11> row_clue{};
  std::array<std::int8_t, 11> column_ships{};
  std::array<std::int8_t, 11> column_open{};
  std::array<std::int8_t, 11> row_ships{};
  std::array<std::int8_t, 11> row_open{};
  int open = 0;
  // Per direction (0: rows, bit c - 1 of [r]; 1: columns, bit r - 1 of [c]), the ship
  // squares and the open squares of each line; lines 0 and 11 are the border.
  std::array<std::array<std::uint16_t, 12>, 2> ship_mask{};
  std::array<std::array<std::uint16_t, 12>, 2> open_mask{};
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
  // finished. Among the trials, the one whose chain to the contradiction has the fewest
  // steps, the first in reading order (then ship before water) among equals; none where
  // every trial's chain is longer than `longest_chain` steps. A counted trial's chain is
  // left empty: the trials compared only count their steps, and naming the chosen one's
  // means walking it again.
  std::optional<Step> next_step(StepRung highest = StepRung::trial, int longest_chain = kAnyChain,
                                ChainDetail detail = ChainDetail::named) const;
  void apply(const Step& step);
  // The first step of the rules below the trials, in the order next_step meets them, that
  // decides one of the open squares `targets`; none when no rule decides any of them now.
  std::optional<Step> rule_step_deciding(const std::vector<SquareRef>& targets) const;
  // The trial of supposing `supposed` on the open square (column, row): the step that
  // decides the other value, with its chain, when the rules below the trials break; none
  // when they do not. Explained (see explain).
  std::optional<Step> trial(int column, int row, std::uint8_t supposed) const;
  // Fills in what a trial of next_step leaves out, needed only to show it: where no place
  // would be left for a missing ship, the places it could have taken and what stops them
  // (broken_places, broken_lines, broken_squares). `trial` starts from where the solver
  // stands. Grading follows many trials and shows none, so next_step does not do it.
  void explain(Step& trial) const;

  // Applies every rule of the rungs up to `highest` until nothing changes (faster than
  // step by step). Returns finished().
  bool solve(StepRung highest = StepRung::trial);

  // Tells the solver the puzzle's answer (a layout that fits what is shown and what the
  // solver knows): the trials then suppose only the values it does not have, since every
  // rule holds in every fleet that fits the board and a supposition that agrees with the
  // answer never breaks. The steps found are the same, found sooner.
  void know_answer(const Grid& answer) { answer_ = answer; }

 private:
  detail::StepBoard board_;
  std::optional<Grid> answer_;
  // The places of the missing ships solve() last listed: as the board only gains decided
  // squares, the rules start from them instead of listing every place again. Shared by the
  // copies of the solver, and never changed once listed.
  std::shared_ptr<const detail::PlaceLists> lists_;
};

// The steps that finish a puzzle from its start, one next_step at a time, up to `highest`;
// the list ends where the solver stops.
std::vector<Step> solve_in_steps(const ShownPuzzle& puzzle, StepRung highest = StepRung::trial);

// The highest rung a puzzle needs to be finished from its start, or nothing when the
// three rungs do not finish it.
std::optional<StepRung> rung_needed(const ShownPuzzle& puzzle);

}  // namespace korvelix
