// The self-pipe between the signal handler and the event loop.
#include "close_on_signal.h"

#include <fcntl.h>
#include <unistd.h>

#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>

namespace korvelix {
namespace {

constexpr int kSignals[] = {SIGTERM, SIGHUP, SIGINT};

int pipe_ends[2] = {-1, -1};
volatile std::sig_atomic_t signal_pending = 0;

// Only async-signal-safe calls: write, signal, raise.
extern "C" void on_signal(int number) {
  if (signal_pending != 0) {
    // The first one is still being handled: this one ends the program as it always did.
    std::signal(number, SIG_DFL);
    std::raise(number);
    return;
  }
  signal_pending = number;
  const int saved_errno = errno;
  const unsigned char byte = static_cast<unsigned char>(number);
  // Only the first signal gets here, so the pipe holds one byte at most and never fills.
  [[maybe_unused]] const ssize_t wrote = ::write(pipe_ends[1], &byte, 1);
  errno = saved_errno;
}

}  // namespace

bool close_on_signals(QWidget& window) {
  if (::pipe2(pipe_ends, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  auto* notifier = new QSocketNotifier(pipe_ends[0], QSocketNotifier::Read, &window);
  QObject::connect(notifier, &QSocketNotifier::activated, &window, [&window, notifier] {
    notifier->setEnabled(false);
    unsigned char byte = 0;
    if (::read(pipe_ends[0], &byte, 1) != 1) return;
    const int number = byte;
    // The close button's path: the window's close event saves the settings.
    window.close();
    // Then the end the signal asked for, with the status it gives.
    std::signal(number, SIG_DFL);
    std::raise(number);
  });
  struct sigaction action {};
  action.sa_handler = on_signal;
  sigemptyset(&action.sa_mask);
  // A system call the signal interrupts goes on afterwards.
  action.sa_flags = SA_RESTART;
  for (const int number : kSignals) ::sigaction(number, &action, nullptr);
  return true;
}

}  // namespace korvelix
