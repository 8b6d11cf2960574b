// Work the start-up hands to other threads, so that the main thread reaches the window's
// first frame sooner. Each piece is work the program does anyway, done the same way, only
// earlier and beside the main thread:
//
// - fontconfig's set-up: reading and parsing its configuration (some sixty XML files here),
//   which Qt's font database would otherwise do on the main thread at the window's first
//   text. It needs nothing of Qt, so it starts before the application object, while the
//   main thread loads the platform plugin and waits for the X server;
// - the session bus connection, which Qt's accessibility support asks for at the first
//   widget and which, on a display with no session bus, first waits for `dbus-launch` to
//   find or start one. Qt keeps one connection to the session bus per process: the first
//   widget finds this one made, or waits for it. Meanwhile the main thread decodes the
//   icon and loads the fonts, which touch no widget.
#pragma once

#include <thread>

namespace korvelix {

// fontconfig's set-up on a thread of its own. Made before the application object; wait()
// before the first text. Started only when `start` is true: a program that may answer its
// command line and end without a window would set fontconfig up for nothing, and leave
// what fontconfig keeps for the whole run to a leak checker's report.
class FontconfigSetUp {
 public:
  explicit FontconfigSetUp(bool start);
  FontconfigSetUp(const FontconfigSetUp&) = delete;
  FontconfigSetUp& operator=(const FontconfigSetUp&) = delete;
  // Returns once fontconfig has its configuration, so that Qt does not read it a second time.
  void wait();

 private:
  std::jthread thread_;
};

// The session bus connection on a thread of its own. Made once the application object
// exists, and ended before it is: the destructor waits for the connection, which Qt makes
// in the application's name.
class SessionBusConnection {
 public:
  SessionBusConnection();
  SessionBusConnection(const SessionBusConnection&) = delete;
  SessionBusConnection& operator=(const SessionBusConnection&) = delete;

 private:
  std::jthread thread_;
};

}  // namespace korvelix
