// Runs code that opens a modal message box, notes what the box showed and closes it with
// its first button, so the code returns and the test can look at the box afterwards.
#pragma once

#include <QMessageBox>
#include <QString>
#include <functional>
#include <optional>

namespace korvelix::test {

struct SeenMessageBox {
  QString title;
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  QMessageBox::StandardButtons buttons;
  int button_count = 0;
  bool modal = false;
  Qt::TextFormat text_format = Qt::AutoText;
};

// The box that `action` opened, or nothing when it opened none.
std::optional<SeenMessageBox> watch_message_box(const std::function<void()>& action);

}  // namespace korvelix::test
