// The words of a hint, in French or English, from the step the core returns: one table for
// both languages in hint_texts.cpp, the same words for the balloon and for screen readers.
#pragma once

#include <QString>

#include "step_solver.h"

namespace korvelix {

QString hint_text(const Hint& hint, bool english);

}  // namespace korvelix
