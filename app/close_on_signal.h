// Ending the program by a signal as by a close: SIGTERM (a desktop's logout, `kill`),
// SIGHUP (the terminal going away) and SIGINT (Ctrl+C) close the main window on the event
// loop, which saves the settings as the close button does, and the program then ends by
// that same signal, as it would have without this.
//
// The handler only records the signal and writes a byte into a pipe (the self-pipe way:
// write is safe inside a handler, saving a file is not); a socket notifier on the pipe's
// other end does the closing on the window's thread. The handler may run on any thread,
// so what it shares is one lock-free std::atomic<int>.
//
// Signals in a row, in any mix (a session manager sends SIGTERM then SIGHUP at logout):
// - the first one wins: the settings are saved once and the program ends by the first
//   signal's number, whatever came after. The first is the first a handler sees: two
//   signals that wait at once are handed over by the kernel in the order of their numbers,
//   and two handlers on two threads at once race for the one compare-and-swap (on one
//   thread, the three wait while a handler runs);
// - a signal that comes while the first waits for the event loop, or while the save runs,
//   is absorbed: the save is never cut short and never done twice;
// - a signal that finds the program waiting for a person after the save (an error box
//   nobody answers) ends it at once, with the first signal's status: such a box runs an
//   event loop of its own, where the notifier sees the further signal.
// A byte that cannot be read (EINTR, EAGAIN on a spurious wake) leaves the notifier on.
// Once the event loop has returned, end_signal_handling() gives the three signals back
// their default action, and a signal caught but not yet acted on ends the program.
//
// SIGPIPE never ends the program: a standard error that is a pipe nobody reads (`korvelix
// 2>&1 | true`) would otherwise kill it at Qt's first warning. Its handler does nothing,
// which, unlike ignoring it, is not passed on to the programs the game starts (a browser).
#pragma once

class QWidget;

namespace korvelix {

// SIGPIPE's do-nothing handler, for the program's whole run. Call before the application
// object is made.
void survive_broken_pipes();

// Installs the handlers. `window` is the main window; it must outlive the event loop.
// Returns false when the pipe could not be made, in which case the signals keep their
// default action.
bool close_on_signals(QWidget& window);

// Closes `window` (the close button's path, which saves the settings), then ends the
// program by `number` with the signal's default action.
[[noreturn]] void close_then_raise(QWidget& window, int number);

// After the event loop: the default actions back, and the end a caught signal asked for.
void end_signal_handling();

}  // namespace korvelix
