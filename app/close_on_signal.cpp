// The self-pipe between the signal handlers and the event loop; see close_on_signal.h.
#include "close_on_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>

namespace korvelix {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int pipe_ends[2] = {-1, -1};
// The actions the signals had before close_on_signals, given back at the end.
struct sigaction previous[std::size(kSignals)];

// 0 until a signal comes, then the first signal's number for good: the handlers may run on
// any thread at once, and only one compare-and-swap can win.
std::atomic<int> first_signal{0};
// Set on the window's thread when the close begins; from then on a signal is news only to
// an event loop run by what the close waits for (an error box).
std::atomic<bool> closing{false};
static_assert(std::atomic<int>::is_always_lock_free && std::atomic<bool>::is_always_lock_free,
              "shared with signal handlers");

// Only async-signal-safe calls: write, and lock-free atomics.
extern "C" void on_signal(int number) {
  const int saved_errno = errno;
  int none = 0;
  const bool first = first_signal.compare_exchange_strong(none, number);
  // A signal while the first waits for the event loop is absorbed here: the byte already
  // in the pipe stands for both.
  if (first || closing.load()) {
    const unsigned char byte = 1;
    // A full pipe already holds news enough.
    [[maybe_unused]] const ssize_t wrote = ::write(pipe_ends[1], &byte, 1);
  }
  errno = saved_errno;
}

extern "C" void on_broken_pipe(int) {}

[[noreturn]] void raise_default(int number) {
  std::signal(number, SIG_DFL);
  std::raise(number);
  // Only when the signal is blocked on this thread: the same status a shell reports.
  std::_Exit(128 + number);
}

// What the notifier does with the pipe's news.
void on_pipe_readable(QWidget& window) {
  unsigned char bytes[64];
  ssize_t got = 0;
  do {
    got = ::read(pipe_ends[0], bytes, sizeof bytes);
  } while (got < 0 && errno == EINTR);
  // EAGAIN: woken for nothing. The notifier stays on for the next signal.
  if (got <= 0) return;
  const int number = first_signal.load();
  if (number == 0) return;
  // The close has begun and waits for a person: a further signal ends it now.
  if (closing.load()) raise_default(number);
  close_then_raise(window, number);
}

}  // namespace

void survive_broken_pipes() {
  struct sigaction current {};
  if (::sigaction(SIGPIPE, nullptr, &current) == 0 && current.sa_handler == SIG_IGN) return;
  struct sigaction action {};
  action.sa_handler = on_broken_pipe;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  ::sigaction(SIGPIPE, &action, nullptr);
}

bool close_on_signals(QWidget& window) {
  if (::pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  auto* notifier = new QSocketNotifier(pipe_ends[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window,
                   [&window] { on_pipe_readable(window); });
  struct sigaction action {};
  action.sa_handler = on_signal;
  // While one runs on a thread, the others wait: a second signal would otherwise be handed
  // over at once on top of the first, and its handler would run first.
  sigemptyset(&action.sa_mask);
  for (const int number : kSignals) sigaddset(&action.sa_mask, number);
  // A system call the signal interrupts goes on afterwards.
  action.sa_flags = SA_RESTART;
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    ::sigaction(kSignals[i], nullptr, &previous[i]);
    // A signal ignored from the start (nohup, a shell's background job) stays ignored.
    if (previous[i].sa_handler == SIG_IGN) continue;
    ::sigaction(kSignals[i], &action, nullptr);
  }
  return true;
}

void close_then_raise(QWidget& window, int number) {
  closing.store(true);
  // The close button's path: the window's close event saves the settings.
  window.close();
  // Then the end the signal asked for, with the status it gives.
  raise_default(number);
}

void end_signal_handling() {
  for (std::size_t i = 0; i < std::size(kSignals); ++i) {
    if (pipe_ends[0] >= 0) ::sigaction(kSignals[i], &previous[i], nullptr);
  }
  // Caught after the last look at the pipe: the window is closed and saved already.
  if (const int number = first_signal.load(); number != 0) raise_default(number);
}

}  // namespace korvelix
