// The stand-in services: what Qt Widgets offers directly.
#include "stand_in_platform.h"

#include <QDesktopServices>
#include <QMessageBox>
#include <QUrl>

namespace korvelix {

// Sound needs Qt Multimedia; the program plays on silently until then.
void StandInSound::play_async(const QString&) {}

void StandInUrlOpener::open_url(const QString& url) {
  const QUrl address(url, QUrl::StrictMode);
  if (address.isValid() && !address.scheme().isEmpty()) QDesktopServices::openUrl(address);
}

void StandInHelpViewer::show_contents(QWidget* owner, const QString& help_file) {
  QMessageBox::information(owner, help_file, help_file);
}

void StandInErrorReporter::show_error(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox::critical(parent, title, text);
}

}  // namespace korvelix
