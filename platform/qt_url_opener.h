// Opens a web address in the user's browser through the desktop's default handler.
#pragma once

#include <QString>

#include "platform.h"

class QUrl;

namespace korvelix {

// Only a well-formed http or https address with a host is handed to
// QDesktopServices::openUrl; anything else (empty text, "Http://", a bare word, a file path,
// another scheme) opens nothing and reports nothing. The text never reaches a shell.
class QtUrlOpener final : public UrlOpener {
 public:
  void open_url(const QString& url) override;

  // Whether open_url would pass this address on.
  static bool is_web_address(const QUrl& url);
};

}  // namespace korvelix
