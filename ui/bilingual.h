// One text of a window in its two languages, so each window's text table shows the French
// and the English side by side.
#pragma once

#include <QString>

namespace korvelix {

struct Bilingual {
  const char* french;
  const char* english;
  QString in(bool english_text) const { return QString::fromUtf8(english_text ? english : french); }
};

}  // namespace korvelix
