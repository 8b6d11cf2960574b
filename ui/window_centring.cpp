// Centring with the half rounded to even, in integers so no floating-point mode matters.
#include "window_centring.h"

namespace korvelix {

int centred_offset(int screen_extent, int window_extent) {
  const int difference = screen_extent - window_extent;
  // Floor division: -101 / 2 gives -51, not -50.
  const int lower = difference >= 0 ? difference / 2 : -((-difference + 1) / 2);
  if (difference % 2 == 0 || lower % 2 == 0) return lower;
  return lower + 1;
}

}  // namespace korvelix
