// The error box: modal, error icon, the given title and text as they are, one OK button.
#include "qt_error_reporter.h"

#include <gtest/gtest.h>

#include <QWidget>

#include "modal_box_watcher.h"
#include "qt_printers.h"

namespace korvelix {
namespace {

TEST(QtErrorReporterTest, ShowsTitleAndTextWithOneOkButton) {
  struct Case {
    QString title;
    QString text;
  };
  // The settings read error and the save error the main window reports; markup-like text
  // must show as written.
  const Case cases[] = {
      {"Korvelix", "Cannot open file \"korvelix.ini\". Permission denied."},
      {"Erreur", "korvelix error"},
      {"Korvelix", "<b>not bold</b> & <i>not italic</i>"},
  };
  QWidget parent;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.toStdString());
    QtErrorReporter reporter;
    const auto seen =
        test::watch_message_box([&] { reporter.show_error(&parent, c.title, c.text); });
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->title, c.title);
    EXPECT_EQ(seen->text, c.text);
    EXPECT_EQ(seen->icon, QMessageBox::Critical);
    EXPECT_EQ(seen->buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    EXPECT_EQ(seen->button_count, 1);
    EXPECT_TRUE(seen->modal);
    EXPECT_EQ(seen->text_format, Qt::PlainText);
  }
}

}  // namespace
}  // namespace korvelix
