// A timer polls for the active modal widget while the box's own event loop runs.
#include "modal_box_watcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTimer>

namespace korvelix::test {

std::optional<SeenMessageBox> watch_message_box(const std::function<void()>& action) {
  std::optional<SeenMessageBox> seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The cast gives null both when no modal widget is up and when it is not a message box; the
    // next tick looks again.
    if (box == nullptr || seen) return;
    SeenMessageBox found;
    found.title = box->windowTitle();
    found.text = box->text();
    found.icon = box->icon();
    found.modal = box->isModal();
    found.text_format = box->textFormat();
    found.buttons = box->standardButtons();
    found.button_count = static_cast<int>(box->buttons().size());
    // Kept before the click, which can end the box's loop and let `action` go on.
    seen = found;
    box->buttons().front()->click();
  });
  // Must start before `action`, which blocks while a modal box is open; ticks arrive from inside
  // it.
  poll.start();
  action();
  poll.stop();
  return seen;
}

}  // namespace korvelix::test
