// The windows' side of a text in two languages (bilingual_text.h): the text as a Qt string.
#pragma once

#include <QString>

#include "bilingual_text.h"

namespace korvelix {

inline QString text_in(const Bilingual& text, bool english) {
  return QString::fromStdString(text.in(english));
}

}  // namespace korvelix
