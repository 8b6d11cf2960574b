// The two sounds: well-formed 16-bit mono PCM wave files of the right length, audible,
// not clipped, a splash that hits at once and dies away, a fanfare that climbs; and the
// copies the build puts beside the program.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "wave_file.h"

namespace korvelix::test {
namespace {

// Holds both wave files to measured limits on header, level, envelope and pitch. The parameterised
// tests run once per file, while the splash and fanfare tests measure loudness with rms_between
// and pitch with pitch_between. Each of these reads its file afresh and stops at a non-empty error
// before it uses the rest of the WaveFile. The last test decodes nothing and compares raw bytes.
const std::string kSounds = std::string(KORVELIX_ASSETS_DIR) + "/sounds/";

struct Sound {
  const char* name;
  double min_seconds;
  double max_seconds;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Sound
// for failures to show the file name.
void PrintTo(const Sound& p, std::ostream* os) {
  *os << p.name;
}

class Sounds : public ::testing::TestWithParam<Sound> {};

TEST_P(Sounds, AreMonoSixteenBitPcmOfTheirLength) {
  const Sound& s = GetParam();
  const WaveFile wave = read_wave_file(kSounds + s.name);
  ASSERT_EQ(wave.error, "");
  EXPECT_EQ(wave.format, 1);
  EXPECT_EQ(wave.channels, 1);
  EXPECT_EQ(wave.bits_per_sample, 16);
  EXPECT_TRUE(wave.sample_rate == 22050 || wave.sample_rate == 44100) << wave.sample_rate;
  // One channel at two bytes a sample: 22050 samples a second make 44100 bytes.
  EXPECT_EQ(wave.byte_rate, wave.sample_rate * 2);
  EXPECT_EQ(wave.block_align, 2);
  EXPECT_GE(wave.seconds(), s.min_seconds);
  EXPECT_LE(wave.seconds(), s.max_seconds);
}

TEST_P(Sounds, AreAudibleNotClippedAndStartAndEndQuietly) {
  const WaveFile wave = read_wave_file(kSounds + GetParam().name);
  ASSERT_EQ(wave.error, "");
  ASSERT_FALSE(wave.samples.empty());
  double sum_sq = 0;
  int at_limit = 0;
  for (const std::int16_t s : wave.samples) {
    sum_sq += static_cast<double>(s) * s;
    // Both ends count alike, so -32768 is at the limit as well as -32767.
    at_limit += (s >= 32767 || s <= -32767) ? 1 : 0;
  }
  const double rms = std::sqrt(sum_sq / wave.samples.size()) / 32768.0;
  EXPECT_GT(rms, 0.03);
  // Integer division: 22050 samples allow at most 21 at the limit.
  EXPECT_LT(at_limit, static_cast<int>(wave.samples.size() / 1000));
  EXPECT_LT(std::abs(wave.samples.front()), 1000);
  EXPECT_LT(std::abs(wave.samples.back()), 1000);
}

INSTANTIATE_TEST_SUITE_P(LossAndWin, Sounds,
                         ::testing::Values(Sound{"WAT.WAV", 0.6, 1.3}, Sound{"APP.WAV", 0.8, 2.0}),
                         [](const auto& info) {
                           // Test names may not contain a dot, so WAT.WAV becomes WAT; the first
                           // three letters must stay different between files.
                           return std::string(info.param.name).substr(0, 3);
                         });

double rms_between(const WaveFile& wave, double from, double to) {
  const auto first = static_cast<std::size_t>(from * wave.sample_rate);
  // Clamped to the samples there are; a window starting past the end is empty and yields 0.0.
  const auto last = std::min(wave.samples.size(), static_cast<std::size_t>(to * wave.sample_rate));
  double sum_sq = 0;
  for (std::size_t i = first; i < last; ++i) {
    sum_sq += static_cast<double>(wave.samples[i]) * wave.samples[i];
  }
  return last > first ? std::sqrt(sum_sq / (last - first)) / 32768.0 : 0.0;
}

TEST(SplashSound, HitsAtOnceAndDiesAway) {
  const WaveFile wave = read_wave_file(kSounds + "WAT.WAV");
  ASSERT_EQ(wave.error, "");
  double loudest = 0;
  double loudest_at = 0;
  // 20 ms windows in 10 ms steps overlap by half, so a hit cut by one window's edge lies inside a
  // neighbour.
  for (double t = 0; t + 0.02 <= wave.seconds(); t += 0.01) {
    const double level = rms_between(wave, t, t + 0.02);
    if (level > loudest) {
      loudest = level;
      loudest_at = t;
    }
  }
  EXPECT_LT(loudest_at, 0.1);
  const double end = wave.seconds();
  // The strict comparison also fails a silent file, where both sides are 0 and loudest_at has
  // stayed at 0.
  EXPECT_LT(rms_between(wave, end - 0.25, end), 0.05 * rms_between(wave, 0, 0.25));
}

// The pitch of the strongest period in a short window: the shortest lag whose
// autocorrelation comes close to the best one, so an octave below is not mistaken for it.
double pitch_between(const WaveFile& wave, double from, double to) {
  const auto first = static_cast<std::size_t>(from * wave.sample_rate);
  const auto length = static_cast<std::size_t>((to - from) * wave.sample_rate);
  // The lags bound the pitches that can be found: at 22050 Hz they run from 11 to 147 samples,
  // about 2005 Hz down to 150 Hz.
  const int min_lag = static_cast<int>(wave.sample_rate / 2000);
  const int max_lag = static_cast<int>(wave.sample_rate / 150);
  std::vector<double> correlation(max_lag + 1, 0.0);
  for (int lag = min_lag; lag <= max_lag; ++lag) {
    double sum = 0;
    for (std::size_t i = first; i + lag < first + length; ++i) {
      sum += static_cast<double>(wave.samples[i]) * wave.samples[i + lag];
    }
    correlation[lag] = sum;
  }
  const double best = *std::max_element(correlation.begin(), correlation.end());
  for (int lag = min_lag; lag <= max_lag; ++lag) {
    // At min_lag the left neighbour is an entry never computed, still 0.0, so a positive first
    // value can count as a peak.
    const bool peak = correlation[lag] >= correlation[lag - 1] &&
                      (lag == max_lag || correlation[lag] >= correlation[lag + 1]);
    // A tone that repeats every 50 samples also matches at 100; taking the first strong peak gives
    // 22050 / 50 = 441 Hz, not 220.5.
    if (peak && correlation[lag] >= 0.9 * best) {
      return static_cast<double>(wave.sample_rate) / lag;
    }
  }
  // Reached when every computed correlation is negative, as best is then the 0.0 of the unused
  // entries.
  return 0.0;
}

TEST(FanfareSound, ClimbsAndHoldsItsTopNote) {
  const WaveFile wave = read_wave_file(kSounds + "APP.WAV");
  ASSERT_EQ(wave.error, "");
  double previous = 0;
  for (const double start : {0.04, 0.19, 0.34, 0.49}) {
    const double pitch = pitch_between(wave, start, start + 0.08);
    // Each note must be over a tenth higher than the last: after 440 Hz, above 484 Hz.
    EXPECT_GT(pitch, previous * 1.1) << "at " << start << " s";
    previous = pitch;
  }
  EXPECT_GT(rms_between(wave, 1.1, 1.3), 0.05);
}

std::string contents(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
}

TEST(SoundCopies, LieBesideTheProgram) {
  for (const char* name : {"WAT.WAV", "APP.WAV"}) {
    const std::string copy = contents(std::string(KORVELIX_APP_DIR) + "/" + name);
    // An unopened file also reads as empty, so without this two missing files would compare equal.
    EXPECT_FALSE(copy.empty()) << name;
    EXPECT_EQ(copy, contents(kSounds + name)) << name;
  }
}

}  // namespace
}  // namespace korvelix::test
