// A UrlOpener that only notes the addresses it is asked to open, and readable printing of
// the Qt values the window tests compare.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <ostream>

#include "platform.h"

namespace korvelix::test {

class RecordingUrlOpener final : public UrlOpener {
 public:
  void open_url(const QString& url) override { opened << url; }
  QStringList opened;
};

}  // namespace korvelix::test

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out) {
  *out << '[' << list.join(QStringLiteral(", ")).toStdString() << ']';
}
inline void PrintTo(const QPoint& point, std::ostream* out) {
  *out << '(' << point.x() << ", " << point.y() << ')';
}
inline void PrintTo(const QRect& rect, std::ostream* out) {
  *out << '(' << rect.x() << ", " << rect.y() << ", " << rect.width() << " x " << rect.height()
       << ')';
}
QT_END_NAMESPACE
