// Where a window goes to sit in the middle of the screen.
#pragma once

namespace korvelix {

// Half of (screen - window), rounded to the nearest integer with a half going to the even
// neighbour: a difference of 101 gives 50, 103 gives 52, -101 gives -50. No clamping, so
// a window larger than the screen gets a negative offset.
int centred_offset(int screen_extent, int window_extent);

}  // namespace korvelix
