// What a window manager did to a window: whether one runs on the display, and the outer
// frame it put around a window. Xlib, kept apart like x_close.h.
#pragma once

#include <cstdint>
#include <optional>

namespace korvelix::e2e {

// Whether a window manager that follows the desktop conventions (one that sets
// _NET_SUPPORTING_WM_CHECK on the root window) runs on the display named by $DISPLAY.
bool window_manager_running();

struct OuterFrame {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  // Whether a window manager has put the window inside a frame window of its own.
  bool framed = false;
};

// The outermost window that holds `window` below the root (the window manager's frame, or
// the window itself when nothing framed it), with its border; nothing when it is gone.
std::optional<OuterFrame> outer_frame(std::uint64_t window);

}  // namespace korvelix::e2e
