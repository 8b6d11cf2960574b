// The about window as the program wires it to the main window: owned by the main window,
// reading the main window's English check mark at each show, and shown by the main
// window's Info command.
#pragma once

#include "platform.h"

namespace korvelix {

class TForm1;

// Hands `form` the maker of its about window, which `form` calls the first time Info is
// chosen: nothing of the about window is built before a player asks for it. The about
// window's links open through `opener`. `form` owns the window once made.
void attach_info_window(TForm1& form, UrlOpener& opener);

}  // namespace korvelix
