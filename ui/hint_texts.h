// The words of a hint, in French or English, from the step the core returns: one table for
// both languages in hint_texts.cpp, the same words for the balloon and for screen readers.
#pragma once

#include <QString>

#include "hint.h"
#include "hint_marks.h"

namespace korvelix {

QString hint_text(const Hint& hint, bool english);

// What a hint says at one point of the walk through a trial's chain: at link 0 its reason
// and how to walk the chain, at links 1..n the chain's n-th step as the supposition would
// have it, after the last link the conclusion. A hint that is no trial says its reason.
QString hint_walk_text(const Hint& hint, int link, bool english);

}  // namespace korvelix
