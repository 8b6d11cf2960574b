// Writing and reading puzzle codes. The layout of the bits is in puzzle_code.h; a change to
// it would refuse or misread every code players have written down.
#include "puzzle_code.h"

#include <array>
#include <cctype>
#include <cstdint>
#include <vector>

#include "fleet_placement.h"
#include "kept_game.h"
#include "single_solution_game.h"
#include "solver.h"
#include "starting_position.h"

namespace korvelix {
namespace {

constexpr int kBitsPerCharacter = 5;
constexpr int kHeaderBits = 2 + 1 + 2 + 2 + 2;
constexpr int kLineShipBits = 8;
constexpr int kSquareBits = 7;
constexpr int kFleetBits = 6 * kLineShipBits + 4 * kSquareBits;

// The characters before the check of a code with `reveals` revealed squares.
int data_characters(int reveals) {
  const int bits = kHeaderBits + kFleetBits + reveals * kSquareBits;
  return (bits + kBitsPerCharacter - 1) / kBitsPerCharacter;
}

// The check is a sum in GF(32) of each character's value times a power of x, the newest
// character weighted 1 (Horner's rule): a mistake in one character changes the sum by a
// non-zero value times a power of x, never zero; a swap of neighbours a and b by
// x^k (x + 1) (a + b), never zero when a and b differ. The field is GF(2)[x] modulo the
// primitive x^5 + x^2 + 1.
int times_x(int value) {
  value <<= 1;
  if ((value & 0x20) != 0) value ^= 0x25;
  return value;
}

int check_sum(std::string_view characters) {
  int sum = 0;
  for (const char c : characters) {
    sum = times_x(sum) ^ static_cast<int>(kCodeAlphabet.find(c));
  }
  return sum;
}

// The first square's place among the places of a ship of `length`: the vertical ones
// column by column, then the horizontal ones row by row.
int line_ship_place(const ship_position& p, int length) {
  const int span = kSeaSize + 1 - length;
  if (p.orientation == kVertical) return (p.column - 1) * span + (p.row - 1);
  return kSeaSize * span + (p.row - 1) * span + (p.column - 1);
}

// The ship at a place, or nothing when the place is past the last.
std::optional<ship_position> line_ship_at(int place, int length) {
  const int span = kSeaSize + 1 - length;
  if (place < kSeaSize * span) return ship_position{place / span + 1, place % span + 1, kVertical};
  place -= kSeaSize * span;
  if (place >= kSeaSize * span) return std::nullopt;
  return ship_position{place % span + 1, place / span + 1, kHorizontal};
}

int square_number(int column, int row) {
  return (column - 1) * kSeaSize + (row - 1);
}

class BitWriter {
 public:
  void put(int value, int bits) {
    for (int k = bits - 1; k >= 0; --k)
      bits_.push_back(static_cast<std::uint8_t>((value >> k) & 1));
  }
  std::string characters() const {
    std::string text;
    for (std::size_t i = 0; i < bits_.size(); i += kBitsPerCharacter) {
      int value = 0;
      for (std::size_t k = i; k < i + kBitsPerCharacter; ++k) {
        value = value * 2 + (k < bits_.size() ? bits_[k] : 0);
      }
      text += kCodeAlphabet[static_cast<std::size_t>(value)];
    }
    return text;
  }

 private:
  std::vector<std::uint8_t> bits_;
};

class BitReader {
 public:
  explicit BitReader(std::string_view characters) {
    for (const char c : characters) {
      const int value = static_cast<int>(kCodeAlphabet.find(c));
      for (int k = kBitsPerCharacter - 1; k >= 0; --k) {
        bits_.push_back(static_cast<std::uint8_t>((value >> k) & 1));
      }
    }
  }
  int take(int bits) {
    int value = 0;
    for (int k = 0; k < bits; ++k) value = value * 2 + bits_[next_++];
    return value;
  }
  // Whether every bit not taken yet is zero.
  bool rest_is_zero() const {
    for (std::size_t k = next_; k < bits_.size(); ++k) {
      if (bits_[k] != 0) return false;
    }
    return true;
  }

 private:
  std::vector<std::uint8_t> bits_;
  std::size_t next_ = 0;
};

constexpr std::size_t kind_index(ShipKind kind) {
  return static_cast<std::size_t>(kind);
}

// The given ships of a puzzle, by their slots (index in the register's array of their kind).
struct GivenSlots {
  int destroyer = 0;
  int frigate = 0;
  int submarine = 0;
};

std::vector<ShipRecord> given_ships(const FleetRegister& fleet, int level, const GivenSlots& s) {
  const std::array<int, 4> given = ships_given_at_level(level);
  const auto ships = ships_in_register_order(fleet);
  std::vector<ShipRecord> records;
  if (given[kind_index(ShipKind::carrier)] != 0) records.push_back(ships[0]);
  if (given[kind_index(ShipKind::destroyer)] != 0) {
    records.push_back(ships[1 + static_cast<std::size_t>(s.destroyer)]);
  }
  records.push_back(ships[3 + static_cast<std::size_t>(s.frigate)]);
  records.push_back(ships[6 + static_cast<std::size_t>(s.submarine)]);
  return records;
}

}  // namespace

Puzzle puzzle_of(const BoardState& state, int level) {
  return {level, state.fleet_register, state.mark_grid};
}

BoardState board_of(const Puzzle& puzzle) {
  KeptGame game;
  game.level = puzzle.level;
  game.fleet = puzzle.fleet;
  game.start_marks = puzzle.start_marks;
  game.marks = puzzle.start_marks;
  return board_of(game);
}

std::string trace_of(const Puzzle& puzzle) {
  return carrier_trace(carrier_draw_of(puzzle.fleet.carrier));
}

std::string code_characters(std::string_view typed) {
  std::string characters;
  for (const char c : typed) {
    if (c == ' ' || c == '-' || c == '\t') continue;
    characters += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  }
  return characters;
}

std::string grouped_code(std::string_view characters) {
  std::string text;
  for (std::size_t i = 0; i < characters.size(); ++i) {
    if (i > 0 && i % kCodeGroup == 0) text += '-';
    text += characters[i];
  }
  return text;
}

char code_check_character(std::string_view characters) {
  return kCodeAlphabet[static_cast<std::size_t>(times_x(check_sum(characters)))];
}

std::optional<std::string> puzzle_code(const Puzzle& puzzle) {
  if (puzzle.level < 1 || puzzle.level > 3 || fleet_fault(puzzle.fleet)) return std::nullopt;
  const FleetRegister& fleet = puzzle.fleet;
  const Grid& marks = puzzle.start_marks;
  // The slot of the first ship of a kind shown as a ship; the marks are compared whole below.
  GivenSlots slots;
  for (int k = 1; k >= 0; --k) {
    if (marks(fleet.destroyers[k].column, fleet.destroyers[k].row) == kMarkShip)
      slots.destroyer = k;
  }
  for (int k = 2; k >= 0; --k) {
    if (marks(fleet.frigates[k].column, fleet.frigates[k].row) == kMarkShip) slots.frigate = k;
  }
  for (int k = 3; k >= 0; --k) {
    if (marks(fleet.submarines[k].column, fleet.submarines[k].row) == kMarkShip) {
      slots.submarine = k;
    }
  }
  if (ships_given_at_level(puzzle.level)[kind_index(ShipKind::destroyer)] == 0) slots.destroyer = 0;

  const BoardState board = board_of(puzzle);
  const Grid usual = starting_marks(board.solution_grid, given_ships(fleet, puzzle.level, slots));
  std::vector<int> revealed;
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (marks(column, row) == usual(column, row)) continue;
      const bool reveal = usual(column, row) == kMarkBlank && marks(column, row) == kMarkWater &&
                          board.solution_grid(column, row) == kWater;
      if (!reveal) return std::nullopt;
      revealed.push_back(square_number(column, row));
    }
  }
  if (static_cast<int>(revealed.size()) > kCodeRevealsLimit) return std::nullopt;

  BitWriter bits;
  bits.put(puzzle.level - 1, 2);
  bits.put(slots.destroyer, 1);
  bits.put(slots.frigate, 2);
  bits.put(slots.submarine, 2);
  bits.put(static_cast<int>(revealed.size()), 2);
  bits.put(line_ship_place(fleet.carrier, 4), kLineShipBits);
  for (const ship_position& p : fleet.destroyers) bits.put(line_ship_place(p, 3), kLineShipBits);
  for (const ship_position& p : fleet.frigates) bits.put(line_ship_place(p, 2), kLineShipBits);
  for (const submarine_position& p : fleet.submarines) {
    bits.put(square_number(p.column, p.row), kSquareBits);
  }
  // Column by column, so in increasing order.
  for (const int square : revealed) bits.put(square, kSquareBits);
  std::string characters = bits.characters();
  characters += code_check_character(characters);
  return grouped_code(characters);
}

CodeReading read_puzzle_code(std::string_view typed) {
  const std::string characters = code_characters(typed);
  for (const char c : characters) {
    if (kCodeAlphabet.find(c) == std::string_view::npos)
      return {std::nullopt, CodeRefusal::character};
  }
  bool known_length = false;
  for (int reveals = 0; reveals <= kCodeRevealsLimit; ++reveals) {
    known_length =
        known_length || static_cast<int>(characters.size()) == data_characters(reveals) + 1;
  }
  if (!known_length) return {std::nullopt, CodeRefusal::length};
  if (check_sum(characters) != 0) return {std::nullopt, CodeRefusal::check};

  const CodeReading not_a_puzzle{std::nullopt, CodeRefusal::not_a_puzzle};
  const CodeReading impossible_fleet{std::nullopt, CodeRefusal::impossible_fleet};
  BitReader bits(std::string_view(characters).substr(0, characters.size() - 1));
  Puzzle puzzle;
  puzzle.level = bits.take(2) + 1;
  GivenSlots slots;
  slots.destroyer = bits.take(1);
  slots.frigate = bits.take(2);
  slots.submarine = bits.take(2);
  const int reveals = bits.take(2);
  if (puzzle.level > 3 || slots.frigate > 2) return not_a_puzzle;
  if (puzzle.level == 3 && slots.destroyer != 0) return not_a_puzzle;
  if (static_cast<int>(characters.size()) != data_characters(reveals) + 1) return not_a_puzzle;

  FleetRegister& fleet = puzzle.fleet;
  const auto line_ship = [&](int length, ship_position& p) {
    const std::optional<ship_position> at = line_ship_at(bits.take(kLineShipBits), length);
    if (at) p = *at;
    return at.has_value();
  };
  bool inside = line_ship(4, fleet.carrier);
  for (ship_position& p : fleet.destroyers) inside = line_ship(3, p) && inside;
  for (ship_position& p : fleet.frigates) inside = line_ship(2, p) && inside;
  for (submarine_position& p : fleet.submarines) {
    const int square = bits.take(kSquareBits);
    p = {square / kSeaSize + 1, square % kSeaSize + 1};
    inside = inside && square < kSeaSize * kSeaSize;
  }
  if (!inside || fleet_fault(fleet)) return impossible_fleet;

  std::vector<int> revealed;
  for (int k = 0; k < reveals; ++k) {
    const int square = bits.take(kSquareBits);
    if (square >= kSeaSize * kSeaSize || (!revealed.empty() && square <= revealed.back())) {
      return not_a_puzzle;
    }
    revealed.push_back(square);
  }
  if (!bits.rest_is_zero()) return not_a_puzzle;

  puzzle.start_marks.fill(kMarkBlank);
  BoardState board = board_of(puzzle);
  puzzle.start_marks = starting_marks(board.solution_grid, given_ships(fleet, puzzle.level, slots));
  for (const int square : revealed) {
    const int column = square / kSeaSize + 1;
    const int row = square % kSeaSize + 1;
    if (board.solution_grid(column, row) != kWater ||
        puzzle.start_marks(column, row) != kMarkBlank) {
      return not_a_puzzle;
    }
    puzzle.start_marks(column, row) = kMarkWater;
  }

  const ShownPuzzle shown = shown_puzzle(board_of(puzzle));
  if (count_layouts(shown, 2) != 1) return {std::nullopt, CodeRefusal::several_answers};
  if (!reasoning_finishes(shown)) return {std::nullopt, CodeRefusal::not_reasoned};
  return {puzzle, CodeRefusal::none};
}

}  // namespace korvelix
