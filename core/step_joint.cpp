// The rule engine's joint placing: the missing ships of the longest lengths placed together,
// as a player does before supposing anything. Each ship alone may have several places left,
// yet together (apart from each other, within every line's number, leaving every line
// enough open squares, and covering the ship squares no shorter missing ship can reach)
// they often fit in one way or in ways that share squares: the squares every way makes
// ships are ships, the squares every way puts beside a ship are water.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <memory>
#include <vector>

#include "step_engine.h"

namespace korvelix::detail {

namespace {

// Squares as the ten lines of one direction, four to a word: line k (1..10) in the 16 bits
// from (k - 1) % 4 * 16 of word (k - 1) / 4, its square i at the line's bit i - 1.
struct LineSet {
  std::array<std::uint64_t, 3> word{};

  static constexpr std::size_t word_of(int k) { return static_cast<std::size_t>(k - 1) >> 2; }
  static constexpr int shift(int k) { return ((k - 1) & 3) << 4; }
  void add(int k, int i) { word[word_of(k)] |= std::uint64_t{1} << (shift(k) + i - 1); }
  void add_line(int k, unsigned squares) {
    word[word_of(k)] |= std::uint64_t{squares & kLine} << shift(k);
  }
  unsigned line(int k) const { return static_cast<unsigned>(word[word_of(k)] >> shift(k)) & kLine; }
  bool has(int k, int i) const { return (line(k) >> (i - 1) & 1u) != 0; }
  bool any() const { return (word[0] | word[1] | word[2]) != 0; }
  LineSet operator|(const LineSet& o) const {
    return {{word[0] | o.word[0], word[1] | o.word[1], word[2] | o.word[2]}};
  }
  LineSet operator&(const LineSet& o) const {
    return {{word[0] & o.word[0], word[1] & o.word[1], word[2] & o.word[2]}};
  }
  // These squares without those of `o`.
  LineSet but(const LineSet& o) const {
    return {{word[0] & ~o.word[0], word[1] & ~o.word[1], word[2] & ~o.word[2]}};
  }
};

// The same squares by column (line c, square r) and by row (line r, square c).
struct BothWays {
  LineSet by_column, by_row;

  void add(int c, int r) {
    by_column.add(c, r);
    by_row.add(r, c);
  }
  BothWays operator|(const BothWays& o) const {
    return {by_column | o.by_column, by_row | o.by_row};
  }
};

// The squares of a place and around it, inside the sea.
struct PlaceShape {
  BothWays body, ring;
  // The lines the place and its ring lie in: columns and rows from first to last.
  int first_column = 0, last_column = 0, first_row = 0, last_row = 0;
};

// The shape of a place of `length` (PlaceLists::pack), made once for every place.
const PlaceShape& shape_of(int length, std::uint8_t code) {
  static const auto shapes = [] {
    auto all = std::make_unique<
        std::array<std::array<PlaceShape, 2 * kSeaSize * kSeaSize>, kLongest + 1>>();
    for (int length = 1; length <= kLongest; ++length) {
      for (int code = 0; code < 2 * kSeaSize * kSeaSize; ++code) {
        const Place p = PlaceLists::unpack(static_cast<std::uint8_t>(code));
        PlaceShape& shape =
            (*all)[static_cast<std::size_t>(length)][static_cast<std::size_t>(code)];
        const int last_c = p.column + (p.across ? length - 1 : 0);
        const int last_r = p.row + (p.across ? 0 : length - 1);
        if (last_c > kSeaSize || last_r > kSeaSize) continue;
        shape.first_column = std::max(p.column - 1, 1);
        shape.last_column = std::min(last_c + 1, kSeaSize);
        shape.first_row = std::max(p.row - 1, 1);
        shape.last_row = std::min(last_r + 1, kSeaSize);
        for (int x = shape.first_column; x <= shape.last_column; ++x) {
          for (int y = shape.first_row; y <= shape.last_row; ++y) {
            const bool on = x >= p.column && x <= last_c && y >= p.row && y <= last_r;
            (on ? shape.body : shape.ring).add(x, y);
          }
        }
      }
    }
    return all;
  }();
  return (*shapes)[static_cast<std::size_t>(length)][code];
}

// One place of a ship of the group: its shape, and the lines where its body covers open
// squares (bit k for line k), which gain ship squares.
struct GroupPlace {
  const PlaceShape* shape;
  unsigned body_columns;
  unsigned body_rows;
};

}  // namespace

void Engine::joint() {
  if (!counted_) {
    if (!count_fleet()) return;
    masks_ = line_masks();
    counted_ = true;
  }
  const LineMasks& masks = masks_;
  // The group: the missing ships of the longest length, and of the next lengths while the
  // group stays within kJointShips ships.
  std::array<int, kLongest + 1> in_group{};
  int group_ships = 0;
  for (int length = kLongest; length >= 1; --length) {
    const int missing = missing_[static_cast<std::size_t>(length)];
    if (missing <= 0) continue;
    if (group_ships + missing > kJointShips) break;
    in_group[static_cast<std::size_t>(length)] = missing;
    group_ships += missing;
  }
  if (group_ships < 2) return;
  const int longest = longest_missing_;

  BothWays open_sq;
  for (int k = 1; k <= kSeaSize; ++k) {
    open_sq.by_column.add_line(k, masks.open[1][static_cast<std::size_t>(k)]);
    open_sq.by_row.add_line(k, masks.open[0][static_cast<std::size_t>(k)]);
  }
  // The places of each ship of the group, longest first; slots of one length take places
  // in increasing order, so each way is met once.
  std::vector<GroupPlace> places;
  std::array<int, kLongest + 2> first_of{};
  // The places fleet() listed, in the same order, when no square has changed since.
  const bool listed = counted_ && listed_ready_;
  if (listed) {
    std::size_t total = 0;
    for (int length = 1; length <= kLongest; ++length) {
      if (in_group[static_cast<std::size_t>(length)] > 0) {
        total += static_cast<std::size_t>(places_[static_cast<std::size_t>(length)]);
      }
    }
    places.reserve(total);
  }
  const auto add_place = [&](int length, const Place& place) {
    GroupPlace& gp = places.emplace_back();
    gp.shape = &shape_of(length, PlaceLists::pack(place));
    gp.body_columns = 0;
    gp.body_rows = 0;
    for (int k = 0; k < length; ++k) {
      const int c = place.column + (place.across ? k : 0);
      const int r = place.row + (place.across ? 0 : k);
      if (!open(c, r)) continue;
      gp.body_columns |= 1u << c;
      gp.body_rows |= 1u << r;
    }
  };
  // In column then row order, across before down, as fleet() lists them.
  for (int length = kLongest; length >= 1; --length) {
    first_of[static_cast<std::size_t>(length)] = static_cast<int>(places.size());
    if (in_group[static_cast<std::size_t>(length)] == 0) continue;
    if (listed) {
      for (int p = 0; p < places_[static_cast<std::size_t>(length)]; ++p) {
        add_place(length, listed_place(length, p));
      }
      continue;
    }
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        for (const bool across : {true, false}) {
          if (length == 1 && !across) continue;
          if (!fits(masks, c, r, length, across) || whole(c, r, length, across)) continue;
          add_place(length, {c, r, across});
        }
      }
    }
  }
  first_of[0] = static_cast<int>(places.size());
  // The ship squares of no whole ship that no missing ship outside the group fits over: a
  // ship of the group covers them.
  LineSet must;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (!ship(c, r) || in_closed_run_[static_cast<std::size_t>(at_index(c, r))]) continue;
      bool other = false;
      for (int length = 1; length <= kLongest && !other; ++length) {
        if (missing_[static_cast<std::size_t>(length)] <= 0 ||
            in_group[static_cast<std::size_t>(length)] > 0) {
          continue;
        }
        if (listed) {
          other =
              covered_[static_cast<std::size_t>(length)][static_cast<std::size_t>(at_index(c, r))] >
              0;
          continue;
        }
        for (const bool across : {true, false}) {
          for (int k = 0; k < length && !other; ++k) {
            const int sc = c - (across ? k : 0);
            const int sr = r - (across ? 0 : k);
            if (sc < 1 || sr < 1) continue;
            other = fits(masks, sc, sr, length, across);
          }
        }
      }
      if (!other) must.add(c, r);
    }
  }

  // The slots: one per ship of the group, longest first.
  std::array<int, kJointShips> slot_length{};
  {
    int s = 0;
    for (int length = kLongest; length >= 1; --length) {
      for (int k = 0; k < in_group[static_cast<std::size_t>(length)]; ++k) {
        slot_length[static_cast<std::size_t>(s++)] = length;
      }
    }
  }
  // What the ways found so far share, and what they cover between them, by column.
  LineSet all_ship{{~std::uint64_t{0}, ~std::uint64_t{0}, ~std::uint64_t{0}}};
  LineSet all_beside = all_ship;
  LineSet any_ship;
  int ways = 0;
  int tries = 0;
  bool cut = false;
  // `body` and `beside`: the squares of the ships placed so far, and those around them.
  const auto search = [&](auto& self, int slot, int from, const BothWays& body,
                          const BothWays& beside) -> bool {
    if (slot == group_ships) {
      if (must.but(body.by_column).any()) return true;
      ++ways;
      all_ship = all_ship & body.by_column;
      all_beside = all_beside & beside.by_column;
      any_ship = any_ship | body.by_column;
      // Nothing left that every way shares: no need to look further.
      return (all_ship & open_sq.by_column).any() || (all_beside & open_sq.by_column).any();
    }
    const int length = slot_length[static_cast<std::size_t>(slot)];
    const int end = first_of[static_cast<std::size_t>(length - 1)];
    const bool same = slot > 0 && slot_length[static_cast<std::size_t>(slot - 1)] == length;
    const LineSet taken = body.by_column | beside.by_column;
    for (int p = same ? from : first_of[static_cast<std::size_t>(length)]; p < end; ++p) {
      if (++tries > kJointTries) {
        cut = true;
        return false;
      }
      const GroupPlace& gp = places[static_cast<std::size_t>(p)];
      const PlaceShape& shape = *gp.shape;
      if ((shape.body.by_column & taken).any()) continue;
      const BothWays now_body = body | shape.body;
      const BothWays now_beside = beside | shape.ring;
      // Each line the ship covers open squares of gains them; each line its ring crosses
      // loses the open squares no other ship of the group has taken yet, and must keep
      // enough for its number. Only the lines this ship changes are asked.
      bool fails = false;
      for (unsigned lines = gp.body_columns; lines != 0; lines &= lines - 1) {
        const int c = std::countr_zero(lines);
        fails |= ships(true, c) + bits(now_body.by_column.line(c) & open_sq.by_column.line(c)) >
                 clue(true, c);
      }
      for (unsigned lines = gp.body_rows; lines != 0; lines &= lines - 1) {
        const int r = std::countr_zero(lines);
        fails |= ships(false, r) + bits(now_body.by_row.line(r) & open_sq.by_row.line(r)) >
                 clue(false, r);
      }
      for (int c = shape.first_column; c <= shape.last_column; ++c) {
        const unsigned open_c = open_sq.by_column.line(c);
        if ((shape.ring.by_column.line(c) & open_c & ~beside.by_column.line(c)) == 0) continue;
        fails |= bits(now_beside.by_column.line(c) & open_c) > spare(true, c);
      }
      for (int r = shape.first_row; r <= shape.last_row; ++r) {
        const unsigned open_r = open_sq.by_row.line(r);
        if ((shape.ring.by_row.line(r) & open_r & ~beside.by_row.line(r)) == 0) continue;
        fails |= bits(now_beside.by_row.line(r) & open_r) > spare(false, r);
      }
      if (!fails && !self(self, slot + 1, p + 1, now_body, now_beside)) return false;
    }
    return true;
  };
  search(search, 0, 0, BothWays{}, BothWays{});
  if (cut) return;
  if (ways == 0) {
    set_broken(Breakage::no_place, {}, 0, longest);
    return;
  }
  const LineSet ships_sq = all_ship & open_sq.by_column;
  const LineSet water_sq = all_beside & open_sq.by_column;
  for (const bool ship_step : {true, false}) {
    const LineSet& decided = ship_step ? ships_sq : water_sq;
    if (!decided.any()) continue;
    Step& step = begin(StepRule::joint_places, ship_step ? kMarkShip : kMarkWater);
    step.ship_length = longest;
    step.count = ways;
    step.group = in_group;
    for (int r = 1; r <= kSeaSize; ++r) {
      for (int c = 1; c <= kSeaSize; ++c) {
        if (decided.has(c, r)) add({c, r});
        if (explaining() && any_ship.has(c, r)) step.uses.push_back({c, r});
      }
    }
    if (!end()) return;
  }
}

}  // namespace korvelix::detail
