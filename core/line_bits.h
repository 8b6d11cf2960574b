// How many squares a line's mask holds (bit i - 1 for square i of the ten), from a table:
// the processor's own count is not assumed, and the library's call in its place costs more
// than the searches that ask it.
#pragma once

#include <array>
#include <cstdint>

#include "board_state.h"

namespace korvelix {

inline constexpr unsigned kLineMask = (1u << kSeaSize) - 1;

inline constexpr std::array<std::uint8_t, 1u << kSeaSize> kLineCounts = [] {
  std::array<std::uint8_t, 1u << kSeaSize> counts{};
  for (unsigned m = 1; m < counts.size(); ++m) {
    counts[m] = static_cast<std::uint8_t>(counts[m >> 1] + (m & 1u));
  }
  return counts;
}();

inline int line_bits(unsigned mask) {
  return kLineCounts[mask & kLineMask];
}

}  // namespace korvelix
