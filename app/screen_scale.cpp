// Keeping QT_SCALE_FACTOR at 1 at the least.
#include "screen_scale.h"

#include <charconv>
#include <cstdlib>

namespace korvelix {

std::optional<std::string> scale_factor_instead(std::string_view value) {
  // Qt ignores blanks around the number and takes a leading "+".
  constexpr std::string_view blanks = " \t\n\v\f\r";
  const std::size_t first = value.find_first_not_of(blanks);
  if (first == std::string_view::npos) return std::nullopt;
  // For " 0.5\n" first is 1 and the last non-blank is at 3, so the 3 characters "0.5" remain.
  value = value.substr(first, value.find_last_not_of(blanks) - first + 1);
  // std::from_chars does not accept a leading plus.
  if (value.starts_with('+')) value.remove_prefix(1);
  double factor = 0;
  const char* const end = value.data() + value.size();
  const auto [stop, error] = std::from_chars(value.data(), end, factor);
  // A number followed by other text, as in "0.5x", stops before end and is left alone.
  if (error != std::errc() || stop != end) return std::nullopt;
  if (factor > 0 && factor < 1) return std::string("1");
  return std::nullopt;
}

void keep_scale_factor_at_least_one() {
  const char* const value = std::getenv("QT_SCALE_FACTOR");
  // A string_view must not be made from a null pointer.
  if (value == nullptr) return;
  if (const auto instead = scale_factor_instead(value)) {
    ::setenv("QT_SCALE_FACTOR", instead->c_str(), 1);
  }
}

}  // namespace korvelix
