// The player's deductions, applied in rounds over the whole sea until a round changes
// nothing. Each rule only ever decides undecided squares, and each is sound: whatever
// fleet fits what is shown agrees with every square decided.
#include "deduction_solver.h"

#include <array>
#include <vector>

namespace korvelix {
namespace {

// How many ships of each length (index = length) make a fleet.
constexpr std::array<int, 5> kFleet = {0, 4, 3, 2, 1};
constexpr int kLongest = 4;

class Deducer {
 public:
  explicit Deducer(const ShownPuzzle& puzzle) : puzzle_(puzzle) {}

  Deduction run();

 private:
  std::uint8_t at(int c, int r) const { return inside_sea(c, r) ? squares_(c, r) : kMarkWater; }
  bool ship(int c, int r) const { return at(c, r) == kMarkShip; }
  bool water(int c, int r) const { return at(c, r) == kMarkWater; }
  bool undecided(int c, int r) const { return at(c, r) == kMarkBlank; }
  void decide(int c, int r, std::uint8_t mark) {
    if (undecided(c, r)) {
      squares_(c, r) = mark;
      changed_ = true;
    }
  }

  // The squares of line k: a column when `column`, else a row; i = 1..10 along it.
  std::uint8_t line_at(bool column, int k, int i) const { return column ? at(k, i) : at(i, k); }
  int clue(bool column, int k) const {
    return (column ? puzzle_.column_clues : puzzle_.row_clues)[static_cast<std::size_t>(k - 1)];
  }
  int ships_in_line(bool column, int k) const;

  struct Run {
    int column, row, length;
    bool across, closed;
  };
  std::vector<Run> ship_runs() const;
  void count_missing();

  void lines();
  void diagonals();
  void runs();
  void room();
  void last_of_a_length();
  bool fits(int c, int r, int length, bool across) const;

  const ShownPuzzle& puzzle_;
  Grid squares_;
  bool changed_ = false;
  // Ships of each length still missing once the whole ships found so far are counted.
  std::array<int, 5> missing_ = kFleet;
};

int Deducer::ships_in_line(bool column, int k) const {
  int count = 0;
  for (int i = 1; i <= kSeaSize; ++i) count += line_at(column, k, i) == kMarkShip;
  return count;
}

// A line whose number is reached is water elsewhere; a line whose undecided squares are
// just what it lacks is ships there.
void Deducer::lines() {
  for (const bool column : {true, false}) {
    for (int k = 1; k <= kSeaSize; ++k) {
      int ships = 0;
      int open = 0;
      for (int i = 1; i <= kSeaSize; ++i) {
        ships += line_at(column, k, i) == kMarkShip;
        open += line_at(column, k, i) == kMarkBlank;
      }
      if (open == 0) continue;
      std::uint8_t mark = kMarkBlank;
      if (ships == clue(column, k)) mark = kMarkWater;
      if (ships + open == clue(column, k)) mark = kMarkShip;
      if (mark == kMarkBlank) continue;
      for (int i = 1; i <= kSeaSize; ++i) {
        if (column) {
          decide(k, i, mark);
        } else {
          decide(i, k, mark);
        }
      }
    }
  }
}

void Deducer::diagonals() {
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (!ship(c, r)) continue;
      for (const int dc : {-1, 1}) {
        for (const int dr : {-1, 1}) decide(c + dc, r + dr, kMarkWater);
      }
    }
  }
}

// The runs of ship squares: each maximal line of ship squares across or down, or a ship
// square alone; closed when water or the edge ends it on every side it could grow.
std::vector<Deducer::Run> Deducer::ship_runs() const {
  std::vector<Run> found;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (!ship(c, r)) continue;
      const bool joined_across = ship(c - 1, r) || ship(c + 1, r);
      const bool joined_down = ship(c, r - 1) || ship(c, r + 1);
      if (!joined_across && !joined_down) {
        const bool closed =
            water(c - 1, r) && water(c + 1, r) && water(c, r - 1) && water(c, r + 1);
        found.push_back({c, r, 1, false, closed});
      } else if (joined_across && !ship(c - 1, r)) {
        int length = 1;
        while (ship(c + length, r)) ++length;
        found.push_back({c, r, length, true, water(c - 1, r) && water(c + length, r)});
      } else if (joined_down && !joined_across && !ship(c, r - 1)) {
        int length = 1;
        while (ship(c, r + length)) ++length;
        found.push_back({c, r, length, false, water(c, r - 1) && water(c, r + length)});
      }
    }
  }
  return found;
}

// A closed run is a whole ship of its length; the ships of the fleet not yet found whole.
void Deducer::count_missing() {
  missing_ = kFleet;
  for (const Run& run : ship_runs()) {
    if (run.closed && run.length <= kLongest) --missing_[static_cast<std::size_t>(run.length)];
  }
}

// Closes the runs that no missing ship is longer than.
void Deducer::runs() {
  count_missing();
  int longest_missing = 0;
  for (int length = 1; length <= kLongest; ++length) {
    if (missing_[static_cast<std::size_t>(length)] > 0) longest_missing = length;
  }
  for (const Run& run : ship_runs()) {
    // The run is part of a ship still missing, at least as long as the run; when none is
    // longer, the run is that whole ship.
    if (run.closed || run.length < longest_missing) continue;
    if (run.length == 1) {
      decide(run.column - 1, run.row, kMarkWater);
      decide(run.column + 1, run.row, kMarkWater);
      decide(run.column, run.row - 1, kMarkWater);
      decide(run.column, run.row + 1, kMarkWater);
    } else if (run.across) {
      decide(run.column - 1, run.row, kMarkWater);
      decide(run.column + run.length, run.row, kMarkWater);
    } else {
      decide(run.column, run.row - 1, kMarkWater);
      decide(run.column, run.row + run.length, kMarkWater);
    }
  }
}

// Whether a missing ship of `length` can lie with its first square at (c, r), across or
// down: inside the sea, on no water, touching no ship square outside itself, not longer
// than it looks (no ship square just beyond either end), and within every line's number.
bool Deducer::fits(int c, int r, int length, bool across) const {
  const int dc = across ? 1 : 0;
  const int dr = across ? 0 : 1;
  if (!inside_sea(c + dc * (length - 1), r + dr * (length - 1))) return false;
  if (ship(c - dc, r - dr) || ship(c + dc * length, r + dr * length)) return false;
  int added = 0;
  for (int k = 0; k < length; ++k) {
    const int sc = c + dc * k;
    const int sr = r + dr * k;
    if (water(sc, sr)) return false;
    // The squares beside the ship, across its line.
    if (ship(sc + dr, sr + dc) || ship(sc - dr, sr - dc)) return false;
    if (undecided(sc, sr)) {
      ++added;
      // Each new ship square adds one to the line that crosses the ship there: its column
      // when the ship lies across, its row when it runs down.
      const int crossing = across ? sc : sr;
      if (ships_in_line(across, crossing) + 1 > clue(across, crossing)) return false;
    }
  }
  // The ship's own line: its row when it lies across, its column when it runs down.
  const int own = across ? r : c;
  return ships_in_line(!across, own) + added <= clue(!across, own);
}

// A square where no missing ship fits is water.
void Deducer::room() {
  // A count that is out of date only counts too many ships missing, which decides less.
  count_missing();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (!undecided(c, r)) continue;
      bool possible = false;
      for (int length = 1; length <= kLongest && !possible; ++length) {
        if (missing_[static_cast<std::size_t>(length)] <= 0) continue;
        for (int k = 0; k < length && !possible; ++k) {
          possible = fits(c - k, r, length, true) || (length > 1 && fits(c, r - k, length, false));
        }
      }
      if (!possible) decide(c, r, kMarkWater);
    }
  }
}

// When one ship of a length is still missing, the squares that all its possible places
// share are ship squares. A place that is already a whole ship run is one of the ships
// found, not the one missing.
void Deducer::last_of_a_length() {
  // The rules before may have closed runs since the last count: count the whole ships
  // afresh, or a ship just found would still look missing.
  count_missing();
  for (int length = 1; length <= kLongest; ++length) {
    if (missing_[static_cast<std::size_t>(length)] != 1) continue;
    std::array<std::array<int, kSeaSize + 1>, kSeaSize + 1> covered{};
    int places = 0;
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        for (const bool across : {true, false}) {
          if (length == 1 && !across) continue;
          if (!fits(c, r, length, across)) continue;
          const int dc = across ? 1 : 0;
          const int dr = across ? 0 : 1;
          bool whole = water(c - dc, r - dr) && water(c + dc * length, r + dr * length);
          // A lone square is whole only with water on all four sides.
          if (length == 1) whole = whole && water(c, r - 1) && water(c, r + 1);
          for (int k = 0; k < length; ++k) whole = whole && ship(c + dc * k, r + dr * k);
          if (whole) continue;
          ++places;
          for (int k = 0; k < length; ++k) ++covered[c + dc * k][r + dr * k];
        }
      }
    }
    if (places == 0) continue;
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        if (covered[c][r] == places) decide(c, r, kMarkShip);
      }
    }
  }
}

Deduction Deducer::run() {
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (puzzle_.water(c, r) == kMarkWater) squares_(c, r) = kMarkWater;
    }
  }
  // A given ship is whole: its squares are ships and every square around it water.
  for (const ShipRecord& ship : puzzle_.given_ships) {
    for_each_ship_square(ship, [&](int c, int r) {
      if (inside_sea(c, r)) squares_(c, r) = kMarkShip;
    });
  }
  for (const ShipRecord& ship : puzzle_.given_ships) {
    for_each_ship_square(ship, [&](int c, int r) {
      for (int dc = -1; dc <= 1; ++dc) {
        for (int dr = -1; dr <= 1; ++dr) decide(c + dc, r + dr, kMarkWater);
      }
    });
  }
  do {
    changed_ = false;
    lines();
    diagonals();
    runs();
    room();
    last_of_a_length();
  } while (changed_);

  Deduction result;
  result.squares = squares_;
  result.finished = true;
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) result.finished = result.finished && !undecided(c, r);
  }
  return result;
}

}  // namespace

Deduction deduce(const ShownPuzzle& puzzle) {
  return Deducer(puzzle).run();
}

}  // namespace korvelix
