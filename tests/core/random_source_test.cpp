// The program's random source: uniform over 0..n-1, repeatable when seeded, and a reseed
// that changes the sequence.
#include "random_source.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace korvelix {
namespace {

TEST(ClockRandom, DrawsStayInRangeAndCoverItEvenly) {
  ClockRandom random(42);
  for (int n : {1, 2, 3, 4, 100}) {
    std::vector<int> counts(static_cast<std::size_t>(n));
    // Scaling by n gives every value the same expected count, 20000: n = 100 takes 2,000,000
    // draws.
    const int draws = 20000 * n;
    for (int i = 0; i < draws; ++i) {
      const int v = random.random(n);
      // ASSERT, not EXPECT: a value outside 0..n-1 has to end the test before it indexes counts
      // out of bounds.
      ASSERT_GE(v, 0);
      ASSERT_LT(v, n);
      ++counts[static_cast<std::size_t>(v)];
    }
    for (int count : counts) {
      // The band is 1000 either way, about seven standard deviations at n = 100.
      EXPECT_NEAR(count, 20000, 20000 * 0.05) << "n = " << n;
    }
  }
}

TEST(ClockRandom, SeededSourcesRepeatTheirDrawsAndReseedsAcrossRuns) {
  auto sample = [](std::uint64_t seed) {
    ClockRandom random(seed);
    std::vector<int> out;
    for (int round = 0; round < 5; ++round) {
      // Reseeding before each round puts five reseeds into the 20 values compared, so a reseed
      // that ignored the seed would break the equality below.
      random.reseed();
      for (int i = 0; i < 4; ++i) out.push_back(random.random(100));
    }
    return out;
  };
  EXPECT_EQ(sample(5), sample(5));
  EXPECT_NE(sample(5), sample(6));
}

TEST(ClockRandom, AClockReseedGivesAFreshSequence) {
  ClockRandom a;
  ClockRandom b;
  std::array<int, 8> first{};
  std::array<int, 8> second{};
  a.reseed();
  // With a range of a million, eight independent draws practically never match by chance.
  for (int& v : first) v = a.random(1000000);
  b.reseed();
  for (int& v : second) v = b.random(1000000);
  EXPECT_NE(first, second);
}

}  // namespace
}  // namespace korvelix
