// Painting of the bevelled panel: each ring is drawn from the outside in, top and left
// sides in one colour, bottom and right in another, as a raised or sunken edge looks.
#include "bevel_panel.h"

#include <QPaintEvent>
#include <QPainter>

namespace korvelix {
namespace {

// Draws `width` rings just inside `rect` and shrinks `rect` past them.
void draw_rings(QPainter& painter, QRect& rect, const QColor& top_left, const QColor& bottom_right,
                int width) {
  // Stops once the rectangle is used up, so a panel smaller than its frame is safe to draw; a
  // width of 0 draws nothing.
  for (int i = 0; i < width && rect.width() > 0 && rect.height() > 0; ++i) {
    painter.setPen(top_left);
    // Top and left stop one pixel short: the top right and bottom left corners belong to the other
    // colour.
    painter.drawLine(rect.left(), rect.top(), rect.right() - 1, rect.top());
    painter.drawLine(rect.left(), rect.top(), rect.left(), rect.bottom() - 1);
    painter.setPen(bottom_right);
    painter.drawLine(rect.left(), rect.bottom(), rect.right(), rect.bottom());
    painter.drawLine(rect.right(), rect.top(), rect.right(), rect.bottom());
    rect.adjust(1, 1, -1, -1);
  }
}

}  // namespace

// The palette's button colour is read once, here; the edge colours are read again at each paint.
BevelPanel::BevelPanel(QWidget* parent)
    : QWidget(parent), color_(palette().color(QPalette::Button)) {}

void BevelPanel::set_bevels(Bevel outer, Bevel inner, int bevel_width) {
  outer_ = outer;
  inner_ = inner;
  bevel_width_ = bevel_width;
  update();
}

void BevelPanel::set_border_width(int width) {
  border_width_ = width;
  update();
}

// Call this before place(): children already placed do not move when the edge changes.
void BevelPanel::set_single_border(bool single) {
  single_border_ = single;
  update();
}

void BevelPanel::set_color(const QColor& color) {
  color_ = color;
  update();
}

void BevelPanel::set_caption(const QString& caption, Qt::Alignment alignment) {
  caption_ = caption;
  alignment_ = alignment;
  update();
}

// The parent comes first, since the geometry is relative to it. Qt hides a widget that changes
// parent, so one already showing needs show() again.
void BevelPanel::place(QWidget* child, int left, int top, int width, int height) {
  child->setParent(this);
  child->setGeometry(left + edge(), top + edge(), width, height);
}

void BevelPanel::paintEvent(QPaintEvent* /*event*/) {
  QPainter painter(this);
  const QPalette& colours = palette();
  const QColor highlight = colours.color(QPalette::Light);
  const QColor shadow = colours.color(QPalette::Dark);
  QRect rect = this->rect();
  if (single_border_) {
    // Two rings of one pixel each, which edge() must match.
    draw_rings(painter, rect, shadow, highlight, 1);
    draw_rings(painter, rect, colours.color(QPalette::Shadow), colours.color(QPalette::Midlight),
               1);
  }
  const auto bevel = [&](Bevel kind) {
    switch (kind) {
      case Bevel::none:
        break;
      case Bevel::raised:
        draw_rings(painter, rect, highlight, shadow, bevel_width_);
        break;
      case Bevel::lowered:
        draw_rings(painter, rect, shadow, highlight, bevel_width_);
        break;
      case Bevel::space:
        draw_rings(painter, rect, color_, color_, bevel_width_);
        break;
    }
  };
  // Each step starts where the last left `rect`. With a single border, two bevels of width 1 and a
  // border of 3, a 100 by 50 panel loses 2 + 1 + 3 + 1 = 7 pixels a side, leaving 86 by 36.
  bevel(outer_);
  draw_rings(painter, rect, color_, color_, border_width_);
  bevel(inner_);
  painter.fillRect(rect, color_);
  if (!caption_.isEmpty()) {
    painter.setPen(colours.color(QPalette::WindowText));
    painter.setFont(font());
    // Aligned within what the frame leaves, not the whole widget.
    painter.drawText(rect, static_cast<int>(alignment_), caption_);
  }
}

}  // namespace korvelix
