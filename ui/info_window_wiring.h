// The about window as the program wires it to the main window: made hidden, owned by the
// main window, reading the main window's English check mark at each show, and shown by
// the main window's Info command.
#pragma once

#include "platform.h"

namespace korvelix {

class TForm1;
class TFormInfo;

// Makes the about window for `form` and hands it to `form` for its Info command. The about
// window's links open through `opener`. `form` owns the window.
TFormInfo* attach_info_window(TForm1& form, UrlOpener& opener);

}  // namespace korvelix
