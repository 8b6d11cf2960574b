// The error box on QMessageBox, modal to its parent window.
#include "qt_error_reporter.h"

#include <QMessageBox>

namespace korvelix {

void QtErrorReporter::show_error(QWidget* parent, const QString& title, const QString& text) {
  QMessageBox box(QMessageBox::Critical, title, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

}  // namespace korvelix
