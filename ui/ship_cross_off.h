// The mark laid over a picture of the ship panel once that ship is found, in the single
// solution mode: the picture washed pale and struck through with a red bar, so a found ship
// reads as crossed off with or without colour. Drawn by the painter at the screen's density,
// so it stays sharp at 1x and 2x; hidden, the picture under it shows as it always has.
#pragma once

#include <QWidget>

class QLabel;

namespace korvelix {

class ShipCrossOff : public QWidget {
  Q_OBJECT

 public:
  // Covers the picture that `label` shows (a sibling in the same parent), and stays hidden
  // until shown.
  explicit ShipCrossOff(QLabel& label);

 protected:
  void paintEvent(QPaintEvent* event) override;
};

}  // namespace korvelix
