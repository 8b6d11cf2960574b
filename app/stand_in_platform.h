// Small desktop services for the program until the platform layer provides its own: an
// error box, the browser, and quiet sound and help.
#pragma once

#include "platform.h"

namespace korvelix {

class StandInSound : public SoundPlayer {
 public:
  void play_async(const QString& file_name) override;
};

class StandInUrlOpener : public UrlOpener {
 public:
  void open_url(const QString& url) override;
};

class StandInHelpViewer : public HelpViewer {
 public:
  void show_contents(QWidget* owner, const QString& help_file) override;
};

class StandInErrorReporter : public ErrorReporter {
 public:
  void show_error(QWidget* parent, const QString& title, const QString& text) override;
};

}  // namespace korvelix
