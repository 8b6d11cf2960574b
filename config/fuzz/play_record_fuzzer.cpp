// libFuzzer target for the play record reader: whatever bytes the file holds, reading must
// not crash or hang, and what it accepts must be what it writes: the contents it reads,
// written again, are read back the same, and a kept game it accepts passes the judge.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "play_record_text.h"

namespace {

void check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const korvelix::PlayRecordParse parse = korvelix::parse_play_record(bytes);
  check(parse.contents.has_value() != parse.error.has_value());
  if (!parse.contents) return 0;
  if (parse.contents->game) check(!korvelix::kept_game_fault(*parse.contents->game));
  const korvelix::PlayRecordParse again =
      korvelix::parse_play_record(korvelix::play_record_bytes(*parse.contents));
  check(again.contents == parse.contents && !again.game_refused);
  return 0;
}
