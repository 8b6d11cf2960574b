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

// The squares of a place (by column) and around it, inside the sea.
struct PlaceShape {
  LineSet body;
  BothWays ring;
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
        for (int x = std::max(p.column - 1, 1); x <= std::min(last_c + 1, kSeaSize); ++x) {
          for (int y = std::max(p.row - 1, 1); y <= std::min(last_r + 1, kSeaSize); ++y) {
            const bool on = x >= p.column && x <= last_c && y >= p.row && y <= last_r;
            if (on) {
              shape.body.add(x, y);
            } else {
              shape.ring.add(x, y);
            }
          }
        }
      }
    }
    return all;
  }();
  return (*shapes)[static_cast<std::size_t>(length)][code];
}

// Per 16-bit lane of a LineSet word (one line each): how many squares it holds, in the
// lane's low byte; and the lanes that hold any, as their top bit.
std::uint64_t lane_counts(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return (x + (x >> 8)) & 0x00FF00FF00FF00FFu;
}
constexpr std::uint64_t kLaneTops = 0x8000800080008000u;
std::uint64_t lanes_with_any(std::uint64_t x) {
  // A lane holds at most ten squares, so adding 0x7FFF carries into its top bit alone.
  return (x + 0x7FFF7FFF7FFF7FFFu) & kLaneTops;
}

// Six bits a line, line k at bit 6 * (k - 1), for the ship squares the group adds to the
// lines of one direction: a line's field starts at 32 plus the ship squares it still lacks
// and loses one for each square the group covers there, so its top bit (32) falls exactly
// when the line would have more than its number. No field goes below zero: a line lacks at
// least -10 squares and the group covers at most 10.
constexpr int kFieldBits = 6;
constexpr std::uint64_t kFieldTop = 32;
std::uint64_t field(int k, std::uint64_t value) {
  return value << (kFieldBits * (k - 1));
}

// One place of a ship of the group: its shape, the open squares of its ring (the water a
// ship there brings), and per line of each direction the open squares its body covers (as
// fields), and the top bit of the lines where it covers any.
struct GroupPlace {
  const PlaceShape* shape;
  BothWays ring;
  std::uint64_t gain_columns, gain_rows;
  std::uint64_t gaining_columns, gaining_rows;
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
    gp.ring = {gp.shape->ring.by_column & open_sq.by_column,
               gp.shape->ring.by_row & open_sq.by_row};
    gp.gain_columns = gp.gain_rows = gp.gaining_columns = gp.gaining_rows = 0;
    for (int k = 0; k < length; ++k) {
      const int c = place.column + (place.across ? k : 0);
      const int r = place.row + (place.across ? 0 : k);
      if (!open(c, r)) continue;
      gp.gain_columns += field(c, 1);
      gp.gain_rows += field(r, 1);
      gp.gaining_columns |= field(c, kFieldTop);
      gp.gaining_rows |= field(r, kFieldTop);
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
      if (!ship(c, r) || in_closed_run(c, r)) continue;
      bool other = false;
      for (int length = 1; length <= kLongest && !other; ++length) {
        if (missing_[static_cast<std::size_t>(length)] <= 0 ||
            in_group[static_cast<std::size_t>(length)] > 0) {
          continue;
        }
        if (listed) {
          other = covered_[static_cast<std::size_t>(length)].has(c, r);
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
  // The ship squares each line still lacks, as fields, and per LineSet word its lanes'
  // spare open squares above 0x8000: a lane falls below 0x8000 exactly when the water
  // around the group takes more open squares from its line than it can spare.
  std::uint64_t lacking_columns = 0;
  std::uint64_t lacking_rows = 0;
  std::array<std::uint64_t, 3> spare_columns{};
  std::array<std::uint64_t, 3> spare_rows{};
  for (std::size_t w = 0; w < 3; ++w) {
    spare_columns[w] = spare_rows[w] = 0x8000800080008000u;
  }
  for (int k = 1; k <= kSeaSize; ++k) {
    lacking_columns +=
        field(k, kFieldTop + static_cast<std::uint64_t>(clue(true, k) - ships(true, k)));
    lacking_rows +=
        field(k, kFieldTop + static_cast<std::uint64_t>(clue(false, k) - ships(false, k)));
    const std::size_t w = LineSet::word_of(k);
    spare_columns[w] += static_cast<std::uint64_t>(spare(true, k)) << LineSet::shift(k);
    spare_rows[w] += static_cast<std::uint64_t>(spare(false, k)) << LineSet::shift(k);
  }
  // Whether water on the open squares of `around`, beside those already there (`beside`,
  // open squares too), takes more open squares from a line than it can spare, for the
  // lines it adds squares to.
  const auto too_few = [](const LineSet& around, const LineSet& beside,
                          const std::array<std::uint64_t, 3>& spare_of) {
    std::uint64_t short_lanes = 0;
    for (std::size_t w = 0; w < 3; ++w) {
      const std::uint64_t added = around.word[w] & ~beside.word[w];
      if (added == 0) continue;
      const std::uint64_t left = spare_of[w] - lane_counts(around.word[w] | beside.word[w]);
      short_lanes |= ~left & lanes_with_any(added);
    }
    return short_lanes != 0;
  };
  // `body` (by column) and `beside`: the squares of the ships placed so far, and the open
  // squares around them; `lacking`, what the lines still lack with them.
  const auto search = [&](auto& self, int slot, int from, const LineSet& body,
                          const BothWays& beside, std::uint64_t lacking_c,
                          std::uint64_t lacking_r) -> bool {
    if (slot == group_ships) {
      if (must.but(body).any()) return true;
      ++ways;
      all_ship = all_ship & body;
      all_beside = all_beside & beside.by_column;
      any_ship = any_ship | body;
      // Nothing left that every way shares: no need to look further.
      return (all_ship & open_sq.by_column).any() || (all_beside & open_sq.by_column).any();
    }
    const int length = slot_length[static_cast<std::size_t>(slot)];
    const int end = first_of[static_cast<std::size_t>(length - 1)];
    const bool same = slot > 0 && slot_length[static_cast<std::size_t>(slot - 1)] == length;
    const LineSet taken = body | beside.by_column;
    for (int p = same ? from : first_of[static_cast<std::size_t>(length)]; p < end; ++p) {
      if (++tries > kJointTries) {
        cut = true;
        return false;
      }
      const GroupPlace& gp = places[static_cast<std::size_t>(p)];
      const PlaceShape& shape = *gp.shape;
      if ((shape.body & taken).any()) continue;
      // Each line the ship covers open squares of gains them and must stay within its
      // number; each line its ring adds squares to loses them to water and must keep
      // enough open squares for its number.
      const std::uint64_t now_lacking_c = lacking_c - gp.gain_columns;
      const std::uint64_t now_lacking_r = lacking_r - gp.gain_rows;
      if (((~now_lacking_c & gp.gaining_columns) | (~now_lacking_r & gp.gaining_rows)) != 0) {
        continue;
      }
      if (too_few(gp.ring.by_column, beside.by_column, spare_columns) ||
          too_few(gp.ring.by_row, beside.by_row, spare_rows)) {
        continue;
      }
      if (!self(self, slot + 1, p + 1, body | shape.body, beside | gp.ring, now_lacking_c,
                now_lacking_r)) {
        return false;
      }
    }
    return true;
  };
  search(search, 0, 0, LineSet{}, BothWays{}, lacking_columns, lacking_rows);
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
