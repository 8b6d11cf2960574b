// Wiring the about window to the main window, for the program and its tests alike.
#include "info_window_wiring.h"

#include "unit_info.h"
#include "unit_main.h"

namespace korvelix {

TFormInfo* attach_info_window(TForm1& form, UrlOpener& opener) {
  auto* info = new TFormInfo(
      &form, opener, [&form] { return form.english(); }, version_text);
  form.set_info_window(info);
  return info;
}

}  // namespace korvelix
