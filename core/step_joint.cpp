// The rule engine's joint placing: the missing ships of the longest lengths placed together,
// as a player does before supposing anything. Each ship alone may have several places left,
// yet together (apart from each other, within every line's number, leaving every line
// enough open squares, and covering the ship squares no shorter missing ship can reach)
// they often fit in one way or in ways that share squares: the squares every way makes
// ships are ships, the squares every way puts beside a ship are water.
#include <array>
#include <bitset>

#include "step_engine.h"

namespace korvelix::detail {

namespace {

// One place of a ship of the group: its squares and the squares around it.
struct GroupPlace {
  Place place;
  int length;
  Squares body, ring;
  // The open squares of its body, and of its ring (which turn to water), as (column, row).
  std::array<SquareRef, kLongest> open_body;
  int open_body_count;
  std::array<SquareRef, 2 * kLongest + 6> open_ring;
  int open_ring_count;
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

  Squares open_sq;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (open(c, r)) open_sq.set(bit_of(c, r));
    }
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
  const auto add_place = [&](int length, int c, int r, bool across) {
    GroupPlace& gp = places.emplace_back();
    gp.place = {c, r, across};
    gp.length = length;
    const PlaceShape& shape = shape_of(length, gp.place);
    gp.body = shape.body;
    gp.ring = shape.ring;
    gp.open_body_count = 0;
    for (int k = 0; k < shape.body_count; ++k) {
      const SquareRef sq = shape.body_squares[static_cast<std::size_t>(k)];
      if (open(sq.column, sq.row)) {
        gp.open_body[static_cast<std::size_t>(gp.open_body_count++)] = sq;
      }
    }
    gp.open_ring_count = 0;
    for (int k = 0; k < shape.ring_count; ++k) {
      const SquareRef sq = shape.ring_squares[static_cast<std::size_t>(k)];
      if (open(sq.column, sq.row)) {
        gp.open_ring[static_cast<std::size_t>(gp.open_ring_count++)] = sq;
      }
    }
  };
  // In column then row order, across before down, as fleet() lists them.
  for (int length = kLongest; length >= 1; --length) {
    first_of[static_cast<std::size_t>(length)] = static_cast<int>(places.size());
    if (in_group[static_cast<std::size_t>(length)] == 0) continue;
    if (listed) {
      for (int p = 0; p < places_[static_cast<std::size_t>(length)]; ++p) {
        const Place place = listed_place(length, p);
        add_place(length, place.column, place.row, place.across);
      }
      continue;
    }
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        for (const bool across : {true, false}) {
          if (length == 1 && !across) continue;
          if (!fits(masks, c, r, length, across) || whole(c, r, length, across)) continue;
          add_place(length, c, r, across);
        }
      }
    }
  }
  first_of[0] = static_cast<int>(places.size());
  // The ship squares of no whole ship that no missing ship outside the group fits over: a
  // ship of the group covers them.
  Squares must;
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
      if (!other) must.set(bit_of(c, r));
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
  // What the ways found so far share, and what they cover between them.
  Squares all_ship, all_beside, any_ship;
  all_ship.set();
  all_beside.set();
  int ways = 0;
  int tries = 0;
  bool cut = false;
  // Per line, the ship squares the group adds and the open squares its rings turn to water.
  std::array<int, kSeaSize + 1> added_row{}, added_column{}, lost_row{}, lost_column{};
  const auto search = [&](auto& self, int slot, int from, const Squares& body,
                          const Squares& beside) -> bool {
    if (slot == group_ships) {
      if ((must & ~body).any()) return true;
      ++ways;
      all_ship &= body;
      all_beside &= beside;
      any_ship |= body;
      // Nothing left that every way shares: no need to look further.
      return (all_ship & open_sq).any() || (all_beside & open_sq).any();
    }
    const int length = slot_length[static_cast<std::size_t>(slot)];
    const int end = first_of[static_cast<std::size_t>(length - 1)];
    const bool same = slot > 0 && slot_length[static_cast<std::size_t>(slot - 1)] == length;
    for (int p = same ? from : first_of[static_cast<std::size_t>(length)]; p < end; ++p) {
      if (++tries > kJointTries) {
        cut = true;
        return false;
      }
      const GroupPlace& gp = places[static_cast<std::size_t>(p)];
      if ((gp.body & (body | beside)).any()) continue;
      // Each line the ship lies in or crosses gains its open squares; each line its ring
      // crosses loses the open squares no other ship of the group has taken yet, and must
      // keep enough for its number.
      bool fails = false;
      int k = 0;
      for (; k < gp.open_body_count; ++k) {
        const SquareRef sq = gp.open_body[static_cast<std::size_t>(k)];
        fails |= ships(true, sq.column) + ++added_column[static_cast<std::size_t>(sq.column)] >
                 clue(true, sq.column);
        fails |= ships(false, sq.row) + ++added_row[static_cast<std::size_t>(sq.row)] >
                 clue(false, sq.row);
      }
      std::array<bool, 2 * kLongest + 6> counted{};
      for (int j = 0; j < gp.open_ring_count; ++j) {
        const SquareRef sq = gp.open_ring[static_cast<std::size_t>(j)];
        if (beside[bit_of(sq.column, sq.row)]) continue;
        counted[static_cast<std::size_t>(j)] = true;
        fails |= ++lost_column[static_cast<std::size_t>(sq.column)] > spare(true, sq.column);
        fails |= ++lost_row[static_cast<std::size_t>(sq.row)] > spare(false, sq.row);
      }
      const bool go_on = fails || self(self, slot + 1, p + 1, body | gp.body, beside | gp.ring);
      for (k = 0; k < gp.open_body_count; ++k) {
        const SquareRef sq = gp.open_body[static_cast<std::size_t>(k)];
        --added_column[static_cast<std::size_t>(sq.column)];
        --added_row[static_cast<std::size_t>(sq.row)];
      }
      for (int j = 0; j < gp.open_ring_count; ++j) {
        if (!counted[static_cast<std::size_t>(j)]) continue;
        const SquareRef sq = gp.open_ring[static_cast<std::size_t>(j)];
        --lost_column[static_cast<std::size_t>(sq.column)];
        --lost_row[static_cast<std::size_t>(sq.row)];
      }
      if (!go_on) return false;
    }
    return true;
  };
  search(search, 0, 0, Squares{}, Squares{});
  if (cut) return;
  if (ways == 0) {
    set_broken(Breakage::no_place, {}, 0, longest);
    return;
  }
  const Squares ships_sq = all_ship & open_sq;
  const Squares water_sq = all_beside & open_sq;
  for (const bool ship_step : {true, false}) {
    const Squares& decided = ship_step ? ships_sq : water_sq;
    if (decided.none()) continue;
    Step& step = begin(StepRule::joint_places, ship_step ? kMarkShip : kMarkWater);
    step.ship_length = longest;
    step.count = ways;
    step.group = in_group;
    for (int r = 1; r <= kSeaSize; ++r) {
      for (int c = 1; c <= kSeaSize; ++c) {
        if (decided[bit_of(c, r)]) add({c, r});
        if (explaining() && any_ship[bit_of(c, r)]) step.uses.push_back({c, r});
      }
    }
    if (!end()) return;
  }
}

}  // namespace korvelix::detail
