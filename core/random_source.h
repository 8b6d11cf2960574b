// The random source of the game: uniform draws and a reseed from a clock. The program
// uses ClockRandom; tests script the numbers.
#pragma once

#include <cstdint>

namespace korvelix {

class RandomSource {
 public:
  virtual ~RandomSource() = default;
  // A uniform integer in 0..n-1 (n >= 1).
  virtual int random(int n) = 0;
  // Sets the generator's state afresh from a clock.
  virtual void reseed() = 0;
};

// xoshiro256** seeded through splitmix64. In play every reseed reads the steady clock's
// nanosecond counter. Built with a seed, the source is repeatable instead (benchmarks,
// the analyser, invariant tests): each reseed then takes the next number of a sequence
// that starts from that seed, so a seeded run still reseeds where play does.
//
// A clock reseed never reuses a reading: when the clock has not moved on since the last
// one (a coarse clock, or many reseeds inside one tick, as when New builds puzzle after
// puzzle), the reading is taken as one more than the last, so no two reseeds of a source
// start the same sequence.
class ClockRandom : public RandomSource {
 public:
  using Clock = std::uint64_t (*)();

  ClockRandom();
  explicit ClockRandom(std::uint64_t seed);
  // Reseeds from `clock` instead of the steady clock: for tests of a clock that stands still.
  static ClockRandom with_clock(Clock clock);

  int random(int n) override;
  void reseed() override;

 private:
  void seed(std::uint64_t value);
  void seed_from_clock();
  std::uint64_t next();

  std::uint64_t s_[4] = {};
  bool seeded_ = false;
  std::uint64_t seed_stream_ = 0;
  Clock clock_ = nullptr;
  std::uint64_t last_reading_ = 0;
  bool has_reading_ = false;
};

}  // namespace korvelix
