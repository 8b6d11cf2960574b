// Reads a 16-bit PCM wave file for the sound tests, checking its RIFF structure on the way.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace korvelix::test {

struct WaveFile {
  std::string error;  // empty when the file is a well-formed RIFF/WAVE file
  std::uint16_t format = 0;
  std::uint16_t channels = 0;
  std::uint32_t sample_rate = 0;
  std::uint32_t byte_rate = 0;
  std::uint16_t block_align = 0;
  std::uint16_t bits_per_sample = 0;
  std::vector<std::int16_t> samples;

  double seconds() const {
    return sample_rate == 0 ? 0.0 : static_cast<double>(samples.size()) / sample_rate;
  }
};

WaveFile read_wave_file(const std::string& path);

}  // namespace korvelix::test
