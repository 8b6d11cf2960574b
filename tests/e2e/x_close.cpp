// WM_DELETE_WINDOW through Xlib. Kept apart from the Qt and GoogleTest files, since Xlib's
// headers define macros (None, Bool, Status) that clash with theirs.
#include "x_close.h"

#include <X11/Xlib.h>

namespace korvelix::e2e {

std::string request_window_close(std::uint64_t window) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) return "cannot open the X display";
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = static_cast<Window>(window);
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  const Status sent = XSendEvent(display, static_cast<Window>(window), False, NoEventMask, &event);
  XSync(display, False);
  XCloseDisplay(display);
  return sent != 0 ? std::string() : "XSendEvent failed";
}

}  // namespace korvelix::e2e
