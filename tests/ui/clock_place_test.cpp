// The clock of the single solution mode on the menu bar: in its place at the bar's right end,
// shown whole, in whichever language the window starts and after every language switch.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QTest>

#include "play_record_keeper.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

using test::WindowOptions;
using test::WindowUnderTest;

struct ClockPlace {
  bool visible = false;
  QRect geometry;
  QString text;
};

ClockPlace clock_now(TForm1& form) {
  // What a switch asked of the bar is laid out before the next frame.
  QCoreApplication::processEvents();
  const QLabel& clock = *form.play_record().clock_label();
  return {clock.isVisible(), clock.geometry(), clock.text()};
}

// Shown, whole, inside the bar and clear of every menu title.
void expect_clock_in_place(TForm1& form, const ClockPlace& place, const QRect& first) {
  const QMenuBar& bar = *form.menuBar();
  const QLabel& clock = *form.play_record().clock_label();
  EXPECT_TRUE(place.visible);
  EXPECT_EQ(place.geometry.right(), first.right()) << "the right end moved";
  EXPECT_EQ(place.geometry.top(), first.top());
  EXPECT_TRUE(bar.rect().contains(place.geometry));
  EXPECT_GE(place.geometry.width(), clock.fontMetrics().horizontalAdvance(place.text) +
                                        clock.contentsMargins().left() +
                                        clock.contentsMargins().right());
  for (QAction* item : bar.actions()) {
    if (!item->isVisible()) continue;
    EXPECT_LE(bar.actionGeometry(item).right(), place.geometry.left())
        << item->text().toStdString() << " under the clock";
  }
}

TEST(ClockOnTheMenuBar, KeepsItsPlaceAndShowsAfterEveryLanguageSwitch) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "starting in English" : "starting in French");
    WindowOptions options;
    options.settings = std::string("[KORVELIX]\r\nLANGUAGE=") + (english ? "ENGLISH" : "FRENCH") +
                       "\r\nLEVEL=1\r\nUNIQUE=1\r\n";
    WindowUnderTest window(options);
    TForm1& form = window.form();
    form.show();
    form.Timerdebut->stop();
    form.TimerdebutTimer();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    const ClockPlace first = clock_now(form);
    ASSERT_TRUE(first.visible);
    // The right end of the bar, less the bar's own margin.
    EXPECT_GE(first.geometry.right(), form.menuBar()->width() - 12);
    expect_clock_in_place(form, first, first.geometry);
    bool now_english = english;
    for (int switches = 1; switches <= 5; ++switches) {
      SCOPED_TRACE(testing::Message() << "after " << switches << " switches");
      now_english = !now_english;
      (now_english ? form.MenuEnglish : form.MenuFrancais)->trigger();
      expect_clock_in_place(form, clock_now(form), first.geometry);
    }
  }
}

}  // namespace
}  // namespace korvelix
