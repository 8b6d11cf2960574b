// Ending the program by a signal as by a close: SIGTERM (a desktop's logout, `kill`),
// SIGHUP (the terminal going away) and SIGINT (Ctrl+C) close the main window on the event
// loop, which saves the settings as the close button does, and the program then ends by
// that same signal, as it would have without this.
//
// The handler itself only writes the signal's number into a pipe (the self-pipe way: write
// is safe inside a handler, saving a file is not); a socket notifier on the pipe's other
// end does the closing on the window's thread. A second signal while the first is being
// handled (a save that waits, an error box nobody answers) ends the program at once.
#pragma once

class QWidget;

namespace korvelix {

// Installs the handlers for the program's whole run. `window` is the main window; it
// must outlive the event loop. Returns false when the pipe could not be made, in which
// case the signals keep their default action.
bool close_on_signals(QWidget& window);

}  // namespace korvelix
