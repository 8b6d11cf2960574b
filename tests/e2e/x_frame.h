// What a window manager did to a window and what it reads of it: whether one runs on the
// display, the outer frame it put around a window, the window's icon. Xlib, kept apart
// like x_close.h.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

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

// One picture of a window's icon as a window manager reads it from _NET_WM_ICON: its size
// and its pixels as 0xAARRGGBB, row by row.
struct WindowIcon {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
};

// Every picture of `window`'s icon, in the property's order; none when it has no icon.
std::vector<WindowIcon> window_icons(std::uint64_t window);

}  // namespace korvelix::e2e
