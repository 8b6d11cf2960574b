// Wiring the about window to the main window, for the program and its tests alike.
#include "info_window_wiring.h"

#include "unit_info.h"
#include "unit_main.h"

namespace korvelix {

void attach_info_window(TForm1& form, UrlOpener& opener) {
  form.set_info_window_maker([&form, &opener] {
    return new TFormInfo(
        &form, opener, [&form] { return form.english(); }, version_text);
  });
}

}  // namespace korvelix
