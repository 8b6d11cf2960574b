// TLabelUrl: a text label that opens a web address in the user's browser when clicked.
#pragma once

#include <QLabel>
#include <QString>
#include <functional>

#include "platform.h"

namespace korvelix {

class TLabelUrl : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Url READ Url WRITE setUrl)

 public:
  // The handler type of the label's events; it receives the label as sender.
  using NotifyEvent = std::function<void(QObject* sender)>;

  // Blue, underlined, with the hand pointer and the caption "Http://"; its address is
  // empty, so a click opens nothing until setUrl.
  explicit TLabelUrl(UrlOpener& opener, QWidget* parent = nullptr);

  QString Url() const { return url_; }
  // Stores the address and shows it as the caption. A caption set afterwards (setText)
  // leaves the address as it is.
  void setUrl(const QString& url);

  void set_opener(UrlOpener& opener) { opener_ = &opener; }

  // Widens the label about its centre so the whole caption shows, without passing the
  // edges of its parent: the windows' designs size their link labels for a short address.
  void widen_to_caption();

  // Runs first at a click, with the label as sender.
  NotifyEvent OnClick;
  // Kept with the label for a window design to fill; the label never calls it.
  NotifyEvent OnUrlClick;

  // The label's own reaction to a click: OnClick, then the address handed to the opener,
  // whose outcome is not looked at.
  void url_click(QObject* sender);

 signals:
  // The ordinary click of the label: the left button pressed and released on it.
  void clicked();

 protected:
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  UrlOpener* opener_;
  QString url_;
  bool pressed_ = false;
};

}  // namespace korvelix
