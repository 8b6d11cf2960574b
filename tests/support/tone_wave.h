// A wave file made in memory, for the wave player's tests and benchmark: a mono 16-bit PCM
// tone at 440 Hz, soft, `seconds` long.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

namespace korvelix::test {

inline void put_u16(std::string& out, std::uint16_t value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>(value >> 8);
}

inline void put_u32(std::string& out, std::uint32_t value) {
  put_u16(out, static_cast<std::uint16_t>(value & 0xFFFF));
  put_u16(out, static_cast<std::uint16_t>(value >> 16));
}

inline std::string tone_wave(double seconds) {
  constexpr std::uint32_t kRate = 22050;
  const auto samples = static_cast<std::uint32_t>(seconds * kRate);
  std::string wave = "RIFF";
  put_u32(wave, 36 + samples * 2);
  wave += "WAVEfmt ";
  put_u32(wave, 16);
  put_u16(wave, 1);  // PCM
  put_u16(wave, 1);  // mono
  put_u32(wave, kRate);
  put_u32(wave, kRate * 2);
  put_u16(wave, 2);
  put_u16(wave, 16);
  wave += "data";
  put_u32(wave, samples * 2);
  for (std::uint32_t i = 0; i < samples; ++i) {
    const double value = 3000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / kRate);
    put_u16(wave, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
  }
  return wave;
}

}  // namespace korvelix::test
