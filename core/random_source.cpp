// The program's random generator: xoshiro256** (Blackman and Vigna), a small, fast
// generator with good statistical quality, seeded through splitmix64.
#include "random_source.h"

#include <cassert>
#include <chrono>

namespace korvelix {
namespace {

std::uint64_t splitmix64(std::uint64_t& x) {
  std::uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

__extension__ using uint128 = unsigned __int128;

std::uint64_t rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

std::uint64_t clock_ticks() {
  return static_cast<std::uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count());
}

}  // namespace

ClockRandom::ClockRandom() : clock_(clock_ticks) { seed_from_clock(); }

ClockRandom ClockRandom::with_clock(Clock clock) {
  ClockRandom random(0);
  random.seeded_ = false;
  random.clock_ = clock;
  random.seed_from_clock();
  return random;
}

ClockRandom::ClockRandom(std::uint64_t value) : seeded_(true), seed_stream_(value) { seed(value); }

void ClockRandom::seed(std::uint64_t value) {
  for (auto& word : s_) word = splitmix64(value);
}

void ClockRandom::seed_from_clock() {
  std::uint64_t reading = clock_();
  if (has_reading_ && reading <= last_reading_) reading = last_reading_ + 1;
  last_reading_ = reading;
  has_reading_ = true;
  // splitmix64 is a bijection on its first output, so distinct readings give distinct states.
  seed(reading);
}

void ClockRandom::reseed() {
  if (seeded_) {
    seed(splitmix64(seed_stream_));
  } else {
    seed_from_clock();
  }
}

std::uint64_t ClockRandom::next() {
  const std::uint64_t result = rotl(s_[1] * 5, 7) * 9;
  const std::uint64_t t = s_[1] << 17;
  s_[2] ^= s_[0];
  s_[3] ^= s_[1];
  s_[1] ^= s_[2];
  s_[0] ^= s_[3];
  s_[2] ^= t;
  s_[3] = rotl(s_[3], 45);
  return result;
}

int ClockRandom::random(int n) {
  assert(n >= 1);
  // Lemire's nearly divisionless method: unbiased over 0..n-1.
  const auto range = static_cast<std::uint64_t>(n);
  uint128 m = static_cast<uint128>(next()) * range;
  auto low = static_cast<std::uint64_t>(m);
  if (low < range) {
    const std::uint64_t threshold = (0 - range) % range;
    while (low < threshold) {
      m = static_cast<uint128>(next()) * range;
      low = static_cast<std::uint64_t>(m);
    }
  }
  return static_cast<int>(m >> 64);
}

}  // namespace korvelix
