// The game clock's label on the menu bar. It shows the time as "12:05" and redraws every
// second, but a screen reader hears it only when it asks: its name is worked out at each
// question ("Game time, 12 minutes 5 seconds") and no change is ever announced, so the
// clock is never spoken every second.
#pragma once

#include <QLabel>
#include <functional>

namespace korvelix {

class ClockLabel : public QLabel {
  Q_OBJECT

 public:
  explicit ClockLabel(QWidget* parent = nullptr);

  // A label of fixed width asks for that width, whatever it shows now: the menu bar places
  // its corner widget by its size hint.
  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

  // What a screen reader reads when it asks for the label's name.
  void set_spoken(std::function<QString()> spoken) { spoken_ = std::move(spoken); }
  QString spoken() const { return spoken_ ? spoken_() : text(); }

 private:
  std::function<QString()> spoken_;
};

}  // namespace korvelix
