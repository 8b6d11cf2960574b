// The search behind count_layouts. Ships are laid largest first, the ships of one length
// in increasing order of their first square so that each layout is met once. The state of
// the search is two bitboards of the squares still open to a new ship square (one word per
// row, one per column) and the number of ship squares each line still needs. A square
// closes when a ship takes it or touches it, or when its row or column needs no more; a
// branch dies as soon as a line needs more squares than it has open.
#include "solver.h"

#include <algorithm>
#include <bit>
#include <cstdint>

#include "line_bits.h"

namespace korvelix {
namespace {

constexpr int kFleetSize = 10;
// How many ships of each length (index = length) make a fleet.
constexpr std::array<int, 5> kShipsOfLength = {0, 4, 3, 2, 1};
constexpr std::uint16_t kWholeLine = (1u << kSeaSize) - 1;

std::uint16_t run_of(int length, int first) {
  return static_cast<std::uint16_t>(((1u << length) - 1) << first);
}

// Indices are 0-based inside the search: column c is bit c of a row word.
struct Placement {
  int length = 0;
  int column = 0;
  int row = 0;
  bool horizontal = false;
};

struct Lines {
  std::array<std::uint16_t, kSeaSize> open_by_row{};     // bit c: square (c, r) is open
  std::array<std::uint16_t, kSeaSize> open_by_column{};  // bit r: the same square
  std::array<std::int8_t, kSeaSize> row_need{};
  std::array<std::int8_t, kSeaSize> column_need{};

  void close_square(int c, int r) {
    open_by_row[r] &= static_cast<std::uint16_t>(~(1u << c));
    open_by_column[c] &= static_cast<std::uint16_t>(~(1u << r));
  }

  void close_row(int r) {
    open_by_row[r] = 0;
    for (auto& column : open_by_column) column &= static_cast<std::uint16_t>(~(1u << r));
  }

  void close_column(int c) {
    open_by_column[c] = 0;
    for (auto& row : open_by_row) row &= static_cast<std::uint16_t>(~(1u << c));
  }

  // Closes the ship's squares and every square that touches them, inside the sea.
  void close_around(int c0, int r0, int c1, int r1) {
    c0 = std::max(c0, 0);
    r0 = std::max(r0, 0);
    c1 = std::min(c1, kSeaSize - 1);
    r1 = std::min(r1, kSeaSize - 1);
    const auto columns = static_cast<std::uint16_t>(~run_of(c1 - c0 + 1, c0));
    const auto rows = static_cast<std::uint16_t>(~run_of(r1 - r0 + 1, r0));
    for (int r = r0; r <= r1; ++r) open_by_row[r] &= columns;
    for (int c = c0; c <= c1; ++c) open_by_column[c] &= rows;
  }

  // Lays the ship when all its squares are open and its lines need it; false otherwise,
  // with the lines then left half changed (the caller keeps a copy).
  bool place(const Placement& p) {
    const int c = p.column;
    const int r = p.row;
    const int n = p.length;
    if (p.horizontal) {
      if (c + n > kSeaSize || row_need[r] < n) return false;
      const std::uint16_t run = run_of(n, c);
      if ((open_by_row[r] & run) != run) return false;
      row_need[r] = static_cast<std::int8_t>(row_need[r] - n);
      // An open square's column still needs a ship square, so no need goes below 0.
      for (int k = c; k < c + n; ++k) --column_need[k];
      close_around(c - 1, r - 1, c + n, r + 1);
      if (row_need[r] == 0) close_row(r);
      for (int k = c; k < c + n; ++k) {
        if (column_need[k] == 0) close_column(k);
      }
    } else {
      if (r + n > kSeaSize || column_need[c] < n) return false;
      const std::uint16_t run = run_of(n, r);
      if ((open_by_column[c] & run) != run) return false;
      column_need[c] = static_cast<std::int8_t>(column_need[c] - n);
      for (int k = r; k < r + n; ++k) --row_need[k];
      close_around(c - 1, r - 1, c + 1, r + n);
      if (column_need[c] == 0) close_column(c);
      for (int k = r; k < r + n; ++k) {
        if (row_need[k] == 0) close_row(k);
      }
    }
    return true;
  }

  // Every line can still be filled: it has at least as many open squares as it needs.
  bool feasible() const {
    for (int k = 0; k < kSeaSize; ++k) {
      if (row_need[k] > line_bits(open_by_row[k])) return false;
      if (column_need[k] > line_bits(open_by_column[k])) return false;
    }
    return true;
  }

  bool complete() const {
    for (int k = 0; k < kSeaSize; ++k) {
      if (row_need[k] != 0 || column_need[k] != 0) return false;
    }
    return true;
  }
};

class LayoutSearch {
 public:
  LayoutSearch(int limit, const LayoutVisitor& visit) : limit_(limit), visit_(visit) {}

  // Sets up the lines from what is shown and lays the given ships; false when what is
  // shown already contradicts itself.
  bool start(const ShownPuzzle& puzzle);
  int run() {
    search(0, 0);
    return count_;
  }

 private:
  void search(int slot, int first_square);
  bool try_placement(int slot, const Placement& p, int next_first_square);
  void found();

  int limit_;
  const LayoutVisitor& visit_;
  int count_ = 0;
  Lines lines_;
  std::array<Placement, kFleetSize> given_{};
  int given_count_ = 0;
  // The lengths still to lay, longest first, and where each one was laid.
  std::array<int, kFleetSize> lengths_{};
  int slots_ = 0;
  std::array<Placement, kFleetSize> laid_{};
};

bool LayoutSearch::start(const ShownPuzzle& puzzle) {
  int column_total = 0;
  int row_total = 0;
  for (int k = 0; k < kSeaSize; ++k) {
    const int column_clue = puzzle.column_clues[static_cast<std::size_t>(k)];
    const int row_clue = puzzle.row_clues[static_cast<std::size_t>(k)];
    if (column_clue < 0 || column_clue > kSeaSize || row_clue < 0 || row_clue > kSeaSize) {
      return false;
    }
    lines_.column_need[k] = static_cast<std::int8_t>(column_clue);
    lines_.row_need[k] = static_cast<std::int8_t>(row_clue);
    lines_.open_by_row[k] = kWholeLine;
    lines_.open_by_column[k] = kWholeLine;
    column_total += column_clue;
    row_total += row_clue;
  }
  int fleet_squares = 0;
  for (int length = 1; length <= 4; ++length) fleet_squares += length * kShipsOfLength[length];
  if (column_total != fleet_squares || row_total != fleet_squares) return false;

  for (int k = 0; k < kSeaSize; ++k) {
    if (lines_.row_need[k] == 0) lines_.close_row(k);
    if (lines_.column_need[k] == 0) lines_.close_column(k);
  }
  for (int c = 0; c < kSeaSize; ++c) {
    for (int r = 0; r < kSeaSize; ++r) {
      if (puzzle.water(c + 1, r + 1) == kMarkWater) lines_.close_square(c, r);
    }
  }

  std::array<int, 5> left = kShipsOfLength;
  for (const ShipRecord& ship : puzzle.given_ships) {
    const int length = ship_length(ship.kind);
    const Placement p{length, ship.column - 1, ship.row - 1,
                      length > 1 && ship.orientation == kHorizontal};
    // At most the fleet's ships of each length, so given_ never overflows.
    if (!inside_sea(ship.column, ship.row) || --left[static_cast<std::size_t>(length)] < 0 ||
        !lines_.place(p)) {
      return false;
    }
    given_[static_cast<std::size_t>(given_count_++)] = p;
  }
  for (int length = 4; length >= 1; --length) {
    for (int k = 0; k < left[static_cast<std::size_t>(length)]; ++k) {
      lengths_[static_cast<std::size_t>(slots_++)] = length;
    }
  }
  return lines_.feasible();
}

void LayoutSearch::search(int slot, int first_square) {
  if (slot == slots_) {
    if (lines_.complete()) found();
    return;
  }
  const int length = lengths_[static_cast<std::size_t>(slot)];
  const bool next_is_same_length =
      slot + 1 < slots_ && lengths_[static_cast<std::size_t>(slot + 1)] == length;
  // Where the ship can lie from: the first squares of the runs of `length` open squares in
  // the lines that still need that many (the rest would fail at once in place()).
  const auto starts = [length](std::uint16_t open) {
    unsigned from = open;
    for (int k = 1; k < length; ++k) from &= static_cast<unsigned>(open) >> k;
    return from;
  };
  std::array<unsigned, kSeaSize> down_from{};
  for (int c = 0; c < kSeaSize; ++c) {
    if (lines_.column_need[c] >= length) down_from[c] = starts(lines_.open_by_column[c]);
  }
  for (int r = first_square / kSeaSize; r < kSeaSize; ++r) {
    std::uint16_t squares = lines_.open_by_row[r];
    if (r == first_square / kSeaSize) {
      squares &= static_cast<std::uint16_t>(kWholeLine << (first_square % kSeaSize));
    }
    const unsigned across_from =
        length > 1 && lines_.row_need[r] >= length ? starts(lines_.open_by_row[r]) : 0;
    while (squares != 0) {
      const int c = std::countr_zero(squares);
      squares &= static_cast<std::uint16_t>(squares - 1);
      const int next_first = next_is_same_length ? r * kSeaSize + c + 1 : 0;
      if ((across_from >> c & 1u) != 0 && try_placement(slot, {length, c, r, true}, next_first)) {
        return;
      }
      if ((down_from[c] >> r & 1u) != 0 && try_placement(slot, {length, c, r, false}, next_first)) {
        return;
      }
    }
  }
}

// Returns true once the limit is reached, to end the search.
bool LayoutSearch::try_placement(int slot, const Placement& p, int next_first_square) {
  const Lines saved = lines_;
  if (lines_.place(p) && lines_.feasible()) {
    laid_[static_cast<std::size_t>(slot)] = p;
    search(slot + 1, next_first_square);
  }
  lines_ = saved;
  return count_ >= limit_;
}

void LayoutSearch::found() {
  ++count_;
  if (!visit_) return;
  Grid layout;
  auto draw = [&layout](const Placement& p) {
    for (int k = 0; k < p.length; ++k) {
      const int c = p.column + (p.horizontal ? k : 0);
      const int r = p.row + (p.horizontal ? 0 : k);
      layout(c + 1, r + 1) = static_cast<std::uint8_t>(p.length);
    }
  };
  for (int k = 0; k < given_count_; ++k) draw(given_[static_cast<std::size_t>(k)]);
  for (int k = 0; k < slots_; ++k) draw(laid_[static_cast<std::size_t>(k)]);
  visit_(layout);
}

}  // namespace

ShownPuzzle shown_puzzle(const BoardState& state) {
  ShownPuzzle puzzle;
  for (int k = 1; k <= kSeaSize; ++k) {
    puzzle.column_clues[static_cast<std::size_t>(k - 1)] = column_clue(state, k);
    puzzle.row_clues[static_cast<std::size_t>(k - 1)] = row_clue(state, k);
  }
  for (const ShipRecord& ship : ships_in_register_order(state.fleet_register)) {
    if (state.open_grid(ship.column, ship.row) == kLocked) puzzle.given_ships.push_back(ship);
  }
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (state.mark_grid(column, row) == kMarkWater) puzzle.water(column, row) = kMarkWater;
    }
  }
  return puzzle;
}

int count_layouts(const ShownPuzzle& puzzle, int limit, const LayoutVisitor& visit) {
  LayoutSearch search(limit, visit);
  if (limit < 1 || !search.start(puzzle)) return 0;
  return search.run();
}

bool layout_agrees(const ShownPuzzle& puzzle, const Grid& layout) {
  for (int k = 1; k <= kSeaSize; ++k) {
    int in_column = 0;
    int in_row = 0;
    for (int j = 1; j <= kSeaSize; ++j) {
      if (layout(k, j) > kCarrierCode || layout(j, k) > kCarrierCode) return false;
      if (layout(k, j) != kWater) ++in_column;
      if (layout(j, k) != kWater) ++in_row;
    }
    if (in_column != puzzle.column_clues[static_cast<std::size_t>(k - 1)] ||
        in_row != puzzle.row_clues[static_cast<std::size_t>(k - 1)]) {
      return false;
    }
  }

  // Each group of ship squares joined side by side or at a corner must be one straight
  // ship whose squares all hold its length: two ships that touch would form one group.
  std::array<int, 5> ships{};
  Grid seen;
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      const std::uint8_t code = layout(column, row);
      if (code == kWater) continue;
      if (puzzle.water(column, row) == kMarkWater) return false;
      if (seen(column, row) != 0) continue;
      std::vector<std::array<int, 2>> group;
      std::vector<std::array<int, 2>> to_visit = {{column, row}};
      seen(column, row) = 1;
      while (!to_visit.empty()) {
        const auto [c, r] = to_visit.back();
        to_visit.pop_back();
        group.push_back({c, r});
        for (int nc = c - 1; nc <= c + 1; ++nc) {
          for (int nr = r - 1; nr <= r + 1; ++nr) {
            if (!inside_sea(nc, nr) || layout(nc, nr) == kWater || seen(nc, nr) != 0) continue;
            seen(nc, nr) = 1;
            to_visit.push_back({nc, nr});
          }
        }
      }
      bool one_column = true;
      bool one_row = true;
      for (const auto& [c, r] : group) {
        if (layout(c, r) != code) return false;
        one_column = one_column && c == column;
        one_row = one_row && r == row;
      }
      if (static_cast<int>(group.size()) != code || !(one_column || one_row)) return false;
      ++ships[code];
    }
  }
  if (ships != kShipsOfLength) return false;

  for (const ShipRecord& ship : puzzle.given_ships) {
    bool whole = true;
    for_each_ship_square(ship, [&](int c, int r) {
      whole = whole && inside_sea(c, r) && layout(c, r) == ship_length(ship.kind);
    });
    if (!whole) return false;
  }
  return true;
}

}  // namespace korvelix
