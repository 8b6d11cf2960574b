// Reading the window manager's work through Xlib.
#include "x_frame.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

#include <utility>

namespace korvelix::e2e {
namespace {

// Ignores the errors of a window that went away meanwhile instead of ending the program.
int ignore_x_error(Display*, XErrorEvent*) {
  return 0;
}

// One display connection per query, closed when the query returns. Opening can fail, so get() may
// return null and the callers test it before any Xlib call.
class Connection {
 public:
  Connection() : display_(XOpenDisplay(nullptr)) {
    // Xlib keeps one error handler for the whole process, not one per display, and its default one
    // exits on a protocol error such as BadWindow.
    if (display_ != nullptr) XSetErrorHandler(ignore_x_error);
  }
  ~Connection() {
    if (display_ != nullptr) XCloseDisplay(display_);
  }
  // A copy would close the same display twice.
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;
  Display* get() const { return display_; }

 private:
  Display* display_;
};

}  // namespace

bool window_manager_running() {
  const Connection connection;
  Display* display = connection.get();
  if (display == nullptr) return false;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  const int status = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False,
                                        XA_WINDOW, &type, &format, &items, &after, &data);
  // A missing property also returns Success, with type None and no items, so the type and the
  // count decide.
  const bool found = status == Success && type == XA_WINDOW && items == 1;
  if (data != nullptr) XFree(data);
  return found;
}

std::optional<OuterFrame> outer_frame(std::uint64_t window) {
  const Connection connection;
  Display* display = connection.get();
  if (display == nullptr) return std::nullopt;
  Window current = static_cast<Window>(window);
  // Climbs from the window towards the root and stops at the last window below it. With client,
  // frame, root, `current` ends on the frame; an unframed window has the root as parent and stays
  // `current`.
  for (;;) {
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(display, current, &root, &parent, &children, &count) == 0) {
      return std::nullopt;
    }
    if (children != nullptr) XFree(children);
    // The parent is 0 when `current` is the root itself.
    if (parent == root || parent == 0) break;
    current = parent;
  }
  XWindowAttributes attributes{};
  if (XGetWindowAttributes(display, current, &attributes) == 0) return std::nullopt;
  OuterFrame frame;
  // The position is relative to the parent, here the root, so it is in screen coordinates. The
  // width and height leave the border out: 400 wide with a border of 1 gives 402.
  frame.x = attributes.x;
  frame.y = attributes.y;
  frame.width = attributes.width + 2 * attributes.border_width;
  frame.height = attributes.height + 2 * attributes.border_width;
  frame.framed = current != static_cast<Window>(window);
  return frame;
}

std::vector<WindowIcon> window_icons(std::uint64_t window) {
  std::vector<WindowIcon> icons;
  const Connection connection;
  Display* display = connection.get();
  if (display == nullptr) return icons;
  const Atom property = XInternAtom(display, "_NET_WM_ICON", False);
  Atom type = 0;
  int format = 0;
  unsigned long items = 0;
  unsigned long after = 0;
  unsigned char* data = nullptr;
  // Up to 4 MB of icon, far more than any the program sets.
  const int status = XGetWindowProperty(display, static_cast<Window>(window), property, 0,
                                        1 << 20, False, XA_CARDINAL, &type, &format, &items,
                                        &after, &data);
  if (status == Success && type == XA_CARDINAL && format == 32 && data != nullptr) {
    // Xlib hands 32-bit items over as longs.
    const auto* values = reinterpret_cast<const unsigned long*>(data);
    unsigned long at = 0;
    // Each picture is a width, a height, then its pixels: 16 x 16 takes 2 + 256 items.
    while (at + 2 <= items) {
      WindowIcon icon;
      icon.width = static_cast<int>(values[at]);
      icon.height = static_cast<int>(values[at + 1]);
      const unsigned long count =
          static_cast<unsigned long>(icon.width) * static_cast<unsigned long>(icon.height);
      at += 2;
      // Tested before any pixel is read. `at` is at most `items` here, so the subtraction cannot
      // wrap; a bad size ends the reading and keeps the pictures already found.
      if (icon.width <= 0 || icon.height <= 0 || count > items - at) break;
      for (unsigned long i = 0; i < count; ++i) {
        icon.pixels.push_back(static_cast<std::uint32_t>(values[at + i]));
      }
      at += count;
      icons.push_back(std::move(icon));
    }
  }
  if (data != nullptr) XFree(data);
  return icons;
}

}  // namespace korvelix::e2e
