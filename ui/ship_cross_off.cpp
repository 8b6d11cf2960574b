// The cross-off mark of a found ship; see ship_cross_off.h.
#include "ship_cross_off.h"

#include <QLabel>
#include <QPainter>

namespace korvelix {
namespace {

const QColor kWash{255, 255, 255, 150};
const QColor kBar{200, 0, 0};
constexpr int kBarHeight = 3;

}  // namespace

ShipCrossOff::ShipCrossOff(QLabel& label) : QWidget(label.parentWidget()) {
  // The picture sits in the label's top left corner at its own size.
  const QSize picture = label.pixmap().deviceIndependentSize().toSize();
  setGeometry(QRect(label.pos(), picture).intersected(label.geometry()));
  setAttribute(Qt::WA_TransparentForMouseEvents);
  setFocusPolicy(Qt::NoFocus);
  hide();
}

void ShipCrossOff::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), kWash);
  // Across the middle of the picture's height, end to end.
  painter.fillRect(0, (height() - kBarHeight) / 2, width(), kBarHeight, kBar);
}

}  // namespace korvelix
