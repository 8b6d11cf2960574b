// The step solver's rules. Each rule either stops at its first decision (to name the next
// step) or applies every decision it finds (to propagate inside a trial or to solve
// quickly); both ways run the same code. A rule only decides undecided squares from what is
// known when it looks, so each decision holds in every fleet that fits what is shown.
#include "step_solver.h"

#include <algorithm>
#include <bit>
#include <limits>

#include "moves.h"

namespace korvelix {
namespace {

// How many ships of each length (index = length) make a fleet.
constexpr std::array<int, 5> kFleet = {0, 4, 3, 2, 1};
constexpr int kLongest = 4;
constexpr int kStride = kSeaSize + 2;

constexpr int at_index(int c, int r) {
  return c * kStride + r;
}

std::uint8_t opposite(std::uint8_t value) {
  return value == kMarkShip ? kMarkWater : kMarkShip;
}

// One place a missing ship could take.
struct Place {
  int column, row;
  bool across;
};

constexpr unsigned kLine = (1u << kSeaSize) - 1;

// The number of squares in a line's mask (bit i - 1 for square i), without the library
// call the compiler makes where the processor's own count is not assumed.
constexpr std::array<std::uint8_t, 1u << kSeaSize> kBitCounts = [] {
  std::array<std::uint8_t, 1u << kSeaSize> counts{};
  for (unsigned m = 1; m < counts.size(); ++m) {
    counts[m] = static_cast<std::uint8_t>(counts[m >> 1] + (m & 1u));
  }
  return counts;
}();
int bits(unsigned mask) {
  return kBitCounts[mask & kLine];
}

// The board as masks, one per line in each direction, for the places of the missing ships
// and the ways to fill a line: a place or a way is checked a few lines at a time instead of
// square by square.
struct LineMasks {
  // Per direction (0: rows, bit c - 1 of [r]; 1: columns, bit r - 1 of [c]); lines 0 and
  // 11 are the border, all water and no ship or open square.
  std::array<std::array<unsigned, kSeaSize + 2>, 2> ship{}, open{}, water{};
  // Per direction, the lines with ships = number, and those whose spare open squares are
  // below 0, 1, 2, 3; bit k - 1 for line k.
  std::array<unsigned, 2> full{}, spare_below0{}, spare_below1{}, spare_below2{}, spare_below3{};
  std::array<std::array<int, kSeaSize + 2>, 2> ships{}, clue{}, spare{};
};

class Engine {
 public:
  Engine(detail::StepBoard& board, bool apply) : b_(board), apply_(apply) {}

  // Runs the rules of the rungs below trials; in find mode stops at the first decision.
  void basic();
  void fleet();
  void line_ways();
  // Apply mode: all rules up to `highest` (basic or fleet) until nothing changes or the
  // board breaks.
  void propagate(StepRung highest);
  // Whether the board as it stands breaks a rule of the puzzle; sets breakage_.
  bool check_lines();

  bool stopped() const { return found_.has_value() || broken_.broken != Breakage::none; }
  const std::optional<Step>& found() const { return found_; }
  Step take_found() { return std::move(*found_); }
  const Step& breakage() const { return broken_; }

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
  // Why no place of a missing ship covers the open square (c, r).
  void explain_no_room(Step& step, int c, int r) const;
  void set_broken(Breakage kind, LineRef line = {}, int number = 0, int length = 0) {
    if (broken_.broken != Breakage::none) return;
    broken_.broken = kind;
    broken_.broken_line = line;
    broken_.broken_number = number;
    broken_.broken_length = length;
  }

  // Closed runs against the fleet: fills missing_, longest_missing_ and in_closed_run_.
  bool count_fleet();
  enum class Fault { none, gap, line_number, line_squares, ship_beside };
  // What stops a missing ship of `length` at (c, r); the line at fault in `line`.
  Fault fault(int c, int r, int length, bool across, LineRef* line = nullptr) const;
  // Whether fault() finds nothing, from masks made by line_masks() on the board as it is.
  static bool fits(const LineMasks& masks, int c, int r, int length, bool across);
  LineMasks line_masks() const;
  bool whole(int c, int r, int length, bool across) const;

  detail::StepBoard& b_;
  bool apply_;
  bool changed_ = false;
  std::optional<Step> found_;
  Step pending_;
  Step broken_;
  std::array<int, 5> missing_{};
  int longest_missing_ = 0;
  std::array<bool, kStride * kStride> in_closed_run_{};
  // What fleet() counted and masked, while no square has changed since: line_ways() after
  // a fleet() that decided nothing starts from it.
  bool counted_ = false;
  LineMasks masks_;
};

void set_square(detail::StepBoard& b, int c, int r, std::uint8_t value) {
  b.cell[static_cast<std::size_t>(at_index(c, r))] = value;
  --b.column_open[static_cast<std::size_t>(c)];
  --b.row_open[static_cast<std::size_t>(r)];
  --b.open;
  if (value == kMarkShip) {
    ++b.column_ships[static_cast<std::size_t>(c)];
    ++b.row_ships[static_cast<std::size_t>(r)];
  }
}

// Every step of every rule starts here.
Step& Engine::begin(StepRule rule, std::uint8_t value) {
  if (finding()) {
    pending_ = Step{};
  }
  pending_.rule = rule;
  pending_.value = value;
  return pending_;
}

// Every rule looks only at undecided squares, so a decision never meets a decided one.
void Engine::add(SquareRef square) {
  if (finding()) {
    if (pending_.squares.empty()) pending_.square = square;
    // Two places of one length may share a square.
    if (std::find(pending_.squares.begin(), pending_.squares.end(), square) ==
        pending_.squares.end()) {
      pending_.squares.push_back(square);
    }
    return;
  }
  set_square(b_, square.column, square.row, pending_.value);
  changed_ = true;
  counted_ = false;
}

bool Engine::end() {
  if (!finding() || pending_.squares.empty()) return true;
  switch (pending_.rule) {
    case StepRule::line_complete:
    case StepRule::line_short:
    case StepRule::line_ways:
      pending_.uses = line_squares(pending_.line);
      break;
    case StepRule::corner:
      pending_.uses = {pending_.source};
      break;
    default:
      break;
  }
  found_ = std::move(pending_);
  return false;
}

bool Engine::check_lines() {
  for (const bool column : {false, true}) {
    for (int k = 1; k <= kSeaSize; ++k) {
      if (ships(column, k) > clue(column, k)) {
        set_broken(Breakage::line_over, {column, k}, clue(column, k));
        return false;
      }
      if (ships(column, k) + opened(column, k) < clue(column, k)) {
        set_broken(Breakage::line_under, {column, k}, clue(column, k));
        return false;
      }
    }
  }
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (!ship(c, r)) continue;
      const bool across = ship(c - 1, r) || ship(c + 1, r);
      const bool down = ship(c, r - 1) || ship(c, r + 1);
      if ((across && down) || ship(c + 1, r + 1) || ship(c - 1, r + 1)) {
        set_broken(Breakage::ships_touch);
        return false;
      }
    }
  }
  return true;
}

void Engine::basic() {
  for (const bool column : {false, true}) {
    for (int k = 1; k <= kSeaSize; ++k) {
      const int n = clue(column, k);
      const int have = ships(column, k);
      const int room = opened(column, k);
      if (room == 0) continue;
      std::uint8_t value = kMarkBlank;
      StepRule rule = StepRule::line_complete;
      if (have == n) {
        value = kMarkWater;
      } else if (have + room == n) {
        value = kMarkShip;
        rule = StepRule::line_short;
      } else {
        continue;
      }
      Step& step = begin(rule, value);
      step.line = {column, k};
      step.number = n;
      for (int i = 1; i <= kSeaSize; ++i) {
        const SquareRef sq = square_of(column, k, i);
        if (open(sq.column, sq.row)) add(sq);
      }
      if (!end()) return;
    }
  }
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      if (!ship(c, r)) continue;
      begin(StepRule::corner, kMarkWater).source = {c, r};
      for (const int dr : {-1, 1}) {
        for (const int dc : {-1, 1}) {
          if (open(c + dc, r + dr)) add({c + dc, r + dr});
        }
      }
      if (!end()) return;
    }
  }
}

bool Engine::count_fleet() {
  missing_ = kFleet;
  in_closed_run_.fill(false);
  int longest_open_run = 0;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (!ship(c, r)) continue;
      const bool across = ship(c - 1, r) || ship(c + 1, r);
      const bool down = ship(c, r - 1) || ship(c, r + 1);
      int dc = 0;
      int dr = 0;
      if (across) {
        if (ship(c - 1, r)) continue;
        dc = 1;
      } else if (down) {
        if (ship(c, r - 1)) continue;
        dr = 1;
      }
      int length = 1;
      if (dc + dr > 0) {
        while (ship(c + dc * length, r + dr * length)) ++length;
      }
      bool closed = water(c - dc, r - dr) && water(c + dc * length, r + dr * length);
      if (length == 1)
        closed = water(c - 1, r) && water(c + 1, r) && water(c, r - 1) && water(c, r + 1);
      if (length > kLongest) {
        set_broken(Breakage::run_too_long);
        return false;
      }
      if (closed) {
        --missing_[static_cast<std::size_t>(length)];
        for (int k = 0; k < length; ++k) {
          in_closed_run_[static_cast<std::size_t>(at_index(c + dc * k, r + dr * k))] = true;
        }
      } else {
        longest_open_run = std::max(longest_open_run, length);
      }
    }
  }
  longest_missing_ = 0;
  for (int length = 1; length <= kLongest; ++length) {
    if (missing_[static_cast<std::size_t>(length)] < 0) {
      set_broken(Breakage::too_many, {}, 0, length);
      return false;
    }
    if (missing_[static_cast<std::size_t>(length)] > 0) longest_missing_ = length;
  }
  if (longest_open_run > longest_missing_) {
    set_broken(Breakage::run_too_long);
    return false;
  }
  return true;
}

// Whether a missing ship of `length` can lie with its first square at (c, r): inside the
// sea, on no water, with no ship square around it, within every line's number, and leaving
// every line it touches enough open squares once the water around it is known.
Engine::Fault Engine::fault(int c, int r, int length, bool across, LineRef* line) const {
  const auto blame = [line](bool column, int k, Fault what) {
    if (line) *line = {column, k};
    return what;
  };
  const int dc = across ? 1 : 0;
  const int dr = across ? 0 : 1;
  const int last_c = c + dc * (length - 1);
  const int last_r = r + dr * (length - 1);
  if (!inside_sea(c, r) || !inside_sea(last_c, last_r)) return Fault::gap;
  int added = 0;
  for (int k = 0; k < length; ++k) {
    if (water(c + dc * k, r + dr * k)) return Fault::gap;
  }
  for (int k = 0; k < length; ++k) {
    const int sc = c + dc * k;
    const int sr = r + dr * k;
    if (open(sc, sr)) {
      ++added;
      // The line that crosses the ship here gains a ship square.
      const int crossing = across ? sc : sr;
      if (ships(across, crossing) + 1 > clue(across, crossing)) {
        return blame(across, crossing, Fault::line_number);
      }
    }
  }
  const int own = across ? r : c;
  if (ships(!across, own) + added > clue(!across, own)) {
    return blame(!across, own, Fault::line_number);
  }
  // The ring around the ship: no ship square, and its open squares turn to water.
  std::array<std::int8_t, kStride> lost_in_column{};
  std::array<std::int8_t, kStride> lost_in_row{};
  for (int x = c - 1; x <= last_c + 1; ++x) {
    for (int y = r - 1; y <= last_r + 1; ++y) {
      if (x >= c && x <= last_c && y >= r && y <= last_r) continue;
      const std::uint8_t v = at(x, y);
      if (v == kMarkShip) return Fault::ship_beside;
      if (v == kMarkBlank) {
        ++lost_in_column[static_cast<std::size_t>(x)];
        ++lost_in_row[static_cast<std::size_t>(y)];
      }
    }
  }
  for (int x = std::max(c - 1, 1); x <= std::min(last_c + 1, kSeaSize); ++x) {
    if (lost_in_column[static_cast<std::size_t>(x)] > spare(true, x)) {
      return blame(true, x, Fault::line_squares);
    }
  }
  for (int y = std::max(r - 1, 1); y <= std::min(last_r + 1, kSeaSize); ++y) {
    if (lost_in_row[static_cast<std::size_t>(y)] > spare(false, y)) {
      return blame(false, y, Fault::line_squares);
    }
  }
  return Fault::none;
}

LineMasks Engine::line_masks() const {
  LineMasks m;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      const std::uint8_t v = at(c, r);
      auto& kind = v == kMarkShip ? m.ship : v == kMarkBlank ? m.open : m.water;
      kind[0][static_cast<std::size_t>(r)] |= 1u << (c - 1);
      kind[1][static_cast<std::size_t>(c)] |= 1u << (r - 1);
    }
  }
  for (const bool column : {false, true}) {
    const auto d = static_cast<std::size_t>(column ? 1 : 0);
    m.water[d][0] = kLine;
    m.water[d][kSeaSize + 1] = kLine;
    for (int k = 1; k <= kSeaSize; ++k) {
      const auto i = static_cast<std::size_t>(k);
      const unsigned bit = 1u << (k - 1);
      m.ships[d][i] = ships(column, k);
      m.clue[d][i] = clue(column, k);
      m.spare[d][i] = spare(column, k);
      if (m.ships[d][i] >= m.clue[d][i]) m.full[d] |= bit;
      if (m.spare[d][i] < 0) m.spare_below0[d] |= bit;
      if (m.spare[d][i] < 1) m.spare_below1[d] |= bit;
      if (m.spare[d][i] < 2) m.spare_below2[d] |= bit;
      if (m.spare[d][i] < 3) m.spare_below3[d] |= bit;
    }
  }
  return m;
}

// The checks of fault() in the same terms, a line at a time: the place lies along its own
// line `line` from square `first`; the lines that cross it are of the other direction.
bool Engine::fits(const LineMasks& m, int c, int r, int length, bool across) {
  const auto own = static_cast<std::size_t>(across ? 0 : 1);
  const auto cross = 1 - own;
  const int line = across ? r : c;
  const int first = across ? c : r;
  if (first + length - 1 > kSeaSize) return false;
  const auto l = static_cast<std::size_t>(line);
  const unsigned place = ((1u << length) - 1) << (first - 1);
  if ((m.water[own][l] & place) != 0) return false;
  const unsigned added = m.open[own][l] & place;
  // Each crossing line gains a ship square, the own line all of them.
  if ((added & m.full[cross]) != 0) return false;
  if (m.ships[own][l] + bits(added) > m.clue[own][l]) return false;
  // The ring: the two neighbouring lines along the place and the two ends on its line.
  const unsigned around = (place | (place << 1) | (place >> 1)) & kLine;
  const unsigned ends = around & ~place;
  if (((m.ship[own][l - 1] | m.ship[own][l + 1]) & around) != 0) return false;
  if ((m.ship[own][l] & ends) != 0) return false;
  // The ring's open squares turn to water: each crossing line loses up to three, each
  // line along the place what lies beside it.
  const unsigned before = m.open[own][l - 1] & around;
  const unsigned after = m.open[own][l + 1] & around;
  const unsigned at_ends = m.open[own][l] & ends;
  const unsigned lose1 = before | after | at_ends;
  const unsigned lose2 = (before & after) | (before & at_ends) | (after & at_ends);
  const unsigned lose3 = before & after & at_ends;
  if (((around & m.spare_below0[cross]) | (lose1 & m.spare_below1[cross]) |
       (lose2 & m.spare_below2[cross]) | (lose3 & m.spare_below3[cross])) != 0) {
    return false;
  }
  if (line > 1 && bits(before) > m.spare[own][l - 1]) return false;
  if (line < kSeaSize && bits(after) > m.spare[own][l + 1]) return false;
  return bits(at_ends) <= m.spare[own][l];
}

void Engine::explain_no_room(Step& step, int c, int r) const {
  // The shortest ship missing, and the longest stretch without water through the square.
  for (int length = 1; length <= kLongest && step.ship_length == 0; ++length) {
    if (missing_[static_cast<std::size_t>(length)] > 0) step.ship_length = length;
  }
  std::vector<SquareRef> stretch;
  for (const bool across : {true, false}) {
    const int dc = across ? 1 : 0;
    const int dr = across ? 0 : 1;
    int first = 0;
    while (!water(c - dc * (first + 1), r - dr * (first + 1))) ++first;
    int last = 0;
    while (!water(c + dc * (last + 1), r + dr * (last + 1))) ++last;
    if (first + last + 1 > step.count) {
      step.count = first + last + 1;
      stretch.clear();
      for (int k = -first; k <= last; ++k) stretch.push_back({c + dc * k, r + dr * k});
    }
  }
  // Every place over the square of every missing length, and what stops each; the stop met
  // most often names the reason, the gaps only when nothing else stops a place.
  struct Tally {
    Fault what;
    LineRef line;
    int times;
  };
  std::vector<Tally> tallies;
  for (int length = 1; length <= kLongest; ++length) {
    if (missing_[static_cast<std::size_t>(length)] <= 0) continue;
    for (const bool across : {true, false}) {
      if (length == 1 && !across) continue;
      for (int k = 0; k < length; ++k) {
        LineRef line;
        const Fault what = fault(c - (across ? k : 0), r - (across ? 0 : k), length, across, &line);
        if (what == Fault::gap || what == Fault::none) continue;
        if (what == Fault::ship_beside) line = {};
        auto it = std::find_if(tallies.begin(), tallies.end(),
                               [&](const Tally& t) { return t.what == what && t.line == line; });
        if (it == tallies.end()) {
          tallies.push_back({what, line, 1});
        } else {
          ++it->times;
        }
      }
    }
  }
  const auto most =
      std::max_element(tallies.begin(), tallies.end(),
                       [](const Tally& a, const Tally& b) { return a.times < b.times; });
  if (most == tallies.end()) {
    step.why = NoRoomWhy::gaps;
    step.uses = stretch;
    return;
  }
  step.line = most->line;
  switch (most->what) {
    case Fault::line_number:
      step.why = NoRoomWhy::line_number;
      step.number = clue(step.line.column, step.line.index);
      step.uses = line_squares(step.line);
      break;
    case Fault::line_squares:
      step.why = NoRoomWhy::line_squares;
      step.number = clue(step.line.column, step.line.index);
      step.uses = line_squares(step.line);
      break;
    default:
      step.why = NoRoomWhy::ship_beside;
      step.uses = stretch;
      break;
  }
}

// The place is a closed run already: one of the ships found, not a missing one.
bool Engine::whole(int c, int r, int length, bool across) const {
  return ship(c, r) && in_closed_run_[static_cast<std::size_t>(at_index(c, r))] &&
         (length > 1 || (water(c - 1, r) && water(c + 1, r))) &&
         (across ? !ship(c + length, r) : !ship(c, r + length));
}

void Engine::fleet() {
  if (!count_fleet()) return;

  // A ship square here would join a run longer than any ship still missing.
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      if (!open(c, r)) continue;
      int across = 1;
      while (ship(c - across, r)) ++across;
      int right = 1;
      while (ship(c + right, r)) ++right;
      across += right - 1;
      int down = 1;
      while (ship(c, r - down)) ++down;
      int below = 1;
      while (ship(c, r + below)) ++below;
      down += below - 1;
      const int run = std::max(across, down);
      if (run <= longest_missing_) continue;
      Step& step = begin(StepRule::run_too_long, kMarkWater);
      step.count = run;
      step.ship_length = longest_missing_;
      add({c, r});
      if (finding()) {
        // The ship squares the square would join, across and down.
        for (int x = c - across + right - 1; x < c + right; ++x) {
          if (x != c && across > 1) step.uses.push_back({x, r});
        }
        for (int y = r - down + below - 1; y < r + below; ++y) {
          if (y != r && down > 1) step.uses.push_back({c, y});
        }
      }
      if (!end()) return;
    }
  }
  if (apply_ && !count_fleet()) return;

  // Every place left for each missing length.
  std::array<std::array<std::uint8_t, kStride * kStride>, kLongest + 1> covered{};
  std::array<bool, kStride * kStride> any{};
  std::array<int, kLongest + 1> places{};
  // At most 2 * 10 * 10 places of one length; only the first `places` entries are set.
  std::array<std::array<Place, 2 * kSeaSize * kSeaSize>, kLongest + 1> listed;
  masks_ = line_masks();
  const LineMasks& masks = masks_;
  counted_ = true;
  for (int length = 1; length <= kLongest; ++length) {
    if (missing_[static_cast<std::size_t>(length)] <= 0) continue;
    auto& list = listed[static_cast<std::size_t>(length)];
    int& count = places[static_cast<std::size_t>(length)];
    // Where a place of the length could start along each line with no water on it: bit
    // first - 1 of [direction][line].
    std::array<std::array<unsigned, kSeaSize + 2>, 2> starts{};
    for (std::size_t d = 0; d < 2; ++d) {
      for (std::size_t line = 1; line <= kSeaSize; ++line) {
        unsigned clear = ~masks.water[d][line] & kLine;
        for (int k = 1; k < length; ++k) clear &= clear >> 1;
        starts[d][line] = clear;
      }
    }
    // In column then row order, across before down: for each column the rows where a
    // place starts either way.
    for (int c = 1; c <= kSeaSize; ++c) {
      unsigned across_rows = 0;
      for (int r = 1; r <= kSeaSize; ++r) {
        across_rows |= ((starts[0][static_cast<std::size_t>(r)] >> (c - 1)) & 1u) << (r - 1);
      }
      const unsigned down_rows = length == 1 ? 0 : starts[1][static_cast<std::size_t>(c)];
      for (unsigned rows = across_rows | down_rows; rows != 0; rows &= rows - 1) {
        const int r = std::countr_zero(rows) + 1;
        const unsigned bit = rows & (~rows + 1);
        for (const bool across : {true, false}) {
          if ((bit & (across ? across_rows : down_rows)) == 0) continue;
          if (!fits(masks, c, r, length, across)) continue;
          if (whole(c, r, length, across)) continue;
          list[static_cast<std::size_t>(count++)] = {c, r, across};
          for (int k = 0; k < length; ++k) {
            const auto i =
                static_cast<std::size_t>(at_index(c + (across ? k : 0), r + (across ? 0 : k)));
            ++covered[static_cast<std::size_t>(length)][i];
            any[i] = true;
          }
        }
      }
    }
    if (places[static_cast<std::size_t>(length)] < missing_[static_cast<std::size_t>(length)]) {
      set_broken(Breakage::no_place, {}, 0, length);
      return;
    }
  }
  // A ship square of no whole ship that no place covers.
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      const auto i = static_cast<std::size_t>(at_index(c, r));
      if (ship(c, r) && !in_closed_run_[i] && !any[i]) {
        set_broken(Breakage::no_place);
        return;
      }
    }
  }

  // Only as many places as missing ships: each place holds one.
  for (int length = kLongest; length >= 1; --length) {
    const int missing = missing_[static_cast<std::size_t>(length)];
    if (missing <= 0 || places[static_cast<std::size_t>(length)] != missing) continue;
    Step& step = begin(StepRule::only_places, kMarkShip);
    step.ship_length = length;
    step.count = missing;
    for (int p = 0; p < missing; ++p) {
      const Place& place = listed[static_cast<std::size_t>(length)][static_cast<std::size_t>(p)];
      for (int k = 0; k < length; ++k) {
        const SquareRef sq = {place.column + (place.across ? k : 0),
                              place.row + (place.across ? 0 : k)};
        if (finding()) step.uses.push_back(sq);
        if (open(sq.column, sq.row)) add(sq);
      }
    }
    if (!end()) return;
  }
  // The squares every place of a length covers.
  for (int length = kLongest; length >= 1; --length) {
    const int count = places[static_cast<std::size_t>(length)];
    if (count == 0) continue;
    Step& step = begin(StepRule::every_place, kMarkShip);
    step.ship_length = length;
    step.count = missing_[static_cast<std::size_t>(length)];
    // A square every place covers is one of the first place's, which lie in reading order.
    const Place& first = listed[static_cast<std::size_t>(length)][0];
    for (int k = 0; k < length; ++k) {
      const int c = first.column + (first.across ? k : 0);
      const int r = first.row + (first.across ? 0 : k);
      const auto i = static_cast<std::size_t>(at_index(c, r));
      if (open(c, r) && covered[static_cast<std::size_t>(length)][i] == count) add({c, r});
    }
    if (finding() && !step.squares.empty()) {
      for (int p = 0; p < count; ++p) {
        const Place& place = listed[static_cast<std::size_t>(length)][static_cast<std::size_t>(p)];
        for (int k = 0; k < length; ++k) {
          const SquareRef sq = {place.column + (place.across ? k : 0),
                                place.row + (place.across ? 0 : k)};
          if (std::find(step.uses.begin(), step.uses.end(), sq) == step.uses.end()) {
            step.uses.push_back(sq);
          }
        }
      }
    }
    if (!end()) return;
  }
  // No missing ship fits over the square.
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      if (!open(c, r) || any[static_cast<std::size_t>(at_index(c, r))]) continue;
      Step& step = begin(StepRule::no_room, kMarkWater);
      add({c, r});
      if (finding()) explain_no_room(step, c, r);
      if (!end()) return;
    }
  }
}

void Engine::line_ways() {
  if (!counted_) {
    if (!count_fleet()) return;
    masks_ = line_masks();
  }
  // Applying a line's decisions changes what the next lines see.
  LineMasks masks = masks_;
  for (const bool column : {false, true}) {
    for (int k = 1; k <= kSeaSize; ++k) {
      const int n = clue(column, k);
      const int need = n - ships(column, k);
      const int room = opened(column, k);
      if (need <= 0 || need >= room) continue;
      // Bit i - 1 stands for square i of the line; the lines beside it are k - 1 and k + 1
      // of the same direction, those that cross it of the other.
      const auto d = static_cast<std::size_t>(column ? 1 : 0);
      const std::size_t cross = 1 - d;
      const auto l = static_cast<std::size_t>(k);
      const unsigned ship_m = masks.ship[d][l];
      const unsigned open_m = masks.open[d][l];
      const unsigned perp_ship = masks.ship[d][l - 1] | masks.ship[d][l + 1];
      const unsigned perp_water = masks.water[d][l - 1] & masks.water[d][l + 1];
      const unsigned diag_ship = ((perp_ship << 1) | (perp_ship >> 1)) & open_m;
      const unsigned cross_full = masks.full[cross] & open_m;
      const unsigned cross_tight = masks.spare_below1[cross] & open_m;
      unsigned closed_m = 0;
      for (int i = 1; i <= kSeaSize; ++i) {
        const SquareRef sq = square_of(column, k, i);
        if (in_closed_run_[static_cast<std::size_t>(at_index(sq.column, sq.row))]) {
          closed_m |= 1u << (i - 1);
        }
      }
      const std::array<unsigned, 2> open_adj = {masks.open[d][l - 1], masks.open[d][l + 1]};
      const std::array<bool, 2> has_adj = {k > 1, k < kSeaSize};
      const std::array<int, 2> spare_adj = {masks.spare[d][l - 1], masks.spare[d][l + 1]};
      // A chosen square must not touch a ship at a corner nor cross a full line; an open
      // square left out turns to water, which a crossing line without spare squares cannot
      // take. So those are chosen always, these never, and the rest of `need` is spread
      // over the free squares.
      const unsigned forced = open_m & cross_tight;
      const unsigned barred = open_m & (diag_ship | cross_full);
      const unsigned free_m = open_m & ~forced & ~barred;
      const int choose = need - bits(forced);
      std::array<unsigned, kSeaSize> free_bits{};
      int free_count = 0;
      for (unsigned m = free_m; m != 0; m &= m - 1) {
        free_bits[static_cast<std::size_t>(free_count++)] = m & (~m + 1);
      }
      unsigned all_ship = kLine;
      unsigned any_ship = 0;
      int ways = 0;
      // Whether one way of filling the line agrees with the rest of the board.
      const auto agrees = [&](unsigned chosen) {
        const unsigned filled = ship_m | chosen;
        const unsigned bent = filled & perp_ship;
        if ((((bent << 1) | (bent >> 1)) & filled) != 0) return false;
        unsigned long_runs = 0;
        std::array<int, kLongest + 1> added{};
        for (unsigned rest = filled; rest != 0;) {
          const int start = std::countr_zero(rest);
          const int length = std::countr_one(rest >> start);
          const unsigned run = ((1u << length) - 1) << start;
          rest &= ~run;
          if ((run & closed_m) == run && (run & open_m) == 0) continue;
          if (length >= 2) long_runs |= run;
          if (length == 1 && (run & perp_water) == 0) continue;
          if (length > kLongest) return false;
          if (++added[static_cast<std::size_t>(length)] >
              missing_[static_cast<std::size_t>(length)]) {
            return false;
          }
        }
        const unsigned lost = (((filled << 1) | (filled >> 1)) & kLine) | long_runs;
        for (int side = 0; side < 2; ++side) {
          if (!has_adj[static_cast<std::size_t>(side)]) continue;
          if (bits(lost & open_adj[static_cast<std::size_t>(side)]) >
              spare_adj[static_cast<std::size_t>(side)]) {
            return false;
          }
        }
        return true;
      };
      if ((forced & barred) == 0 && choose >= 0 && choose <= free_count) {
        // Every choice of `choose` among the free squares, as a combination mask (Gosper's
        // step), until one way is known and no square is left that all ways could agree on.
        const unsigned limit = 1u << free_count;
        for (unsigned combo = (1u << choose) - 1; combo < limit;) {
          unsigned chosen = forced;
          for (unsigned t = combo; t != 0; t &= t - 1) {
            chosen |= free_bits[static_cast<std::size_t>(std::countr_zero(t))];
          }
          if (agrees(chosen)) {
            ++ways;
            all_ship &= ship_m | chosen;
            any_ship |= ship_m | chosen;
            if ((open_m & all_ship) == 0 && (open_m & ~any_ship) == 0) break;
          }
          if (combo == 0) break;
          const unsigned low = combo & (~combo + 1);
          const unsigned up = combo + low;
          combo = (((up ^ combo) >> 2) / low) | up;
        }
      }
      if (ways == 0) {
        set_broken(Breakage::line_ways, {column, k}, n);
        return;
      }
      // The squares every way makes ships, and those no way does; the kind of the first
      // such square in the line makes the first step.
      const unsigned ships_m = open_m & all_ship;
      const unsigned water_m = open_m & ~any_ship & kLine;
      if ((ships_m | water_m) == 0) continue;
      const bool ships_first = std::countr_zero(ships_m) < std::countr_zero(water_m);
      for (const unsigned decided :
           {ships_first ? ships_m : water_m, ships_first ? water_m : ships_m}) {
        if (decided == 0) continue;
        Step& step = begin(StepRule::line_ways, decided == ships_m ? kMarkShip : kMarkWater);
        step.line = {column, k};
        step.number = n;
        for (int i = 1; i <= kSeaSize; ++i) {
          if (decided & (1u << (i - 1))) add(square_of(column, k, i));
        }
        if (!end()) return;
      }
      masks = line_masks();
    }
  }
}

void Engine::propagate(StepRung highest) {
  for (;;) {
    if (!check_lines()) return;
    changed_ = false;
    basic();
    if (stopped()) return;
    if (changed_) continue;
    if (highest == StepRung::basic) return;
    fleet();
    if (stopped()) return;
    if (changed_) continue;
    line_ways();
    if (stopped()) return;
    if (!changed_) return;
  }
}

// The breakage of supposing `value` on an open square, or Breakage::none.
Step try_square(const detail::StepBoard& board, int c, int r, std::uint8_t value) {
  detail::StepBoard trial = board;
  set_square(trial, c, r, value);
  Engine engine(trial, true);
  engine.propagate(StepRung::fleet);
  return engine.breakage();
}

enum class Advance { stepped, broke, stuck };

// The cheapest step of the two rungs below the trials on `board`, applied; or what breaks.
Advance advance(detail::StepBoard& board, Step& out) {
  Engine engine(board, false);
  if (engine.check_lines()) {
    engine.basic();
    if (!engine.stopped()) engine.fleet();
    if (!engine.stopped()) engine.line_ways();
    if (engine.found()) {
      out = engine.take_found();
      for (const SquareRef& sq : out.squares) set_square(board, sq.column, sq.row, out.value);
      return Advance::stepped;
    }
  }
  if (engine.breakage().broken == Breakage::none) return Advance::stuck;
  out = engine.breakage();
  return Advance::broke;
}

// The trial's step once supposing `supposed` on `square` broke as `broke` shows.
Step trial_step(SquareRef square, std::uint8_t supposed, const Step& broke,
                std::vector<Step> chain) {
  Step trial;
  trial.square = square;
  trial.value = opposite(supposed);
  trial.rule = StepRule::trial;
  trial.squares = {square};
  trial.broken = broke.broken;
  trial.broken_line = broke.broken_line;
  trial.broken_number = broke.broken_number;
  trial.broken_length = broke.broken_length;
  if (trial.broken_line.index != 0) trial.uses = line_squares(trial.broken_line);
  trial.chain = std::move(chain);
  return trial;
}

// Of every trial on an open square (ship first, then water, in reading order), the one
// whose chain breaks after the fewest steps, the first among equals. All trials step in
// turn, so none runs longer than the shortest chain. A trial counts only when the quick
// trial (the rules applied all at once) breaks too; that is asked only of a chain that
// breaks, since most suppositions never do and the quick trial runs to the end where the
// steps stop at the shortest chain.
std::optional<Step> shortest_trial(const detail::StepBoard& board) {
  struct Candidate {
    detail::StepBoard board;
    SquareRef square;
    std::uint8_t supposed;
    std::vector<Step> chain;
    bool open = true;
  };
  std::vector<Candidate> candidates;
  candidates.reserve(static_cast<std::size_t>(2 * board.open));
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      if (board.cell[static_cast<std::size_t>(at_index(c, r))] != kMarkBlank) continue;
      for (const std::uint8_t value : {kMarkShip, kMarkWater}) {
        Candidate& candidate = candidates.emplace_back(Candidate{board, {c, r}, value, {}});
        set_square(candidate.board, c, r, value);
      }
    }
  }
  for (bool any = true; any;) {
    any = false;
    for (Candidate& candidate : candidates) {
      if (!candidate.open) continue;
      Step step;
      switch (advance(candidate.board, step)) {
        case Advance::stepped:
          candidate.chain.push_back(std::move(step));
          any = true;
          break;
        case Advance::stuck:
          candidate.open = false;
          break;
        case Advance::broke: {
          candidate.open = false;
          const SquareRef sq = candidate.square;
          if (try_square(board, sq.column, sq.row, candidate.supposed).broken == Breakage::none) {
            break;
          }
          return trial_step(sq, candidate.supposed, step, std::move(candidate.chain));
        }
      }
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<SquareRef> line_squares(LineRef line) {
  std::vector<SquareRef> squares;
  for (int i = 1; i <= kSeaSize; ++i) {
    squares.push_back(line.column ? SquareRef{line.index, i} : SquareRef{i, line.index});
  }
  return squares;
}

StepRung Step::rung() const {
  switch (rule) {
    case StepRule::line_complete:
    case StepRule::line_short:
    case StepRule::corner:
      return StepRung::basic;
    case StepRule::trial:
      return StepRung::trial;
    default:
      return StepRung::fleet;
  }
}

StepSolver::StepSolver(const ShownPuzzle& puzzle) {
  board_.cell.fill(kMarkWater);
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r)
      board_.cell[static_cast<std::size_t>(at_index(c, r))] = kMarkBlank;
  }
  board_.open = kSeaSize * kSeaSize;
  for (int k = 1; k <= kSeaSize; ++k) {
    const auto i = static_cast<std::size_t>(k);
    board_.column_clue[i] = static_cast<std::int8_t>(puzzle.column_clues[i - 1]);
    board_.row_clue[i] = static_cast<std::int8_t>(puzzle.row_clues[i - 1]);
    board_.column_open[i] = kSeaSize;
    board_.row_open[i] = kSeaSize;
  }
  for (const ShipRecord& ship : puzzle.given_ships) {
    for_each_ship_square(ship, [&](int c, int r) { learn(c, r, kMarkShip); });
  }
  for (const ShipRecord& ship : puzzle.given_ships) {
    for_each_ship_square(ship, [&](int c, int r) {
      for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) learn(c + dc, r + dr, kMarkWater);
      }
    });
  }
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (puzzle.water(c, r) == kMarkWater) learn(c, r, kMarkWater);
    }
  }
}

std::uint8_t StepSolver::at(int column, int row) const {
  return board_.cell[static_cast<std::size_t>(at_index(column, row))];
}

Grid StepSolver::known() const {
  Grid grid;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) grid(c, r) = at(c, r);
  }
  return grid;
}

bool StepSolver::finished() const {
  return board_.open == 0;
}

void StepSolver::learn(int column, int row, std::uint8_t value) {
  if (inside_sea(column, row) && at(column, row) == kMarkBlank) {
    set_square(board_, column, row, value);
  }
}

void StepSolver::apply(const Step& step) {
  learn(step.square.column, step.square.row, step.value);
  for (const SquareRef& sq : step.squares) learn(sq.column, sq.row, step.value);
}

std::optional<Step> StepSolver::next_step(StepRung highest) const {
  if (finished()) return std::nullopt;
  detail::StepBoard board = board_;
  Engine engine(board, false);
  engine.basic();
  if (engine.found() || highest == StepRung::basic) return engine.found();
  engine.fleet();
  if (engine.found()) return engine.found();
  engine.line_ways();
  if (engine.found() || highest == StepRung::fleet) return engine.found();
  return shortest_trial(board_);
}

bool StepSolver::solve(StepRung highest) {
  const StepRung below = highest == StepRung::basic ? StepRung::basic : StepRung::fleet;
  {
    Engine engine(board_, true);
    engine.propagate(below);
    if (engine.stopped()) return false;
  }
  if (highest != StepRung::trial) return finished();
  bool progress = true;
  while (progress && !finished()) {
    progress = false;
    for (int r = 1; r <= kSeaSize; ++r) {
      for (int c = 1; c <= kSeaSize; ++c) {
        for (const std::uint8_t value : {kMarkShip, kMarkWater}) {
          if (at(c, r) != kMarkBlank) break;
          if (try_square(board_, c, r, value).broken == Breakage::none) continue;
          set_square(board_, c, r, opposite(value));
          Engine engine(board_, true);
          engine.propagate(StepRung::fleet);
          if (engine.stopped()) return false;
          progress = true;
        }
      }
    }
  }
  return finished();
}

std::vector<Step> solve_in_steps(const ShownPuzzle& puzzle, StepRung highest) {
  StepSolver solver(puzzle);
  std::vector<Step> steps;
  while (const std::optional<Step> step = solver.next_step(highest)) {
    steps.push_back(*step);
    solver.apply(*step);
  }
  return steps;
}

std::optional<Step> StepSolver::trial(int column, int row, std::uint8_t supposed) const {
  if (at(column, row) != kMarkBlank) return std::nullopt;
  detail::StepBoard board = board_;
  set_square(board, column, row, supposed);
  std::vector<Step> chain;
  for (;;) {
    Step step;
    switch (advance(board, step)) {
      case Advance::stepped:
        chain.push_back(std::move(step));
        break;
      case Advance::stuck:
        return std::nullopt;
      case Advance::broke:
        return trial_step({column, row}, supposed, step, std::move(chain));
    }
  }
}

HintPath hint_path(const ShownPuzzle& puzzle) {
  return hint_path(StepSolver(puzzle), std::numeric_limits<int>::max());
}

HintPath hint_path(StepSolver solver, int most_trials) {
  return follow_hint_path(solver, most_trials);
}

HintPath follow_hint_path(StepSolver& solver, int most_trials) {
  HintPath path;
  // Where the rules below the trials stand still, Hint's next step is a trial; the rules'
  // steps in between decide the same squares in any order.
  while (!solver.solve(StepRung::fleet)) {
    // Where the rules stand still the next step is a trial: no need to find the shortest
    // one past the limit.
    if (path.trials == most_trials && !solver.next_step(StepRung::fleet)) {
      path.over = true;
      return path;
    }
    const std::optional<Step> step = solver.next_step();
    if (!step) return path;
    if (step->rule == StepRule::trial) {
      ++path.trials;
      path.chains.push_back(static_cast<int>(step->chain.size()));
    }
    for (const SquareRef& sq : step->squares) solver.learn(sq.column, sq.row, step->value);
  }
  path.finished = true;
  return path;
}

std::optional<StepRung> rung_needed(const ShownPuzzle& puzzle) {
  StepSolver solver(puzzle);
  for (const StepRung rung : {StepRung::basic, StepRung::fleet, StepRung::trial}) {
    if (solver.solve(rung)) return rung;
  }
  return std::nullopt;
}

std::optional<Hint> next_hint(const BoardState& state) {
  if (state.game_over || board_won(state)) return std::nullopt;
  const ShownPuzzle puzzle = shown_puzzle(state);
  StepSolver full(puzzle);
  full.solve();
  StepSolver solver(puzzle);
  bool any_wrong = false;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (state.mark_grid(c, r) != kMarkShip) continue;
      // A ship mark the solver proves is known from then on; one on hidden water is the
      // player's error, to be pointed at first with the step that proves it.
      if (full.at(c, r) == kMarkShip) solver.learn(c, r, kMarkShip);
      if (!is_ship_code(state.solution_grid(c, r))) any_wrong = true;
    }
  }
  // The step with `square` on the first of its squares where the mark is not `wanted`.
  const auto pointing = [&](Step step, auto wanted) -> std::optional<Step> {
    for (const SquareRef& sq : step.squares) {
      if (wanted(state.mark_grid(sq.column, sq.row), step.value)) {
        step.square = sq;
        return step;
      }
    }
    return std::nullopt;
  };
  if (any_wrong) {
    StepSolver chain = solver;
    while (const std::optional<Step> step = chain.next_step()) {
      const std::optional<Step> wrong = pointing(*step, [](std::uint8_t mark, std::uint8_t value) {
        return value == kMarkWater && mark == kMarkShip;
      });
      if (wrong) return Hint{*wrong, true};
      chain.apply(*step);
    }
  }
  while (const std::optional<Step> step = solver.next_step()) {
    const std::optional<Step> next =
        pointing(*step, [](std::uint8_t mark, std::uint8_t value) { return mark != value; });
    if (next) return Hint{*next, false};
    solver.apply(*step);
  }
  return std::nullopt;
}

std::optional<Hint> next_square_of(const Hint& shown, const BoardState& state) {
  if (shown.wrong_mark || shown.step.rule == StepRule::trial) return std::nullopt;
  if (state.game_over || board_won(state)) return std::nullopt;
  std::optional<SquareRef> next;
  for (const SquareRef& sq : shown.step.squares) {
    const std::uint8_t mark = state.mark_grid(sq.column, sq.row);
    if (mark == shown.step.value) continue;
    if (mark != kMarkBlank) return std::nullopt;
    if (!next) next = sq;
  }
  if (!next) return std::nullopt;
  Hint hint = shown;
  hint.step.square = *next;
  return hint;
}

}  // namespace korvelix
