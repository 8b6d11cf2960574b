// Makes the game's two sounds from nothing: WAT.WAV, the splash heard when the player
// waters a ship square, and APP.WAV, the fanfare of a won game. Plain C++, deterministic
// (its own noise generator with a fixed seed). Run by hand after changing a sound:
//   korvelix_make_sounds <assets folder>
// writes <assets folder>/sounds/WAT.WAV and APP.WAV, 16-bit PCM mono at 22050 Hz.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace korvelix {
namespace {

constexpr int kRate = 22050;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Loud enough to be heard over the desktop, with headroom so nothing clips.
constexpr double kPeak = 0.85;

// A small xorshift generator: the same noise on every machine and every compiler.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double next() {  // uniform in [-1, 1)
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_ / 2147483648.0 - 1.0;
  }

 private:
  std::uint32_t state_;
};

// Chamberlin state-variable filter; the band-pass output is what the splash uses.
class BandPass {
 public:
  double step(double in, double centre_hz, double damping) {
    const double f = 2.0 * std::sin(std::numbers::pi * centre_hz / kRate);
    low_ += f * band_;
    const double high = in - low_ - damping * band_;
    band_ += f * high;
    return band_;
  }

 private:
  double low_ = 0.0;
  double band_ = 0.0;
};

std::vector<double> silence(double seconds) {
  return std::vector<double>(static_cast<std::size_t>(seconds * kRate), 0.0);
}

void normalise(std::vector<double>& samples) {
  double peak = 0.0;
  for (const double s : samples) {
    peak = std::max(peak, std::abs(s));
  }
  if (peak > 0.0) {
    for (double& s : samples) {
      s *= kPeak / peak;
    }
  }
}

// ---------------------------------------------------------------------------------------
// The splash: a low plop as the shell hits the water, a hiss of spray whose colour falls
// as it dies away, and a few bubbles and drops at the end.

void add_plop(std::vector<double>& out) {
  double phase = 0.0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    if (t > 0.25) {
      break;
    }
    // A bubble closing rises in pitch, which is what makes a "plop" rather than a thud.
    const double freq = 90.0 + 260.0 * (1.0 - std::exp(-t / 0.05));
    phase += kTwoPi * freq / kRate;
    const double envelope = std::min(1.0, t / 0.003) * std::exp(-t / 0.055);
    out[i] += 0.9 * envelope * std::sin(phase);
  }
}

void add_spray(std::vector<double>& out) {
  Noise noise(0x5A1A5Bu);
  BandPass hiss;
  BandPass rumble;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = static_cast<double>(i) / kRate;
    const double attack = std::min(1.0, t / 0.008);
    const double centre = 650.0 + 2600.0 * std::exp(-t / 0.22);
    const double white = noise.next();
    const double high = hiss.step(white, centre, 0.9) * attack * std::exp(-t / 0.16);
    const double low = rumble.step(white, 260.0, 0.6) * attack * std::exp(-t / 0.30);
    out[i] += 0.55 * high + 0.45 * low;
  }
}

void add_drops(std::vector<double>& out) {
  struct Drop {
    double start, freq, length, level;
  };
  const Drop drops[] = {
      {0.16, 900.0, 0.030, 0.20},  {0.27, 1350.0, 0.025, 0.16}, {0.36, 720.0, 0.040, 0.14},
      {0.48, 1600.0, 0.020, 0.10}, {0.58, 1050.0, 0.030, 0.08}, {0.71, 1900.0, 0.018, 0.05},
  };
  for (const Drop& drop : drops) {
    double phase = 0.0;
    const auto first = static_cast<std::size_t>(drop.start * kRate);
    const auto count = static_cast<std::size_t>(drop.length * kRate);
    for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
      const double t = static_cast<double>(k) / kRate;
      const double freq = drop.freq * (1.0 + 0.6 * t / drop.length);
      phase += kTwoPi * freq / kRate;
      const double envelope = std::sin(std::numbers::pi * t / drop.length);
      out[first + k] += drop.level * envelope * std::sin(phase);
    }
  }
}

std::vector<double> splash() {
  std::vector<double> out = silence(1.0);
  add_spray(out);
  add_plop(out);
  add_drops(out);
  // The last 50 ms fade to nothing so the sound ends without a click.
  const std::size_t fade = kRate / 20;
  for (std::size_t k = 0; k < fade; ++k) {
    out[out.size() - 1 - k] *= static_cast<double>(k) / fade;
  }
  normalise(out);
  return out;
}

// ---------------------------------------------------------------------------------------
// The fanfare: a rising C major arpeggio on a brass-like voice, the top note held over the
// chord.

struct Note {
  double start;   // seconds
  double length;  // seconds
  double freq;    // Hz
  double level;
};

// Harmonics fall off as 1/n but the upper ones need a moment to speak, as in a brass
// instrument whose tone brightens after the attack.
void add_brass(std::vector<double>& out, const Note& note) {
  const auto first = static_cast<std::size_t>(note.start * kRate);
  const auto count = static_cast<std::size_t>(note.length * kRate);
  const double release = 0.08;
  double phase = 0.0;  // of the fundamental; integrated so the vibrato stays a gentle wobble
  for (std::size_t k = 0; k < count && first + k < out.size(); ++k) {
    const double t = static_cast<double>(k) / kRate;
    const double attack = std::min(1.0, t / 0.03);
    const double overshoot = 1.0 + 0.25 * std::exp(-t / 0.05) * attack;
    const double tail = std::min(1.0, (note.length - t) / release);
    const double envelope = attack * overshoot * std::max(0.0, tail);
    const double brightness = 1.0 - std::exp(-t / 0.04);
    const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.3);
    phase += kTwoPi * note.freq * vibrato / kRate;
    double sample = 0.0;
    for (int n = 1; n * note.freq < 9000.0; ++n) {
      const double weight = 1.0 / n * std::pow(brightness, 0.5 * (n - 1));
      sample += weight * std::sin(n * phase);
    }
    out[first + k] += note.level * envelope * sample;
  }
}

std::vector<double> fanfare() {
  std::vector<double> out = silence(1.6);
  const double g4 = 392.00;
  const double c5 = 523.25;
  const double e5 = 659.25;
  const double g5 = 783.99;
  const double c6 = 1046.50;
  const Note notes[] = {
      {0.00, 0.15, g4, 1.0}, {0.15, 0.15, c5, 1.0},  {0.30, 0.15, e5, 1.0},  {0.45, 0.15, g5, 1.0},
      {0.60, 0.95, c6, 1.0}, {0.60, 0.95, c5, 0.35}, {0.60, 0.95, e5, 0.30}, {0.60, 0.95, g5, 0.30},
  };
  for (const Note& note : notes) {
    add_brass(out, note);
  }
  normalise(out);
  return out;
}

// ---------------------------------------------------------------------------------------

void put16(std::ofstream& file, std::uint16_t value) {
  const char bytes[2] = {static_cast<char>(value & 0xFF), static_cast<char>(value >> 8)};
  file.write(bytes, 2);
}

void put32(std::ofstream& file, std::uint32_t value) {
  put16(file, static_cast<std::uint16_t>(value & 0xFFFF));
  put16(file, static_cast<std::uint16_t>(value >> 16));
}

bool write_wav(const std::filesystem::path& path, const std::vector<double>& samples) {
  std::ofstream file(path, std::ios::binary);
  const auto data_bytes = static_cast<std::uint32_t>(samples.size() * 2);
  file.write("RIFF", 4);
  put32(file, 36 + data_bytes);
  file.write("WAVE", 4);
  file.write("fmt ", 4);
  put32(file, 16);
  put16(file, 1);  // PCM
  put16(file, 1);  // mono
  put32(file, kRate);
  put32(file, kRate * 2);  // bytes per second
  put16(file, 2);          // bytes per frame
  put16(file, 16);         // bits per sample
  file.write("data", 4);
  put32(file, data_bytes);
  for (const double s : samples) {
    const long value = std::lround(std::clamp(s, -1.0, 1.0) * 32767.0);
    put16(file, static_cast<std::uint16_t>(static_cast<std::int16_t>(value)));
  }
  if (!file) {
    std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
    return false;
  }
  return true;
}

int make_all(const std::filesystem::path& assets) {
  const std::filesystem::path sounds = assets / "sounds";
  std::error_code error;
  std::filesystem::create_directories(sounds, error);
  if (error) {
    std::fprintf(stderr, "cannot create %s\n", sounds.string().c_str());
    return 1;
  }
  const bool splash_ok = write_wav(sounds / "WAT.WAV", splash());
  const bool fanfare_ok = write_wav(sounds / "APP.WAV", fanfare());
  return splash_ok && fanfare_ok ? 0 : 1;
}

}  // namespace
}  // namespace korvelix

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
    return 2;
  }
  return korvelix::make_all(argv[1]);
}
