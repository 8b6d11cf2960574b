// The step solver's rule engine, shared by its rooms: the board as the rules see it, the
// rules of the two rungs below the trials (lines in step_lines.cpp, fleet accounting in
// step_fleet.cpp, why no ship fits in step_no_room.cpp) and the trials built on them
// (step_trials.cpp). Each rule either stops at its first decision (to name the next step)
// or applies every decision it finds (to propagate inside a trial or to solve quickly);
// both ways run the same code. A rule only decides undecided squares from what is known
// when it looks, so each decision holds in every fleet that fits what is shown. As a board
// only gains decided squares, what the rules found on it holds on: a trial starts from the
// places listed at its standstill and looks again only where the board changed since
// (PlaceLists, Standstill). Only the step solver's own files include this header.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "line_bits.h"
#include "step_solver.h"

namespace korvelix::detail {

// How many ships of each length (index = length) make a fleet.
inline constexpr std::array<int, 5> kFleet = {0, 4, 3, 2, 1};
inline constexpr int kLongest = 4;
inline constexpr int kStride = kSeaSize + 2;
// The most ships joint() places together, and the most places it tries before it gives up
// on a position (and decides nothing there).
inline constexpr int kJointShips = 3;
inline constexpr int kJointTries = 4000;

constexpr int at_index(int c, int r) {
  return c * kStride + r;
}

inline std::uint8_t opposite(std::uint8_t value) {
  return value == kMarkShip ? kMarkWater : kMarkShip;
}

// One place a missing ship could take.
struct Place {
  int column, row;
  bool across;
};

inline constexpr unsigned kLine = (1u << kSeaSize) - 1;

// The places fleet() lists for each missing length on a board, a byte each in the order it
// lists them (column, then row, across before down). A place that breaks a rule on a board
// breaks it on every board that only decides more of its squares, so on such a board only
// these places need checking, in the same order, and only those near a line that changed
// or across a line whose state changed.
struct PlaceLists {
  // Not ready, and nothing packed yet.
  PlaceLists() {}

  bool ready = false;
  std::array<bool, kLongest + 1> listed{};
  // Length L's places are packed[start[L]] up to packed[start[L + 1]].
  std::array<std::uint16_t, kLongest + 2> start{};
  std::array<std::uint8_t, kLongest * 2 * kSeaSize * kSeaSize> packed;
  // The open squares of each row and column when they were listed (as LineMasks::open): a
  // place whose own line and the lines beside it are as they were then, and the lines
  // across it in the same state, still fits.
  std::array<std::array<unsigned, kSeaSize + 2>, 2> open{};
  // And what fits() asks of a line across a place: its ships reached, and its spare open
  // squares below 0, 1, 2 and 3 (as LineMasks::full and spare_below0..3).
  std::array<std::array<unsigned, 5>, 2> across_state{};

  static std::uint8_t pack(const Place& place) {
    return static_cast<std::uint8_t>(((place.column - 1) * kSeaSize + place.row - 1) * 2 +
                                     (place.across ? 0 : 1));
  }
  static Place unpack(std::uint8_t code) { return kUnpacked[code]; }
  static const std::array<Place, 2 * kSeaSize * kSeaSize> kUnpacked;
};

// A set of the sea's squares in reading order: rows 1 to 5 in the first word, 6 to 10 in
// the second, ten bits a row (column c at bit c - 1 of its row's ten).
struct SeaSet {
  std::array<std::uint64_t, 2> word{};

  static constexpr std::size_t word_of(int r) { return r > 5 ? 1 : 0; }
  static constexpr int bit_of(int c, int r) { return ((r - 1) % 5) * kSeaSize + c - 1; }
  void add(int c, int r) { word[word_of(r)] |= std::uint64_t{1} << bit_of(c, r); }
  bool has(int c, int r) const { return (word[word_of(r)] >> bit_of(c, r) & 1u) != 0; }
  // Row r's squares as a line mask (bit c - 1 for column c).
  unsigned row(int r) const {
    return static_cast<unsigned>(word[word_of(r)] >> bit_of(1, r)) & kLine;
  }
  void add_row(int r, unsigned columns) {
    word[word_of(r)] |= std::uint64_t{columns & kLine} << bit_of(1, r);
  }
  SeaSet& operator|=(const SeaSet& o) {
    word[0] |= o.word[0];
    word[1] |= o.word[1];
    return *this;
  }
  SeaSet& operator&=(const SeaSet& o) {
    word[0] &= o.word[0];
    word[1] &= o.word[1];
    return *this;
  }
  // These squares without those of `o`.
  SeaSet but(const SeaSet& o) const { return {{word[0] & ~o.word[0], word[1] & ~o.word[1]}}; }
  bool any() const { return (word[0] | word[1]) != 0; }
  static SeaSet everything() { return {{~std::uint64_t{0}, ~std::uint64_t{0}}}; }
};

// The number of squares in a line's mask (bit i - 1 for square i).
inline int bits(unsigned mask) {
  return line_bits(mask);
}

// The board as masks, one per line in each direction, for the places of the missing ships
// and the ways to fill a line: a place or a way is checked a few lines at a time instead of
// square by square. Left unset until Engine::line_masks() makes one (an engine that stops
// before fleet() never does).
struct LineMasks {
  // Per direction (0: rows, bit c - 1 of [r]; 1: columns, bit r - 1 of [c]); lines 0 and
  // 11 are the border, all water and no ship or open square.
  std::array<std::array<unsigned, kSeaSize + 2>, 2> ship, open, water;
  // Per direction, the lines with ships = number, and those whose spare open squares are
  // below 0, 1, 2, 3; bit k - 1 for line k.
  std::array<unsigned, 2> full, spare_below0, spare_below1, spare_below2, spare_below3;
  std::array<std::array<int, kSeaSize + 2>, 2> ships, clue, spare;
};

// A board on which no rule below the trials decides anything and no line breaks, as a
// trial's rules see it: a square decided since then can only start a decision or a
// breakage in a line it lies in or beside. Per direction (0: rows, 1: columns) and line:
// its open squares, and the squares of closed runs in it (bit i - 1 for square i); the
// lines with their ships reached and those with no spare square (bit k - 1 for line k);
// the ships missing of each length.
struct Standstill {
  bool ready = false;
  std::array<std::array<std::int8_t, kSeaSize + 1>, 2> open{};
  std::array<std::array<unsigned, kSeaSize + 1>, 2> closed{};
  std::array<unsigned, 2> full{}, tight{};
  std::array<int, kLongest + 1> missing{};
};

class Engine {
 public:
  Engine(StepBoard& board, bool apply) : b_(board), apply_(apply) {}

  // Runs the rules of the rungs below trials; in find mode stops at the first decision.
  void basic();
  void fleet();
  void line_ways();
  // The missing ships of the longest lengths placed together (step_joint.cpp).
  void joint();
  // Apply mode: all rules up to `highest` (basic or fleet) until nothing changes or the
  // board breaks.
  void propagate(StepRung highest);
  // Whether the board as it stands breaks a rule of the puzzle; sets breakage_.
  bool check_lines();

  // Find mode: names only a step that decides one of the squares marked in `targets`
  // (indexed as the board's cells), passing over the others.
  void only_deciding(const std::array<bool, kStride * kStride>* targets) { targets_ = targets; }
  // Find mode: names each step's rule and squares only, without what it rests on, for a
  // caller that only counts steps (the trials being compared).
  void quiet() { explain_ = false; }
  // The places listed on a board of which this one only decides more squares: fleet()
  // checks only those.
  void start_from(const PlaceLists* prior) { prior_ = prior; }
  // The places fleet() listed on this board, when it listed every missing length.
  bool take_lists(PlaceLists& lists) const;
  // Find mode, on a board that only decides more squares than `still`: the line rules look
  // only at the lines where something changed since.
  void since(const Standstill* still);
  // After check_lines() and the four rules found nothing: this board as a standstill.
  void take_standstill(Standstill& still) const;

  bool stopped() const { return found_.has_value() || broken_.broken != Breakage::none; }
  const std::optional<Step>& found() const { return found_; }
  Step take_found() { return std::move(*found_); }
  const Step& breakage() const { return broken_; }
  // A trial that left no place for a missing ship, on the board where its chain ends: the
  // places it could have taken and what stops them (see StepSolver::explain).
  void explain_trial(Step& trial);

 private:
  std::uint8_t at(int c, int r) const { return b_.cell[static_cast<std::size_t>(at_index(c, r))]; }
  bool ship(int c, int r) const { return at(c, r) == kMarkShip; }
  bool water(int c, int r) const { return at(c, r) == kMarkWater; }
  bool open(int c, int r) const { return at(c, r) == kMarkBlank; }
  int clue(bool column, int k) const {
    return (column ? b_.column_clue : b_.row_clue)[static_cast<std::size_t>(k)];
  }
  int ships(bool column, int k) const {
    return (column ? b_.column_ships : b_.row_ships)[static_cast<std::size_t>(k)];
  }
  int opened(bool column, int k) const {
    return (column ? b_.column_open : b_.row_open)[static_cast<std::size_t>(k)];
  }
  // Open squares the line can still lose to water.
  int spare(bool column, int k) const {
    return opened(column, k) - (clue(column, k) - ships(column, k));
  }
  // Square i (1..10) of a line.
  static SquareRef square_of(bool column, int k, int i) {
    return column ? SquareRef{k, i} : SquareRef{i, k};
  }

  // One reason's decisions: begin() names the rule and value and returns the step for its
  // facts, add() gives each square it decides (set at once in apply mode, gathered in find
  // mode), end() returns false when the caller must stop (find mode, something found).
  Step& begin(StepRule rule, std::uint8_t value);
  void add(SquareRef square);
  bool end();
  bool finding() const { return !apply_; }
  // Find mode, and what each step rests on is wanted.
  bool explaining() const { return !apply_ && explain_; }
  // Why no place of a missing ship covers the open square (c, r).
  void explain_no_room(Step& step, int c, int r) const;
  // What leaves too few places for the missing ships of `length`: the places with no water
  // on them, and the lines and ship squares that stop them.
  void explain_no_place(Step& broken, int length) const;
  // The ship squares in line with (c, r), across or down, (c, r) among them.
  std::vector<SquareRef> ship_run(int c, int r) const;
  void set_broken(Breakage kind, LineRef line = {}, int number = 0, int length = 0,
                  std::vector<SquareRef> squares = {}) {
    if (broken_.broken != Breakage::none) return;
    broken_.broken = kind;
    broken_.broken_line = line;
    broken_.broken_number = number;
    broken_.broken_length = length;
    broken_.broken_squares = std::move(squares);
  }
  // The squares of the run of `length` from (c, r), across or down.
  static std::vector<SquareRef> run_squares(int c, int r, int length, bool across);
  // The squares of the closed runs of `length`, once count_fleet() has marked them.
  std::vector<SquareRef> closed_runs_of(int length) const;

  // Closed runs against the fleet: fills missing_, longest_missing_ and closed_mask_.
  bool count_fleet();
  enum class Fault { none, gap, line_number, line_squares, ship_beside };
  // What stops a missing ship of `length` at (c, r); the line at fault in `line`.
  Fault fault(int c, int r, int length, bool across, LineRef* line = nullptr) const;
  // Whether fault() finds nothing, from masks made by line_masks() on the board as it is.
  static bool fits(const LineMasks& masks, int c, int r, int length, bool across);
  LineMasks line_masks() const;
  // What fits() asks of the lines of direction `d` as lines across a place.
  static std::array<unsigned, 5> across_state(const LineMasks& m, std::size_t d);
  template <typename Keep>
  void scan_places(const LineMasks& masks, int length, Keep keep) const;
  bool whole(int c, int r, int length, bool across) const;

  StepBoard& b_;
  bool apply_;
  bool explain_ = true;
  const PlaceLists* prior_ = nullptr;
  // Apply mode: the places of the last listing, the prior of the next.
  PlaceLists own_lists_;
  const Standstill* still_ = nullptr;
  // With still_: the lines with squares decided since, bit k for line k; every line
  // without it.
  std::array<unsigned, 2> changed_lines_{~0u, ~0u};
  std::array<unsigned, 2> changed_lines() const { return finding() ? changed_lines_ : kEveryLine; }
  static constexpr std::array<unsigned, 2> kEveryLine = {~0u, ~0u};
  // The squares of line k in closed runs, bit i - 1 for square i, once count_fleet() ran.
  unsigned closed_in(bool column, int k) const {
    return closed_mask_[column ? 1 : 0][static_cast<std::size_t>(k)];
  }
  bool changed_ = false;
  std::optional<Step> found_;
  Step pending_;
  Step broken_;
  std::array<int, 5> missing_{};
  int longest_missing_ = 0;
  // The longest run of ship squares with an open square at an end or beside it.
  int longest_open_run_ = 0;
  // The squares of closed runs, once count_fleet() ran: per direction (0: rows, bit c - 1
  // of [r]; 1: columns, bit r - 1 of [c]), lines 0 and 11 empty.
  std::array<std::array<unsigned, kStride>, 2> closed_mask_{};
  bool in_closed_run(int c, int r) const {
    return c >= 1 && c <= kSeaSize &&
           (closed_mask_[0][static_cast<std::size_t>(r)] >> (c - 1) & 1u) != 0;
  }
  // What fleet() counted and masked, while no square has changed since: line_ways() after
  // a fleet() that decided nothing starts from it.
  bool counted_ = false;
  LineMasks masks_;
  // The places fleet() listed for each missing length (the first places_[length] of
  // listed_[length], packed, at most 2 * 10 * 10) and the squares they cover, while
  // listed_ready_: joint() after a fleet() that decided nothing starts from them.
  bool listed_ready_ = false;
  std::array<int, kLongest + 1> places_{};
  std::array<std::array<std::uint8_t, 2 * kSeaSize * kSeaSize>, kLongest + 1> listed_;
  Place listed_place(int length, int p) const {
    return PlaceLists::unpack(
        listed_[static_cast<std::size_t>(length)][static_cast<std::size_t>(p)]);
  }
  // The squares some place of each length covers, and those every one of them does.
  std::array<SeaSet, kLongest + 1> covered_, covered_by_all_;
  const std::array<bool, kStride* kStride>* targets_ = nullptr;
};

// Sets an open square and keeps the line counts.
void set_square(StepBoard& b, int c, int r, std::uint8_t value);

// The trials (step_trials.cpp): a square supposed a ship or water, and the rules below the
// trials applied until something breaks or nothing changes.
// What every trial from one board starts from: the places listed there and, where no rule
// decides anything there, the board as a standstill.
struct TrialStart {
  PlaceLists lists;
  Standstill still;
};
// The start of the trials from the board of `engine`, once its four rules have run there in
// find mode and found nothing: none where the lines break there.
TrialStart trial_start(Engine& engine);
// The breakage of supposing `value` on an open square, or Breakage::none; `prior`, when
// given, the places listed on `board` or on a board it only decides more squares of.
Step try_square(const StepBoard& board, int c, int r, std::uint8_t value,
                const PlaceLists* prior = nullptr);
// The trial of supposing `supposed` on the open square, walked step by step: the step that
// decides the other value, with its chain, when the rules break; none when they do not.
std::optional<Step> walk_trial(const StepBoard& board, SquareRef square, std::uint8_t supposed);
// Of every trial on an open square, the one whose chain breaks after the fewest steps; the
// first in reading order (ship before water) among equals; none where every chain is longer
// than `longest_chain` steps. With `answer`, a layout that fits the board, a supposition
// that agrees with it is not tried: it cannot break. Counted, the chain is left empty.
// `start` is trial_start() of the board.
std::optional<Step> shortest_trial(const StepBoard& board, const TrialStart& start,
                                   int longest_chain = kAnyChain, const Grid* answer = nullptr,
                                   ChainDetail detail = ChainDetail::named);

}  // namespace korvelix::detail
