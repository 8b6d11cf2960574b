// Qt's own texts in the window's language: one translator for the whole program, made once
// and owned by the application.
#include "qt_texts.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace korvelix {

void follow_window_language_in_qt_texts(bool english) {
  static QPointer<QTranslator> french;
  // Qt keeps a translator installed twice twice, and removes one at a time.
  static bool installed = false;
  if (english) {
    if (french && installed) QCoreApplication::removeTranslator(french);
    installed = false;
    return;
  }
  if (installed && french) return;
  if (!french) {
    auto* translator = new QTranslator(QCoreApplication::instance());
    // Qt Widgets' texts are all in qtbase's catalogue.
    if (!translator->load(QStringLiteral("qtbase_fr"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
      delete translator;
      return;
    }
    french = translator;
  }
  installed = QCoreApplication::installTranslator(french);
}

}  // namespace korvelix
