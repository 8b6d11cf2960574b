// Painting of the bevelled panel: highlight white and shadow grey, as the desktop draws a
// raised or lowered edge.
#include "bevel_panel.h"

#include <QPainter>

namespace korvelix {
namespace {

const QColor kHighlight{255, 255, 255};
const QColor kShadow{128, 128, 128};
const QColor kDarkShadow{64, 64, 64};
const QColor kLight{227, 227, 227};
constexpr int kSingleBorder = 2;

// Draws `width` nested one-pixel frames, top-left in one colour and bottom-right in the
// other, and shrinks the rectangle past them.
void frame_3d(QPainter& painter, QRect& rect, const QColor& top_left, const QColor& bottom_right,
              int width) {
  for (int i = 0; i < width; ++i) {
    painter.fillRect(rect.left(), rect.top(), rect.width(), 1, top_left);
    painter.fillRect(rect.left(), rect.top(), 1, rect.height(), top_left);
    painter.fillRect(rect.left(), rect.bottom(), rect.width(), 1, bottom_right);
    painter.fillRect(rect.right(), rect.top(), 1, rect.height(), bottom_right);
    rect.adjust(1, 1, -1, -1);
  }
}

void bevel(QPainter& painter, QRect& rect, BevelPanel::Bevel kind, int width) {
  if (kind == BevelPanel::Bevel::none) return;
  const bool raised = kind == BevelPanel::Bevel::raised;
  frame_3d(painter, rect, raised ? kHighlight : kShadow, raised ? kShadow : kHighlight, width);
}

}  // namespace

BevelPanel::BevelPanel(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void BevelPanel::set_bevels(Bevel outer, Bevel inner, int bevel_width, int border_width) {
  outer_ = outer;
  inner_ = inner;
  bevel_width_ = bevel_width;
  border_width_ = border_width;
  update();
}

void BevelPanel::set_single_border(bool on) {
  single_border_ = on;
  update();
}

void BevelPanel::set_colour(const QColor& colour) {
  colour_ = colour;
  update();
}

void BevelPanel::set_caption(const QString& caption, Qt::Alignment alignment) {
  caption_ = caption;
  alignment_ = alignment;
  update();
}

QPoint BevelPanel::client_origin() const {
  return single_border_ ? QPoint(kSingleBorder, kSingleBorder) : QPoint(0, 0);
}

void BevelPanel::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  QRect rect = this->rect();
  if (single_border_) {
    frame_3d(painter, rect, kShadow, kHighlight, 1);
    frame_3d(painter, rect, kDarkShadow, kLight, 1);
  }
  bevel(painter, rect, outer_, bevel_width_);
  frame_3d(painter, rect, colour_, colour_, border_width_);
  bevel(painter, rect, inner_, bevel_width_);
  painter.fillRect(rect, colour_);
  if (!caption_.isEmpty()) {
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(rect, static_cast<int>(alignment_ | Qt::AlignVCenter), caption_);
  }
}

}  // namespace korvelix
