// The services the program asks of its desktop, each behind a small interface so the
// window can be tested without sound, browser or help viewer. The program passes the
// Qt implementations; tests pass recorders.
#pragma once

#include <QString>

class QWidget;

namespace korvelix {

// Plays a wave file, looked up by name in the current directory, without waiting.
// A missing or unplayable file is silent.
class SoundPlayer {
 public:
  virtual ~SoundPlayer() = default;
  virtual void play_async(const QString& file_name) = 0;
  // Gets ready to play, ahead of the first sound; called once the first game is on screen.
  // A player with nothing to get ready does nothing.
  virtual void prepare() {}
};

// Opens an address with the desktop's default handler; a faulty one opens nothing.
class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  virtual void open_url(const QString& url) = 0;
};

// Shows the contents of a help file (a name relative to the current directory). A missing
// file is reported by the viewer itself, in English when `english` is set and in French
// otherwise: the caller's language.
class HelpViewer {
 public:
  virtual ~HelpViewer() = default;
  virtual void show_contents(QWidget* owner, const QString& help_file, bool english) = 0;
};

// A modal error box with one OK button.
class ErrorReporter {
 public:
  virtual ~ErrorReporter() = default;
  virtual void show_error(QWidget* parent, const QString& title, const QString& text) = 0;
};

struct Platform {
  SoundPlayer& sound;
  UrlOpener& url;
  HelpViewer& help;
  ErrorReporter& errors;
};

}  // namespace korvelix
