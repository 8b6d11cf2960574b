// Work the start-up hands to another thread, so that the main thread reaches the window's
// first frame sooner: fontconfig's set-up, reading and parsing its configuration (some
// sixty XML files here), which Qt's font database would otherwise do on the main thread
// at the window's first text. It needs nothing of Qt, so it starts before the application
// object, while the main thread loads the platform plugin and waits for the X server.
//
// The thread must be over before anything of the program forks, changes the current
// folder or reads fontconfig's files: a child forked while another thread holds a lock
// (the allocator's, fontconfig's) inherits the lock without the thread and never gets to
// `exec`, and fontconfig may look up its files by relative names (FONTCONFIG_PATH=.).
// The first fork is libdbus running `dbus-launch` when the first widget's accessibility
// bridge asks for a session bus and there is none; the application object's own making
// (xcb, the generic theme, the compose input method) neither forks nor asks for the bus.
// So the set-up ends with finish_then_enter(), which waits for the thread and only then
// changes the current folder, right after the application object is made.
#pragma once

#include <filesystem>
#include <functional>
#include <thread>

namespace korvelix {

// fontconfig's set-up on a thread of its own. Started only when `start` is true: a program
// that may answer its command line and end without a window would set fontconfig up for
// nothing, and leave what fontconfig keeps for the whole run to a leak checker's report.
class FontconfigSetUp {
 public:
  explicit FontconfigSetUp(bool start);
  // Runs `work` instead of fontconfig's set-up (tests).
  explicit FontconfigSetUp(std::function<void()> work);
  FontconfigSetUp(const FontconfigSetUp&) = delete;
  FontconfigSetUp& operator=(const FontconfigSetUp&) = delete;

  // Waits for the set-up, then makes `folder` the current folder, by its bytes (see
  // program_folder.h); false when that fails. The folder never changes under the set-up.
  bool finish_then_enter(const std::filesystem::path& folder);

 private:
  std::jthread thread_;
};

}  // namespace korvelix
