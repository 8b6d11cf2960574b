// The help viewer: shows the contents of a help file in a window of its own, owned by the
// window that asked for it and never blocking it. The text takes the keys when the window
// shows: the arrows move a caret through it (a screen reader reads it line by line, or all
// of it), and Escape closes the window.
//
// Help file format. A help file is UTF-8 text (a leading byte-order mark is skipped; lines
// end in LF or CR LF) made of blocks separated by blank lines:
//
//   # Title          the help's title, shown as the first heading and as the window title
//   ## Heading       a section heading
//   - item           an item of a bulleted list; the lines after it continue the item
//                    until a blank line or the next item
//   anything else    a paragraph; its lines are joined with a blank
//
// Everything else is shown exactly as written: there is no inline markup, no link, no
// picture and no HTML, so a help file cannot make the viewer open anything. The files read
// naturally in a text editor too. Only two things are added for the layout's sake, neither
// visible: a run of more than 32 characters without a blank gets a zero-width space after
// every 32, so the window can wrap it, and a list of more than 16 items is laid out as
// several lists that join without a gap. Either way the layout takes time in proportion
// to the file's size, whatever its shape.
#pragma once

#include <QPointer>
#include <QString>
#include <QWidget>

#include "platform.h"

class QTextEdit;

namespace korvelix {

class QtHelpViewer final : public HelpViewer {
 public:
  QtHelpViewer();
  ~QtHelpViewer() override;
  QtHelpViewer(const QtHelpViewer&) = delete;
  QtHelpViewer& operator=(const QtHelpViewer&) = delete;

  // The most of a help file the viewer reads. The help files are about 3 KB; one over
  // 64 KiB is no help text. The text is laid out on the window's thread, in time that grows
  // with its size: a larger file would keep the window busy for longer.
  static constexpr qint64 largest_help_file = 64 * 1024;

  // Reads `help_file` (relative to the current directory) and shows it from the top in the
  // viewer window, which is made the first time and brought to the front after. A file that
  // is missing, cannot be read, is no regular file or is larger than largest_help_file is
  // reported in a message box, modal to `owner`, that names the file, in English when
  // `english` is set and in French otherwise; the viewer window then stays as it was.
  void show_contents(QWidget* owner, const QString& help_file, bool english) override;

  // The viewer window, or null before the first successful show.
  QWidget* window() const { return window_; }

  // The help text as the HTML the viewer shows, every character of the text escaped.
  static QString to_html(const QString& help_text);
  // The text of the first "# " line, or empty when there is none.
  static QString title_of(const QString& help_text);

 private:
  void make_window(QWidget* owner);

  QPointer<QWidget> window_;
  QTextEdit* browser_ = nullptr;
};

}  // namespace korvelix
