// Asking a window to close the way a window manager's close button does: the
// WM_DELETE_WINDOW message of the X protocol. Under a bare Xvfb there is no window manager
// to turn Alt+F4 into that message, and destroying the window (xdotool windowclose) would
// skip the program's close handler.
#pragma once

#include <cstdint>
#include <string>

namespace korvelix::e2e {

// Sends WM_DELETE_WINDOW to `window` on the display named by $DISPLAY. Returns an empty
// string on success, else what went wrong.
std::string request_window_close(std::uint64_t window);

}  // namespace korvelix::e2e
