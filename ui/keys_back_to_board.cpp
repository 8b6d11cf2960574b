// The keys back to the board after another window goes; see keys_back_to_board.h.
#include "keys_back_to_board.h"

#include <QApplication>
#include <QKeyEvent>
#include <QTimer>
#include <QWindow>

namespace korvelix {

KeysBackToBoard::KeysBackToBoard(QWidget& main_window, QWidget& board)
    : QObject(&main_window), main_window_(main_window), board_(&board) {
  qApp->installEventFilter(this);
}

bool KeysBackToBoard::other_window(const QWidget& window) const {
  if (!window.isWindow() || &window == &main_window_) return false;
  const Qt::WindowType type = window.windowType();
  return type != Qt::Popup && type != Qt::ToolTip && type != Qt::SplashScreen;
}

bool KeysBackToBoard::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::Hide:
      if (const auto* window = qobject_cast<const QWidget*>(watched);
          window != nullptr && other_window(*window)) {
        // Once Qt has finished hiding it and chosen where its own focus goes.
        QTimer::singleShot(0, this, &KeysBackToBoard::give_keys_back);
      }
      break;
    case QEvent::WindowActivate:
      // Active again with no visible widget holding the keys: Tab would be the only way out.
      if (watched == &main_window_ && board_ != nullptr) {
        const QWidget* keys = main_window_.focusWidget();
        if (keys == nullptr || !keys->isVisible()) board_->setFocus(Qt::ActiveWindowFocusReason);
      }
      break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
      // A screen reader's bridge holds each key until the reader has seen it, then hands it
      // to the window that had the keys when it was pressed. A key pressed just before or
      // after Escape may so reach a window that has closed since: it goes to the main
      // window, which has the keys now or is about to have them, unless another window
      // of the program has them.
      if (const auto* window = qobject_cast<const QWindow*>(watched);
          window != nullptr && !window->isVisible() && !event->spontaneous() && board_ != nullptr &&
          main_window_.isVisible() &&
          (QApplication::activeWindow() == nullptr ||
           QApplication::activeWindow() == &main_window_)) {
        QWidget* keys = main_window_.focusWidget();
        if (keys == nullptr || !keys->isVisible()) keys = board_;
        const auto& key = static_cast<const QKeyEvent&>(*event);
        QKeyEvent again(key.type(), key.key(), key.modifiers(), key.nativeScanCode(),
                        key.nativeVirtualKey(), key.nativeModifiers(), key.text(),
                        key.isAutoRepeat(), key.count());
        QCoreApplication::sendEvent(keys, &again);
        return true;
      }
      break;
    default:
      break;
  }
  return false;
}

void KeysBackToBoard::give_keys_back() {
  if (board_ == nullptr || !main_window_.isVisible() || main_window_.isMinimized()) return;
  // A modal question or another window of the program keeps the keys it has.
  if (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)
    return;
  const QWidget* active = QApplication::activeWindow();
  if (active != nullptr && active != &main_window_) return;
  // Qt restores the board when the window is activated, wherever the keys were before.
  board_->setFocus(Qt::ActiveWindowFocusReason);
  if (active == nullptr) main_window_.activateWindow();
}

}  // namespace korvelix
