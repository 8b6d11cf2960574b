// Reads a 16-bit PCM wave file for the sound tests; see wave_file.h.
#include "wave_file.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace korvelix::test {
namespace {

// Loads the whole file into memory, checks the RIFF header, then walks the chunks, using le for
// little-endian numbers and tag_at for chunk names. The first fault sets error and returns,
// leaving fields already filled as they are, so callers must look at error first. Header values
// are reported, not judged: data is decoded as 16-bit whatever the format chunk says.
std::uint32_t le(const std::vector<unsigned char>& b, std::size_t at, int bytes) {
  std::uint32_t value = 0;
  for (int i = bytes - 1; i >= 0; --i) {
    // Starts from the highest byte: 0x22 0x56 becomes 0x5622, which is 22050.
    value = (value << 8) | b[at + i];
  }
  return value;
}

bool tag_at(const std::vector<unsigned char>& b, std::size_t at, const char* tag) {
  return at + 4 <= b.size() && std::memcmp(b.data() + at, tag, 4) == 0;
}

}  // namespace

WaveFile read_wave_file(const std::string& path) {
  WaveFile wave;
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    wave.error = "cannot open " + path;
    return wave;
  }
  // The extra parentheses keep this from being parsed as a function declaration.
  const std::vector<unsigned char> b((std::istreambuf_iterator<char>(file)),
                                     std::istreambuf_iterator<char>());
  if (b.size() < 12 || !tag_at(b, 0, "RIFF") || !tag_at(b, 8, "WAVE")) {
    wave.error = "not a RIFF/WAVE file";
    return wave;
  }
  // The stored size leaves out the first 8 bytes, so a 44144-byte file must say 44136.
  if (le(b, 4, 4) != b.size() - 8) {
    wave.error = "RIFF size does not match the file size";
    return wave;
  }
  bool have_format = false;
  bool have_data = false;
  std::size_t at = 12;
  while (at + 8 <= b.size()) {
    const std::uint32_t size = le(b, at + 4, 4);
    const std::size_t body = at + 8;
    if (body + size > b.size()) {
      wave.error = "a chunk runs past the end of the file";
      return wave;
    }
    // A shorter format chunk is skipped like an unknown one and ends up reported as missing.
    if (tag_at(b, at, "fmt ") && size >= 16) {
      wave.format = static_cast<std::uint16_t>(le(b, body, 2));
      wave.channels = static_cast<std::uint16_t>(le(b, body + 2, 2));
      wave.sample_rate = le(b, body + 4, 4);
      wave.byte_rate = le(b, body + 8, 4);
      wave.block_align = static_cast<std::uint16_t>(le(b, body + 12, 2));
      wave.bits_per_sample = static_cast<std::uint16_t>(le(b, body + 14, 2));
      have_format = true;
    } else if (tag_at(b, at, "data")) {
      if (size % 2 != 0) {
        wave.error = "odd data length for 16-bit samples";
        return wave;
      }
      for (std::size_t i = body; i < body + size; i += 2) {
        wave.samples.push_back(static_cast<std::int16_t>(le(b, i, 2)));
      }
      have_data = true;
    }
    // Chunks start on even offsets: a 5-byte body is followed by one padding byte that its size
    // does not count.
    at = body + size + (size % 2);
  }
  if (!have_format || !have_data) {
    wave.error = "missing fmt or data chunk";
  }
  return wave;
}

}  // namespace korvelix::test
