// The link label: its construction in the order the windows rely on, and its click.
#include "label_url.h"

#include <QFont>
#include <QMouseEvent>
#include <QPalette>
#include <algorithm>

namespace korvelix {

TLabelUrl::TLabelUrl(UrlOpener& opener, QWidget* parent) : QLabel(parent), opener_(&opener) {
  QPalette colours = palette();
  colours.setColor(QPalette::WindowText, QColor(0, 0, 255));
  setPalette(colours);
  QFont underlined = font();
  underlined.setBold(false);
  underlined.setItalic(false);
  underlined.setStrikeOut(false);
  underlined.setUnderline(true);
  setFont(underlined);
  setCursor(Qt::PointingHandCursor);
  setUrl(QString());
  // Comes after setUrl, which has just replaced the caption with the empty address; the other way
  // round the label would start blank.
  setText(QStringLiteral("Http://"));
  // Connected first, so url_click runs before the slots others connect directly to clicked.
  connect(this, &TLabelUrl::clicked, this, [this] { url_click(this); });
}

void TLabelUrl::setUrl(const QString& url) {
  url_ = url;
  setText(url);
}

void TLabelUrl::widen_to_caption() {
  const int needed = fontMetrics().horizontalAdvance(text()) + 2 * margin() + 4;
  if (needed <= width()) return;
  const int room = parentWidget() != nullptr ? parentWidget()->width() : needed;
  const int new_width = std::min(needed, room);
  // Keeps the centre: x 38, width 134 and 180 needed in a parent 209 wide give 38 + 67 - 90 = 15,
  // within the 0 to 29 allowed.
  int left = x() + width() / 2 - new_width / 2;
  left = std::clamp(left, 0, std::max(0, room - new_width));
  setGeometry(left, y(), new_width, height());
}

void TLabelUrl::url_click(QObject* sender) {
  // An empty handler would throw if called. The address is read afterwards, so a handler that
  // calls setUrl changes what this click opens.
  if (OnClick) OnClick(sender);
  opener_->open_url(url_);
}

void TLabelUrl::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) pressed_ = true;
  QLabel::mousePressEvent(event);
}

void TLabelUrl::mouseReleaseEvent(QMouseEvent* event) {
  // Worked out before pressed_ is cleared; a release dragged off the label is no click.
  const bool click =
      event->button() == Qt::LeftButton && pressed_ && rect().contains(event->position().toPoint());
  if (event->button() == Qt::LeftButton) pressed_ = false;
  QLabel::mouseReleaseEvent(event);
  if (click) emit clicked();
}

}  // namespace korvelix
