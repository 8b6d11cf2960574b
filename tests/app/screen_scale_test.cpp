// QT_SCALE_FACTOR below 1 becomes 1; every other value is left to Qt as it is.
#include "screen_scale.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace korvelix {
namespace {

TEST(ScreenScale, FactorsBelowOneBecomeOneAndTheRestStays) {
  struct Case {
    const char* value;
    // Empty when the variable is to be left alone, so "1" stays distinct from a replacement by
    // "1".
    std::optional<std::string> instead;
  };
  // Only numbers above 0 and below 1 are replaced: "0" and "-0.5" stay. The whole text must be a
  // number, so "0.5x" and "0,5" stay rather than count as 0.5 or 0, while a plus sign or spaces
  // around it do no harm.
  const Case cases[] = {
      {"0.5", "1"},          {"0.75", "1"},          {"0.999", "1"},         {"1e-3", "1"},
      {"1", std::nullopt},   {"1.0", std::nullopt},  {"1.25", std::nullopt}, {"2", std::nullopt},
      {"3", std::nullopt},   {"0", std::nullopt},    {"-0.5", std::nullopt}, {"", std::nullopt},
      {"abc", std::nullopt}, {"0.5x", std::nullopt}, {"0,5", std::nullopt},  {"+0.5", "1"},
      {" 0.5", "1"},         {"0.5 ", "1"},          {" ", std::nullopt},    {"+", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(scale_factor_instead(c.value), c.instead) << "\"" << c.value << "\"";
  }
}

TEST(ScreenScale, TheEnvironmentIsChangedOnlyBelowOne) {
  ::setenv("QT_SCALE_FACTOR", "0.5", 1);
  keep_scale_factor_at_least_one();
  EXPECT_STREQ(std::getenv("QT_SCALE_FACTOR"), "1");
  ::setenv("QT_SCALE_FACTOR", "1.5", 1);
  keep_scale_factor_at_least_one();
  EXPECT_STREQ(std::getenv("QT_SCALE_FACTOR"), "1.5");
  ::unsetenv("QT_SCALE_FACTOR");
  // With the variable unset, the call must not create it, not even as an empty string.
  keep_scale_factor_at_least_one();
  EXPECT_EQ(std::getenv("QT_SCALE_FACTOR"), nullptr);
}

}  // namespace
}  // namespace korvelix
