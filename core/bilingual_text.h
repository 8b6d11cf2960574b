// One text in the program's two languages, French and English, UTF-8. The core's texts and
// the windows' texts are written with it, so every text table shows the two side by side.
#pragma once

#include <string>

namespace korvelix {

struct Bilingual {
  const char* french;
  const char* english;
  std::string in(bool english_text) const { return english_text ? english : french; }
};

}  // namespace korvelix
