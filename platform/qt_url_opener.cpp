// Opening the author's web page: a strict parse first, then the desktop's handler, whose
// answer is not looked at.
#include "qt_url_opener.h"

#include <QDesktopServices>
#include <QUrl>

namespace korvelix {

bool QtUrlOpener::is_web_address(const QUrl& url) {
  if (!url.isValid() || url.isRelative()) return false;
  const QString scheme = url.scheme();  // QUrl keeps the scheme in lower case
  return (scheme == QLatin1String("http") || scheme == QLatin1String("https")) &&
         !url.host().isEmpty();
}

void QtUrlOpener::open_url(const QString& url) {
  const QUrl parsed(url, QUrl::StrictMode);
  if (!is_web_address(parsed)) return;
  QDesktopServices::openUrl(parsed);
}

}  // namespace korvelix
