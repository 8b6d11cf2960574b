// The rule engine's fleet accounting: the closed runs counted against the fleet, the places
// left for each missing ship (checked a few lines at a time with masks), and the rules they
// give: a run too long, only as many places as ships, the squares every place covers, the
// squares no place covers.
#include <algorithm>
#include <bit>
#include <memory>

#include "step_engine.h"

namespace korvelix::detail {

bool Engine::count_fleet() {
  missing_ = kFleet;
  closed_mask_ = {};
  int& longest_open_run = longest_open_run_;
  longest_open_run = 0;
  Place longest_open{0, 0, true};
  for (int c = 1; c <= kSeaSize; ++c) {
    for (unsigned rows = b_.ship_mask[1][static_cast<std::size_t>(c)]; rows != 0;
         rows &= rows - 1) {
      const int r = std::countr_zero(rows) + 1;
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
        set_broken(Breakage::run_too_long, {}, 0, 0, run_squares(c, r, length, dc == 1));
        return false;
      }
      if (closed) {
        --missing_[static_cast<std::size_t>(length)];
        for (int k = 0; k < length; ++k) {
          const int sc = c + dc * k;
          const int sr = r + dr * k;
          closed_mask_[0][static_cast<std::size_t>(sr)] |= 1u << (sc - 1);
          closed_mask_[1][static_cast<std::size_t>(sc)] |= 1u << (sr - 1);
        }
      } else if (length > longest_open_run) {
        longest_open_run = length;
        longest_open = {c, r, dc == 1};
      }
    }
  }
  longest_missing_ = 0;
  for (int length = 1; length <= kLongest; ++length) {
    if (missing_[static_cast<std::size_t>(length)] < 0) {
      set_broken(Breakage::too_many, {}, 0, length, closed_runs_of(length));
      return false;
    }
    if (missing_[static_cast<std::size_t>(length)] > 0) longest_missing_ = length;
  }
  if (longest_open_run > longest_missing_) {
    set_broken(
        Breakage::run_too_long, {}, 0, 0,
        run_squares(longest_open.column, longest_open.row, longest_open_run, longest_open.across));
    return false;
  }
  return true;
}

std::vector<SquareRef> Engine::run_squares(int c, int r, int length, bool across) {
  std::vector<SquareRef> squares;
  for (int k = 0; k < length; ++k) squares.push_back({c + (across ? k : 0), r + (across ? 0 : k)});
  return squares;
}

std::vector<SquareRef> Engine::closed_runs_of(int length) const {
  const auto closed = [this](int c, int r) { return in_closed_run(c, r); };
  std::vector<SquareRef> squares;
  for (int r = 1; r <= kSeaSize; ++r) {
    for (int c = 1; c <= kSeaSize; ++c) {
      if (!closed(c, r) || closed(c - 1, r) || closed(c, r - 1)) continue;
      const bool across = closed(c + 1, r);
      int run = 1;
      while (across ? closed(c + run, r) : closed(c, r + run)) ++run;
      if (run != length) continue;
      const std::vector<SquareRef> these = run_squares(c, r, run, across);
      squares.insert(squares.end(), these.begin(), these.end());
    }
  }
  return squares;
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
  LineMasks m{};
  for (const bool column : {false, true}) {
    const auto d = static_cast<std::size_t>(column ? 1 : 0);
    m.water[d][0] = kLine;
    m.water[d][kSeaSize + 1] = kLine;
    for (int k = 1; k <= kSeaSize; ++k) {
      const auto i = static_cast<std::size_t>(k);
      m.ship[d][i] = b_.ship_mask[d][i];
      m.open[d][i] = b_.open_mask[d][i];
      m.water[d][i] = kLine & ~(m.ship[d][i] | m.open[d][i]);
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

namespace {

// By length and packed place (PlaceLists::pack), made once for every place:
// - the place's squares (none where it leaves the sea);
// - the lines its fit depends on: bit 16 * d + k for line k of direction d (0: rows, 1:
//   columns) along it or beside it, bit 32 + 16 * d + k for line k of direction d across
//   it, from before its first square to after its last. A place whose lines of the first
//   kind kept their squares and those of the second their state as a line across a place
//   still fits.
struct PlaceTables {
  std::array<std::array<SeaSet, 2 * kSeaSize * kSeaSize>, kLongest + 1> squares{};
  std::array<std::array<std::uint64_t, 2 * kSeaSize * kSeaSize>, kLongest + 1> depends{};
};

const PlaceTables& place_tables() {
  static const auto tables = [] {
    auto made = std::make_unique<PlaceTables>();
    for (int length = 1; length <= kLongest; ++length) {
      const auto l = static_cast<std::size_t>(length);
      for (int code = 0; code < 2 * kSeaSize * kSeaSize; ++code) {
        const Place p = PlaceLists::unpack(static_cast<std::uint8_t>(code));
        const auto i = static_cast<std::size_t>(code);
        const int own = p.across ? p.row : p.column;
        const int first = p.across ? p.column : p.row;
        if (first + length - 1 > kSeaSize) continue;
        for (int k = 0; k < length; ++k) {
          made->squares[l][i].add(p.column + (p.across ? k : 0), p.row + (p.across ? 0 : k));
        }
        // The place's own line and the two beside it; the lines across it, from the one
        // before its first square to the one after its last.
        const int d = p.across ? 0 : 1;
        const std::uint64_t span = (std::uint64_t{1} << (length + 2)) - 1;
        made->depends[l][i] = (std::uint64_t{7} << (own - 1)) << (16 * d) |
                              (span << (first - 1)) << (32 + 16 * (1 - d));
      }
    }
    return made;
  }();
  return *tables;
}

}  // namespace

const std::array<Place, 2 * kSeaSize* kSeaSize> PlaceLists::kUnpacked = [] {
  std::array<Place, 2 * kSeaSize * kSeaSize> places{};
  for (int code = 0; code < 2 * kSeaSize * kSeaSize; ++code) {
    const int square = code / 2;
    places[static_cast<std::size_t>(code)] = {square / kSeaSize + 1, square % kSeaSize + 1,
                                              code % 2 == 0};
  }
  return places;
}();

std::array<unsigned, 5> Engine::across_state(const LineMasks& m, std::size_t d) {
  return {m.full[d], m.spare_below0[d], m.spare_below1[d], m.spare_below2[d], m.spare_below3[d]};
}

bool Engine::take_lists(PlaceLists& lists) const {
  if (!listed_ready_) return false;
  lists.ready = true;
  std::uint16_t at = 0;
  for (int length = 0; length <= kLongest; ++length) {
    const auto l = static_cast<std::size_t>(length);
    lists.start[l] = at;
    lists.listed[l] = length > 0 && missing_[l] > 0;
    if (!lists.listed[l]) continue;
    std::copy_n(listed_[l].begin(), places_[l], lists.packed.begin() + at);
    at = static_cast<std::uint16_t>(at + places_[l]);
  }
  lists.start[kLongest + 1] = at;
  lists.open = masks_.open;
  for (std::size_t d = 0; d < 2; ++d) lists.across_state[d] = across_state(masks_, d);
  return true;
}

// The place is a closed run already: one of the ships found, not a missing one.
bool Engine::whole(int c, int r, int length, bool across) const {
  return ship(c, r) && in_closed_run(c, r) &&
         (length > 1 || (water(c - 1, r) && water(c + 1, r))) &&
         (across ? !ship(c + length, r) : !ship(c, r + length));
}

// Every place of `length` that fits the board, in column then row order, across before
// down, passed to `keep`: for each column the rows where a place with no water on it starts
// either way. Across, the columns it covers are clear in those rows; down, the column is
// clear from the row on.
template <typename Keep>
void Engine::scan_places(const LineMasks& masks, int length, Keep keep) const {
  for (int c = 1; c <= kSeaSize; ++c) {
    unsigned across_rows = 0;
    if (c + length - 1 <= kSeaSize) {
      across_rows = kLine;
      for (int k = 0; k < length; ++k) {
        across_rows &= ~masks.water[1][static_cast<std::size_t>(c + k)];
      }
    }
    unsigned down_rows = 0;
    if (length > 1) {
      down_rows = ~masks.water[1][static_cast<std::size_t>(c)] & kLine;
      for (int k = 1; k < length; ++k) down_rows &= down_rows >> 1;
    }
    for (unsigned rows = across_rows | down_rows; rows != 0; rows &= rows - 1) {
      const int r = std::countr_zero(rows) + 1;
      const unsigned bit = rows & (~rows + 1);
      for (const bool across : {true, false}) {
        if ((bit & (across ? across_rows : down_rows)) == 0) continue;
        if (!fits(masks, c, r, length, across)) continue;
        if (whole(c, r, length, across)) continue;
        keep(c, r, across);
      }
    }
  }
}

void Engine::fleet() {
  if (!count_fleet()) return;

  // A ship square here would join a run longer than any ship still missing. On each side
  // it joins ship squares of one open run along its line, or a single ship square of a run
  // across it: none where two of the longest and the square fit in a ship.
  const int joined = 2 * std::max(longest_open_run_, 1) + 1;
  for (int r = 1; joined > longest_missing_ && r <= kSeaSize; ++r) {
    for (unsigned columns = b_.open_mask[0][static_cast<std::size_t>(r)]; columns != 0;
         columns &= columns - 1) {
      const int c = std::countr_zero(columns) + 1;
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
      if (explaining()) {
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
  // Kept for joint() while no square changes.
  // The squares the places of each length cover, those all of them cover, and those any
  // place covers.
  auto& covered = covered_;
  covered = {};
  SeaSet any;
  auto& places = places_;
  places = {};
  auto& listed = listed_;
  listed_ready_ = false;
  masks_ = line_masks();
  const LineMasks& masks = masks_;
  counted_ = true;
  const PlaceTables& tables = place_tables();
  // Since the prior places were listed, as PlaceTables::depends tells them: the lines with
  // squares decided, and those whose state as a line across a place changed.
  std::uint64_t changed = 0;
  if (prior_ && prior_->ready) {
    for (std::size_t d = 0; d < 2; ++d) {
      for (int k = 1; k <= kSeaSize; ++k) {
        const auto i = static_cast<std::size_t>(k);
        if (masks.open[d][i] != prior_->open[d][i]) changed |= std::uint64_t{1} << (16 * d + k);
      }
      const std::array<unsigned, 5> now = across_state(masks, d);
      for (std::size_t j = 0; j < now.size(); ++j) {
        changed |= std::uint64_t{(now[j] ^ prior_->across_state[d][j]) & kLine}
                   << (32 + 16 * d + 1);
      }
    }
  }
  for (int length = 1; length <= kLongest; ++length) {
    if (missing_[static_cast<std::size_t>(length)] <= 0) continue;
    auto& list = listed[static_cast<std::size_t>(length)];
    int& count = places[static_cast<std::size_t>(length)];
    SeaSet& some = covered[static_cast<std::size_t>(length)];
    SeaSet& every = covered_by_all_[static_cast<std::size_t>(length)];
    every = SeaSet::everything();
    const auto keep = [&](std::uint8_t code) {
      list[static_cast<std::size_t>(count++)] = code;
      const SeaSet& squares = tables.squares[static_cast<std::size_t>(length)][code];
      some |= squares;
      every &= squares;
    };
    if (prior_ && prior_->ready && prior_->listed[static_cast<std::size_t>(length)]) {
      const auto from = prior_->start[static_cast<std::size_t>(length)];
      const auto to = prior_->start[static_cast<std::size_t>(length) + 1];
      for (auto p = from; p < to; ++p) {
        const std::uint8_t code = prior_->packed[p];
        if ((tables.depends[static_cast<std::size_t>(length)][code] & changed) != 0) {
          const Place place = PlaceLists::unpack(code);
          if (!fits(masks, place.column, place.row, length, place.across)) continue;
          if (whole(place.column, place.row, length, place.across)) continue;
        }
        keep(code);
      }
    } else {
      scan_places(masks, length, [&](int c, int r, bool across) {
        keep(PlaceLists::pack({c, r, across}));
      });
    }
    any |= some;
    if (places[static_cast<std::size_t>(length)] < missing_[static_cast<std::size_t>(length)]) {
      set_broken(Breakage::no_place, {}, 0, length);
      return;
    }
  }
  listed_ready_ = true;
  // Applying decisions only adds to the board: the next listing starts from this one.
  if (apply_) {
    take_lists(own_lists_);
    prior_ = &own_lists_;
  }
  // A ship square of no whole ship that no place covers, the first by column.
  SeaSet open_ship_squares;
  for (int r = 1; r <= kSeaSize; ++r) {
    const auto i = static_cast<std::size_t>(r);
    open_ship_squares.add_row(r, b_.ship_mask[0][i] & ~closed_mask_[0][i]);
  }
  if (open_ship_squares.but(any).any()) {
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        if (ship(c, r) && !in_closed_run(c, r) && !any.has(c, r)) {
          set_broken(Breakage::no_place, {}, 0, 0,
                     finding() ? ship_run(c, r) : std::vector<SquareRef>{});
          return;
        }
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
      const Place place = listed_place(length, p);
      for (int k = 0; k < length; ++k) {
        const SquareRef sq = {place.column + (place.across ? k : 0),
                              place.row + (place.across ? 0 : k)};
        if (explaining()) step.uses.push_back(sq);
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
    const Place first = listed_place(length, 0);
    for (int k = 0; k < length; ++k) {
      const int c = first.column + (first.across ? k : 0);
      const int r = first.row + (first.across ? 0 : k);
      if (open(c, r) && covered_by_all_[static_cast<std::size_t>(length)].has(c, r)) add({c, r});
    }
    if (explaining() && !step.squares.empty()) {
      for (int p = 0; p < count; ++p) {
        const Place place = listed_place(length, p);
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
    const unsigned bare = b_.open_mask[0][static_cast<std::size_t>(r)] & ~any.row(r);
    for (unsigned rest = bare; rest != 0; rest &= rest - 1) {
      const int c = std::countr_zero(rest) + 1;
      Step& step = begin(StepRule::no_room, kMarkWater);
      add({c, r});
      if (explaining()) explain_no_room(step, c, r);
      if (!end()) return;
    }
  }
}

}  // namespace korvelix::detail
