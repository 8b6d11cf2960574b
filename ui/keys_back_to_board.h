// The keys go back to the board whenever another window of the program goes away: the
// about window, the help, the statistics or a message, closed by Escape, by its button or
// by the window manager. Left to the window manager and Qt, the main window may come back
// active with no widget holding the keys, and a key that a screen reader's bridge was still
// holding when its window closed reaches a hidden window and is lost.
#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace korvelix {

class KeysBackToBoard : public QObject {
  Q_OBJECT

 public:
  // Watches every window of the application for the life of `main_window`, which owns it.
  KeysBackToBoard(QWidget& main_window, QWidget& board);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // Another of the program's windows has gone: the main window takes the keys again, on the
  // board, unless another window of the program is active by now.
  void give_keys_back();
  // Whether `window` is one of the program's own windows other than the main one (not a
  // menu or a tooltip).
  bool other_window(const QWidget& window) const;

  QWidget& main_window_;
  QPointer<QWidget> board_;
};

}  // namespace korvelix
