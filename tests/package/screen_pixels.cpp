// korvelix_screen_pixels X Y WIDTH HEIGHT: prints the colours of a rectangle of the X
// screen, one "red green blue" line per pixel, row after row. The package test reads the
// board off the screen with it, to find a blank square and see its mark after a click.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool read_number(const char* text, int& value) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text || *end != '\0' || number < 0 || number > 100000) return false;
  value = static_cast<int>(number);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  int x = 0, y = 0, width = 0, height = 0;
  if (argc != 5 || !read_number(argv[1], x) || !read_number(argv[2], y) ||
      !read_number(argv[3], width) || !read_number(argv[4], height) || width == 0 || height == 0) {
    std::fprintf(stderr, "usage: %s X Y WIDTH HEIGHT\n", argv[0]);
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  XImage* image = XGetImage(display, DefaultRootWindow(display), x, y, static_cast<unsigned>(width),
                            static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) {
    std::fprintf(stderr, "cannot read the screen at %d,%d %dx%d\n", x, y, width, height);
    XCloseDisplay(display);
    return 1;
  }
  // A TrueColor screen: the masks say where each channel lies in the pixel.
  auto channel = [](unsigned long pixel, unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
      mask >>= 1;
      ++shift;
    }
    return static_cast<int>(((pixel >> shift) & mask) * 255 / (mask == 0 ? 1 : mask));
  };
  for (int row = 0; row < height; ++row) {
    for (int column = 0; column < width; ++column) {
      const unsigned long pixel = XGetPixel(image, column, row);
      std::printf("%d %d %d\n", channel(pixel, image->red_mask), channel(pixel, image->green_mask),
                  channel(pixel, image->blue_mask));
    }
  }
  XDestroyImage(image);
  XCloseDisplay(display);
  return 0;
}
