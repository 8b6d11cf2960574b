// The statistics window as a player meets it: its whole table in view the first time it
// opens, in either language; and its reset question, whose buttons are in the window's
// language and whose default keeps the figures.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMessageBox>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include "play_record_keeper.h"
#include "qt_texts.h"
#include "ui_test_support.h"
#include "unit_statistics.h"

namespace korvelix {
namespace {

using test::WindowOptions;
using test::WindowUnderTest;

WindowOptions mode_on(bool english) {
  WindowOptions options;
  options.settings = std::string("[KORVELIX]\r\nLANGUAGE=") + (english ? "ENGLISH" : "FRENCH") +
                     "\r\nLEVEL=1\r\nUNIQUE=1\r\n";
  return options;
}

// Every column and row of the table lies inside the part of the table that shows, each as
// wide and as high as its contents ask, the headers included.
void expect_whole_table_in_view(const QTableWidget& grid, const char* language) {
  SCOPED_TRACE(language);
  const QHeaderView& columns = *grid.horizontalHeader();
  const QHeaderView& rows = *grid.verticalHeader();
  EXPECT_GE(rows.width(), rows.sizeHint().width()) << "row names cut";
  EXPECT_GE(columns.height(), columns.sizeHint().height());
  for (int column = 0; column < grid.columnCount(); ++column) {
    EXPECT_GE(grid.columnWidth(column), columns.sectionSizeHint(column)) << "column " << column;
    EXPECT_GE(grid.columnWidth(column),
              static_cast<const QAbstractItemView&>(grid).sizeHintForColumn(column))
        << "column " << column;
    EXPECT_GE(grid.columnViewportPosition(column), 0) << "column " << column;
    EXPECT_LE(grid.columnViewportPosition(column) + grid.columnWidth(column),
              grid.viewport()->width())
        << "column " << column << " of " << grid.columnCount() << " in a table " << grid.width()
        << " px wide";
  }
  for (int row = 0; row < grid.rowCount(); ++row) {
    EXPECT_GE(grid.rowHeight(row), static_cast<const QAbstractItemView&>(grid).sizeHintForRow(row))
        << "row " << row;
    EXPECT_GE(grid.rowViewportPosition(row), 0) << "row " << row;
    EXPECT_LE(grid.rowViewportPosition(row) + grid.rowHeight(row), grid.viewport()->height())
        << "row " << row;
  }
  // And the window holds the table.
  EXPECT_TRUE(grid.window()->rect().contains(grid.geometry())) << "table outside its window";
}

TEST(StatisticsWindowFirstShown, ShowsItsWholeTableInEitherLanguage) {
  for (const bool english : {false, true}) {
    WindowUnderTest window(mode_on(english));
    TForm1& form = window.form();
    form.show();
    form.Timerdebut->stop();
    form.TimerdebutTimer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    form.MenuStatistiques->trigger();
    TFormStatistics* statistics = form.play_record().statistics_window();
    ASSERT_NE(statistics, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statistics));
    expect_whole_table_in_view(*statistics->GridStatistics, english ? "English" : "French");
    // Shown again after a language switch: the other language's longer words still fit.
    statistics->hide();
    (english ? form.MenuFrancais : form.MenuEnglish)->trigger();
    form.MenuStatistiques->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(statistics));
    expect_whole_table_in_view(*statistics->GridStatistics, english ? "to French" : "to English");
  }
}

// What the reset question showed and did.
struct SeenQuestion {
  QStringList buttons;
  QString default_button;
  bool shown = false;
};

// Clicks Reset with the real question, then, once the box is up, presses `key` on whatever
// has the keyboard (or clicks the button `click` names when `key` is 0).
SeenQuestion answer_reset(TFormStatistics& statistics, int key, QMessageBox::StandardButton click) {
  SeenQuestion seen;
  QTimer poll;
  poll.setInterval(10);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || seen.shown) return;
    seen.shown = true;
    for (QAbstractButton* button : box->buttons()) seen.buttons << button->text();
    if (box->defaultButton() != nullptr) seen.default_button = box->defaultButton()->text();
    if (key != 0) {
      QWidget* focus = QApplication::focusWidget();
      QTest::keyClick(focus != nullptr && focus->window() == box ? focus : box,
                      static_cast<Qt::Key>(key));
    } else {
      box->button(click)->click();
    }
    // A box the key left open would hang the test: closed the way Escape would.
    if (box->isVisible()) box->reject();
  });
  poll.start();
  statistics.BitBtnReset->click();
  poll.stop();
  return seen;
}

TEST(StatisticsResetQuestion, NoIsTheDefaultAndItsButtonsAreInTheWindowsLanguage) {
  struct Case {
    bool english;
    int key;  // 0: the button `click` is clicked
    QMessageBox::StandardButton click;
    bool reset;
  };
  const Case cases[] = {
      {false, Qt::Key_Return, QMessageBox::NoButton, false},
      {false, Qt::Key_Enter, QMessageBox::NoButton, false},
      {false, Qt::Key_Escape, QMessageBox::NoButton, false},
      {false, 0, QMessageBox::Yes, true},
      {true, Qt::Key_Return, QMessageBox::NoButton, false},
      {true, Qt::Key_Escape, QMessageBox::NoButton, false},
      {true, 0, QMessageBox::Yes, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << (c.english ? "English" : "French") << " key " << c.key);
    follow_window_language_in_qt_texts(c.english);
    int resets = 0;
    TFormStatistics statistics(nullptr, [&resets] { ++resets; });
    statistics.show_statistics(PlayStatistics{}, c.english);
    statistics.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&statistics));
    const SeenQuestion seen = answer_reset(statistics, c.key, c.click);
    ASSERT_TRUE(seen.shown);
    EXPECT_EQ(seen.buttons.size(), 2);
    EXPECT_TRUE(seen.buttons.contains(c.english ? "&Yes" : "&Oui"))
        << seen.buttons.join(' ').toStdString();
    EXPECT_TRUE(seen.buttons.contains(c.english ? "&No" : "&Non"))
        << seen.buttons.join(' ').toStdString();
    EXPECT_EQ(seen.default_button, c.english ? "&No" : "&Non");
    EXPECT_EQ(resets, c.reset ? 1 : 0);
  }
  follow_window_language_in_qt_texts(false);
}

// The main window puts Qt's texts in its language from the start and at every switch, back
// and forth.
TEST(QtTextsInTheWindowsLanguage, FollowStartUpAndEverySwitch) {
  const auto yes_text = [] {
    QMessageBox box(QMessageBox::Question, QString(), QString(),
                    QMessageBox::Yes | QMessageBox::No);
    return box.button(QMessageBox::Yes)->text();
  };
  follow_window_language_in_qt_texts(true);
  WindowUnderTest window(mode_on(false));
  EXPECT_EQ(yes_text(), "&Oui");
  for (int round = 0; round < 2; ++round) {
    window.form().MenuEnglish->trigger();
    EXPECT_EQ(yes_text(), "&Yes") << round;
    window.form().MenuFrancais->trigger();
    EXPECT_EQ(yes_text(), "&Oui") << round;
  }
}

}  // namespace
}  // namespace korvelix
