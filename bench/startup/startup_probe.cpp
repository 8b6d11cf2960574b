// korvelix_startup_probe [--game] [--hold MS] PROGRAM [ARGS...]: starts PROGRAM and watches
// the X screen for its first pixels. Every 2 ms it reads the screen's middle column with
// XGetImage and notes, from the fork, when the window's own colour first shows (the main
// window's green, which the bare window shares) and, with --game, when the aqua of the
// board's header strip first shows. Then it waits --hold milliseconds, reads the program's
// peak memory (VmHWM), ends it and prints
//   window_ms=<ms> game_ms=<ms or -> vmhwm_kb=<kB>
// The screen must be at least as large as the window, which the program centres.
// korvelix_startup_probe --wait-wm waits until a window manager runs on the display.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

constexpr unsigned long kWindowColour = 0xC0DCC0;  // 192, 220, 192
constexpr unsigned long kHeaderColour = 0x00FFFF;  // 0, 255, 255
constexpr long kPollNanoseconds = 2'000'000;
constexpr double kGiveUpMs = 15'000;

double ms_since(const timespec& start) {
  timespec now{};
  clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec - start.tv_sec) * 1e3 +
         static_cast<double>(now.tv_nsec - start.tv_nsec) / 1e6;
}

void advance(timespec& tick) {
  tick.tv_nsec += kPollNanoseconds;
  if (tick.tv_nsec >= 1'000'000'000) {
    tick.tv_nsec -= 1'000'000'000;
    ++tick.tv_sec;
  }
}

unsigned long rgb(const XImage* image, unsigned long pixel) {
  auto channel = [pixel](unsigned long mask) {
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0) {
      mask >>= 1;
      ++shift;
    }
    return ((pixel >> shift) & mask) * 255 / (mask == 0 ? 1 : mask);
  };
  return channel(image->red_mask) << 16 | channel(image->green_mask) << 8 |
         channel(image->blue_mask);
}

struct Seen {
  bool window = false;
  bool header = false;
  bool empty = true;  // nothing but the root's own colour
};

Seen look(Display* display, Window root, int x, int height, unsigned long root_colour) {
  Seen seen;
  XImage* image =
      XGetImage(display, root, x, 0, 1, static_cast<unsigned>(height), AllPlanes, ZPixmap);
  if (image == nullptr) return seen;
  for (int y = 0; y < height; ++y) {
    const unsigned long colour = rgb(image, XGetPixel(image, 0, y));
    if (colour == kWindowColour) seen.window = true;
    if (colour == kHeaderColour) seen.header = true;
    if (colour != root_colour) seen.empty = false;
  }
  XDestroyImage(image);
  return seen;
}

long peak_memory_kb(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

bool window_manager_runs(Display* display) {
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", True);
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const bool found =
      XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW, &type,
                         &format, &items, &after, &data) == Success &&
      items == 1;
  if (data != nullptr) XFree(data);
  return found;
}

}  // namespace

int main(int argc, char** argv) {
  bool game = false;
  long hold_ms = 300;
  int first = 1;
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "cannot open the display\n");
    return 1;
  }
  if (argc == 2 && std::strcmp(argv[1], "--wait-wm") == 0) {
    for (int i = 0; i < 1000 && !window_manager_runs(display); ++i) usleep(10'000);
    return window_manager_runs(display) ? 0 : 1;
  }
  while (first < argc && argv[first][0] == '-') {
    if (std::strcmp(argv[first], "--game") == 0) {
      game = true;
      ++first;
    } else if (std::strcmp(argv[first], "--hold") == 0 && first + 1 < argc) {
      hold_ms = std::strtol(argv[first + 1], nullptr, 10);
      first += 2;
    } else {
      break;
    }
  }
  if (first >= argc) {
    std::fprintf(stderr, "usage: %s [--game] [--hold MS] PROGRAM [ARGS...]\n", argv[0]);
    return 2;
  }
  const Window root = DefaultRootWindow(display);
  const int x = DisplayWidth(display, DefaultScreen(display)) / 2;
  const int height = DisplayHeight(display, DefaultScreen(display));
  // The root's colour at its top left corner, which no centred window covers; a window
  // from an earlier run must be gone before this one starts.
  XImage* corner = XGetImage(display, root, 0, 0, 1, 1, AllPlanes, ZPixmap);
  const unsigned long root_colour = rgb(corner, XGetPixel(corner, 0, 0));
  XDestroyImage(corner);
  for (int i = 0; i < 500 && !look(display, root, x, height, root_colour).empty; ++i) {
    usleep(10'000);
  }

  timespec start{};
  clock_gettime(CLOCK_MONOTONIC, &start);
  const pid_t child = fork();
  if (child < 0) return 1;
  if (child == 0) {
    execvp(argv[first], argv + first);
    std::_Exit(127);
  }
  double window_ms = -1, game_ms = -1;
  timespec tick = start;
  while (ms_since(start) < kGiveUpMs) {
    advance(tick);
    clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &tick, nullptr);
    const Seen seen = look(display, root, x, height, root_colour);
    const double now = ms_since(start);
    if (seen.window && window_ms < 0) window_ms = now;
    if (seen.header && game_ms < 0) game_ms = now;
    if (window_ms >= 0 && (!game || game_ms >= 0)) break;
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "%s ended before its window showed\n", argv[first]);
      return 1;
    }
  }
  usleep(static_cast<useconds_t>(hold_ms) * 1000);
  const long peak = peak_memory_kb(child);
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  XCloseDisplay(display);
  if (window_ms < 0 || (game && game_ms < 0)) {
    std::fprintf(stderr, "%s: no %s within %.0f ms\n", argv[first],
                 window_ms < 0 ? "window" : "game", kGiveUpMs);
    return 1;
  }
  if (game) {
    std::printf("window_ms=%.1f game_ms=%.1f vmhwm_kb=%ld\n", window_ms, game_ms, peak);
  } else {
    std::printf("window_ms=%.1f game_ms=- vmhwm_kb=%ld\n", window_ms, peak);
  }
  return 0;
}
