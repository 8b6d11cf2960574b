// The clock label and its accessible object, whose name is read at each question.
#include "clock_label.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace korvelix {
namespace {

class ClockAccessible : public QAccessibleWidget {
 public:
  explicit ClockAccessible(ClockLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return static_cast<ClockLabel*>(widget())->spoken();
    return QAccessibleWidget::text(t);
  }
};

QAccessibleInterface* clock_factory(const QString&, QObject* object) {
  if (auto* label = qobject_cast<ClockLabel*>(object)) return new ClockAccessible(label);
  return nullptr;
}

}  // namespace

ClockLabel::ClockLabel(QWidget* parent) : QLabel(parent) {
  static const bool installed = [] {
    QAccessible::installFactory(clock_factory);
    return true;
  }();
  (void)installed;
  // A label without an accessible name tells clients its new name at every setText; with
  // one it says nothing, and the name above is what they read when they ask.
  setAccessibleName(QStringLiteral("clock"));
}

QSize ClockLabel::sizeHint() const {
  QSize size = QLabel::sizeHint();
  if (minimumWidth() == maximumWidth()) size.setWidth(minimumWidth());
  return size;
}

QSize ClockLabel::minimumSizeHint() const {
  QSize size = QLabel::minimumSizeHint();
  if (minimumWidth() == maximumWidth()) size.setWidth(minimumWidth());
  return size;
}

}  // namespace korvelix
