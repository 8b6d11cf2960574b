// The rule engine's frame (how a rule names or applies its decisions, the breakages of the
// lines, the loop that applies the rules until nothing changes) and its line rules: a line
// reached or short of open squares, the corners of a ship square, every way to fill a line.
#include <algorithm>
#include <bit>
#include <memory>

#include "step_engine.h"

namespace korvelix::detail {

void set_square(StepBoard& b, int c, int r, std::uint8_t value) {
  const auto column = static_cast<std::size_t>(c);
  const auto row = static_cast<std::size_t>(r);
  b.cell[static_cast<std::size_t>(at_index(c, r))] = value;
  --b.column_open[column];
  --b.row_open[row];
  --b.open;
  b.open_mask[0][row] = static_cast<std::uint16_t>(b.open_mask[0][row] & ~(1u << (c - 1)));
  b.open_mask[1][column] = static_cast<std::uint16_t>(b.open_mask[1][column] & ~(1u << (r - 1)));
  if (value == kMarkShip) {
    ++b.column_ships[column];
    ++b.row_ships[row];
    b.ship_mask[0][row] = static_cast<std::uint16_t>(b.ship_mask[0][row] | 1u << (c - 1));
    b.ship_mask[1][column] = static_cast<std::uint16_t>(b.ship_mask[1][column] | 1u << (r - 1));
  }
}

// Every step of every rule starts here.
Step& Engine::begin(StepRule rule, std::uint8_t value) {
  if (finding()) {
    // A blank step, keeping the room its lists already have.
    std::vector<SquareRef> squares = std::move(pending_.squares);
    std::vector<SquareRef> uses = std::move(pending_.uses);
    squares.clear();
    uses.clear();
    pending_ = Step{};
    pending_.squares = std::move(squares);
    pending_.uses = std::move(uses);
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
  listed_ready_ = false;
}

bool Engine::end() {
  if (!finding() || pending_.squares.empty()) return true;
  if (targets_ &&
      std::none_of(pending_.squares.begin(), pending_.squares.end(), [this](const SquareRef& sq) {
        return (*targets_)[static_cast<std::size_t>(at_index(sq.column, sq.row))];
      })) {
    return true;
  }
  switch (explain_ ? pending_.rule : StepRule::trial) {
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

void Engine::since(const Standstill* still) {
  still_ = still;
  changed_lines_ = kEveryLine;
  if (!still) return;
  changed_lines_ = {};
  for (std::size_t d = 0; d < 2; ++d) {
    for (int k = 1; k <= kSeaSize; ++k) {
      if (opened(d == 1, k) != still->open[d][static_cast<std::size_t>(k)]) {
        changed_lines_[d] |= 1u << k;
      }
    }
  }
}

void Engine::take_standstill(Standstill& still) const {
  still.ready = counted_ && !stopped();
  for (std::size_t d = 0; d < 2; ++d) {
    for (int k = 1; k <= kSeaSize; ++k) {
      still.open[d][static_cast<std::size_t>(k)] = static_cast<std::int8_t>(opened(d == 1, k));
      still.closed[d][static_cast<std::size_t>(k)] = closed_in(d == 1, k);
    }
    still.full[d] = masks_.full[d];
    still.tight[d] = masks_.spare_below1[d];
  }
  still.missing = missing_;
}

bool Engine::check_lines() {
  // Only a line or a square near one where something was decided since a standstill can
  // break.
  const std::array<unsigned, 2> changed = changed_lines();
  for (const bool column : {false, true}) {
    for (int k = 1; k <= kSeaSize; ++k) {
      if ((changed[column ? 1 : 0] & (1u << k)) == 0) continue;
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
  // Ships touch where a ship square has a ship at a corner, or ships both across and
  // down; most boards have none, told a column at a time.
  bool touching = false;
  for (std::size_t c = 1; c <= kSeaSize && !touching; ++c) {
    const unsigned here = b_.ship_mask[1][c];
    const unsigned up_down = (here << 1) | (here >> 1);
    touching = (up_down & b_.ship_mask[1][c + 1]) != 0 ||
               (here & up_down & (b_.ship_mask[1][c - 1] | b_.ship_mask[1][c + 1])) != 0;
  }
  if (!touching) return true;
  for (int c = 1; c <= kSeaSize; ++c) {
    if ((changed[1] & (7u << (c - 1))) == 0) continue;
    for (int r = 1; r <= kSeaSize; ++r) {
      if (!ship(c, r)) continue;
      const bool across = ship(c - 1, r) || ship(c + 1, r);
      const bool down = ship(c, r - 1) || ship(c, r + 1);
      if ((across && down) || ship(c + 1, r + 1) || ship(c - 1, r + 1)) {
        // The two squares that touch at a corner: across a bend, its two arms.
        SquareRef first{c, r};
        SquareRef second{c - 1, r + 1};
        if (across && down) {
          first = ship(c - 1, r) ? SquareRef{c - 1, r} : SquareRef{c + 1, r};
          second = ship(c, r - 1) ? SquareRef{c, r - 1} : SquareRef{c, r + 1};
        } else if (ship(c + 1, r + 1)) {
          second = {c + 1, r + 1};
        }
        set_broken(Breakage::ships_touch, {}, 0, 0, {first, second});
        return false;
      }
    }
  }
  return true;
}

void Engine::basic() {
  // Since a standstill only a line where something was decided, and a ship square decided
  // since, can give a decision.
  const std::array<unsigned, 2> changed = changed_lines();
  for (const bool column : {false, true}) {
    for (int k = 1; k <= kSeaSize; ++k) {
      if ((changed[column ? 1 : 0] & (1u << k)) == 0) continue;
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
      for (unsigned rest = b_.open_mask[column ? 1 : 0][static_cast<std::size_t>(k)]; rest != 0;
           rest &= rest - 1) {
        add(square_of(column, k, std::countr_zero(rest) + 1));
      }
      if (!end()) return;
    }
  }
  for (int r = 1; r <= kSeaSize; ++r) {
    if ((changed[0] & (1u << r)) == 0) continue;
    for (unsigned rest = b_.ship_mask[0][static_cast<std::size_t>(r)]; rest != 0;
         rest &= rest - 1) {
      const int c = std::countr_zero(rest) + 1;
      if (!open(c - 1, r - 1) && !open(c + 1, r - 1) && !open(c - 1, r + 1) &&
          !open(c + 1, r + 1)) {
        continue;
      }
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

namespace {

// What one line's ways depend on, as line_ways() sees it: the line's ship and open squares,
// those of the lines beside it (none past the border) and the spare open squares they
// have, its open squares where a line across is full or has no spare square, the squares
// of its closed runs, and the ship squares it still needs.
struct LineFacts {
  unsigned ship = 0, open = 0;
  std::array<unsigned, 2> ship_beside{}, open_beside{};
  unsigned cross_full = 0, cross_tight = 0, closed = 0;
  std::array<bool, 2> has_beside{};
  std::array<int, 2> spare_beside{};
  int need = 0;
};

// What every way to fill the line agrees on: no way at all, or its open squares every way
// makes ships and those no way does.
struct LineWays {
  bool none = false;
  unsigned ships = 0, water = 0;
};

LineWays line_ways_of(const LineFacts& f, const std::array<int, kLongest + 1>& missing) {
  const unsigned perp_ship = f.ship_beside[0] | f.ship_beside[1];
  const unsigned perp_water = (kLine & ~(f.ship_beside[0] | f.open_beside[0])) &
                              (kLine & ~(f.ship_beside[1] | f.open_beside[1]));
  const unsigned diag_ship = ((perp_ship << 1) | (perp_ship >> 1)) & f.open;
  // A chosen square must not touch a ship at a corner nor cross a full line; an open
  // square left out turns to water, which a crossing line without spare squares cannot
  // take. So those are chosen always, these never, and the rest of `need` is spread
  // over the free squares.
  const unsigned forced = f.open & f.cross_tight;
  const unsigned barred = f.open & (diag_ship | f.cross_full);
  const unsigned free_m = f.open & ~forced & ~barred;
  const int choose = f.need - bits(forced);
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
    const unsigned filled = f.ship | chosen;
    const unsigned bent = filled & perp_ship;
    if ((((bent << 1) | (bent >> 1)) & filled) != 0) return false;
    unsigned long_runs = 0;
    std::array<int, kLongest + 1> added{};
    for (unsigned rest = filled; rest != 0;) {
      const int start = std::countr_zero(rest);
      const int length = std::countr_one(rest >> start);
      const unsigned run = ((1u << length) - 1) << start;
      rest &= ~run;
      if ((run & f.closed) == run && (run & f.open) == 0) continue;
      if (length >= 2) long_runs |= run;
      if (length == 1 && (run & perp_water) == 0) continue;
      if (length > kLongest) return false;
      if (++added[static_cast<std::size_t>(length)] > missing[static_cast<std::size_t>(length)]) {
        return false;
      }
    }
    const unsigned lost = (((filled << 1) | (filled >> 1)) & kLine) | long_runs;
    for (std::size_t side = 0; side < 2; ++side) {
      if (!f.has_beside[side]) continue;
      if (bits(lost & f.open_beside[side]) > f.spare_beside[side]) return false;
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
        all_ship &= f.ship | chosen;
        any_ship |= f.ship | chosen;
        if ((f.open & all_ship) == 0 && (f.open & ~any_ship) == 0) break;
      }
      if (combo == 0) break;
      const unsigned low = combo & (~combo + 1);
      const unsigned up = combo + low;
      combo = (((up ^ combo) >> 2) / low) | up;
    }
  }
  if (ways == 0) return {true, 0, 0};
  return {false, f.open & all_ship, f.open & ~any_ship & kLine};
}

// line_ways_of() remembered: the same facts give the same ways, and lines in the same state
// come back again and again, in one trial's steps, among the trials from one standstill
// and from puzzle to puzzle. One slot per hash of the facts, the last facts met there
// kept; each thread keeps its own.
LineWays line_ways_known(const LineFacts& f, const std::array<int, kLongest + 1>& missing) {
  // The facts in two words: nine masks of ten bits, two spares (-10..10) biased by 16, the
  // need (1..9) and the missing ships of each length (0..4).
  const std::uint64_t first =
      std::uint64_t{f.ship} | std::uint64_t{f.open} << 10 | std::uint64_t{f.ship_beside[0]} << 20 |
      std::uint64_t{f.ship_beside[1]} << 30 | std::uint64_t{f.open_beside[0]} << 40 |
      std::uint64_t{f.open_beside[1]} << 50;
  std::uint64_t second =
      std::uint64_t{f.cross_full} | std::uint64_t{f.cross_tight} << 10 |
      std::uint64_t{f.closed} << 20 | static_cast<std::uint64_t>(f.spare_beside[0] + 16) << 30 |
      static_cast<std::uint64_t>(f.spare_beside[1] + 16) << 35 |
      std::uint64_t{f.has_beside[0]} << 40 | std::uint64_t{f.has_beside[1]} << 41 |
      static_cast<std::uint64_t>(f.need) << 42;
  for (int length = 1; length <= kLongest; ++length) {
    second |= static_cast<std::uint64_t>(missing[static_cast<std::size_t>(length)])
              << (46 + 3 * (length - 1));
  }
  struct Slot {
    std::uint64_t first = 0, second = 0;
    LineWays ways;
  };
  constexpr int kSlotBits = 12;
  using Slots = std::array<Slot, std::size_t{1} << kSlotBits>;
  // Made on the first use, so that threads that never ask carry none.
  thread_local std::unique_ptr<Slots> slots;
  if (!slots) slots = std::make_unique<Slots>();
  const std::uint64_t hash = (first * 0x9E3779B97F4A7C15u) ^ (second * 0xC2B2AE3D27D4EB4Fu);
  Slot& slot = (*slots)[static_cast<std::size_t>(hash >> (64 - kSlotBits))];
  // A line asked about has an open square, so `first` is never 0 and 0 marks an empty slot.
  if (slot.first == first && slot.second == second) return slot.ways;
  slot = {first, second, line_ways_of(f, missing)};
  return slot.ways;
}

}  // namespace

void Engine::line_ways() {
  if (!counted_) {
    if (!count_fleet()) return;
    masks_ = line_masks();
  }
  // Applying a line's decisions changes what the next lines see.
  const LineMasks& masks = masks_;
  const std::array<unsigned, 2> changed = changed_lines();
  const bool still = still_ && finding() && missing_ == still_->missing;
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
      const unsigned cross_full = masks.full[cross] & open_m;
      const unsigned cross_tight = masks.spare_below1[cross] & open_m;
      const unsigned closed_m = closed_in(column, k);
      // Since a standstill, a line gives a decision only where it, a line beside it, the
      // state of a line across it at an open square, its closed runs or the ships missing
      // changed.
      if (still && (changed[d] & (7u << (k - 1))) == 0 &&
          ((masks.full[cross] ^ still_->full[cross]) & open_m) == 0 &&
          ((masks.spare_below1[cross] ^ still_->tight[cross]) & open_m) == 0 &&
          closed_m == still_->closed[d][l]) {
        continue;
      }
      LineFacts facts;
      facts.ship = ship_m;
      facts.open = open_m;
      facts.ship_beside = {masks.ship[d][l - 1], masks.ship[d][l + 1]};
      facts.open_beside = {masks.open[d][l - 1], masks.open[d][l + 1]};
      facts.cross_full = cross_full;
      facts.cross_tight = cross_tight;
      facts.closed = closed_m;
      facts.has_beside = {k > 1, k < kSeaSize};
      facts.spare_beside = {k > 1 ? masks.spare[d][l - 1] : 0,
                            k < kSeaSize ? masks.spare[d][l + 1] : 0};
      facts.need = need;
      const LineWays found = line_ways_known(facts, missing_);
      if (found.none) {
        set_broken(Breakage::line_ways, {column, k}, n);
        return;
      }
      // The squares every way makes ships, and those no way does; the kind of the first
      // such square in the line makes the first step.
      const unsigned ships_m = found.ships;
      const unsigned water_m = found.water;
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
      masks_ = line_masks();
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
    if (changed_) continue;
    joint();
    if (stopped()) return;
    if (!changed_) return;
  }
}

}  // namespace korvelix::detail
