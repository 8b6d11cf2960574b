// The modal error box: an error icon, the title, the text and one OK button.
#pragma once

#include "platform.h"

namespace korvelix {

class QtErrorReporter final : public ErrorReporter {
 public:
  // Returns when the user has closed the box.
  void show_error(QWidget* parent, const QString& title, const QString& text) override;
};

}  // namespace korvelix
