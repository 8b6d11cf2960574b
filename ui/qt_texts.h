// Qt's own texts (the buttons of its message boxes: Oui and Non, Annuler, the menus of its
// text fields) in the window's language, from the translations Qt ships (Debian's
// qt6-translations-l10n). Without them every such text is English.
#pragma once

namespace korvelix {

// French puts Qt's French translation in place, English takes it away; called at start-up
// and at each language switch, before any box of Qt's can show. A missing translation file
// leaves Qt's English texts.
void follow_window_language_in_qt_texts(bool english);

}  // namespace korvelix
