// Centring: half the difference, halves to the even neighbour, negative when the window
// is larger than the screen.
#include "window_centring.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

#include "ui_test_support.h"

namespace korvelix {
namespace {

TEST(WindowCentring, HalvesTheDifferenceRoundingHalvesToEven) {
  struct Case {
    int difference;
    int offset;
  };
  const Case cases[] = {
      {0, 0},     {1, 0},  {2, 1},   {3, 2},   {5, 2},      {101, 50},   {103, 52},
      {322, 161}, {-1, 0}, {-3, -2}, {-5, -2}, {-101, -50}, {-103, -52}, {-322, -161},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(centred_offset(1000 + c.difference, 1000), c.offset) << c.difference;
    EXPECT_EQ(centred_offset(c.difference, 0), c.offset) << c.difference;
  }
}

TEST(WindowCentring, TheMainWindowIsCentredOnTheScreenWhenMade) {
  test::WindowUnderTest window;
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect outer = window->frameGeometry();
  // The client area with the menu bar: 702 wide and taller than 495.
  EXPECT_EQ(outer.width(), 702);
  EXPECT_GT(outer.height(), 495);
  EXPECT_EQ(outer.left(), centred_offset(screen.width(), outer.width()));
  EXPECT_EQ(outer.top(), centred_offset(screen.height(), outer.height()));
}

// The offscreen platform, like a window manager, adds a frame when the window shows: the
// first show centres the window again by its framed outer size. A window moved after that
// stays where it was put, even across a later show.
TEST(WindowCentring, TheFirstShowCentresByTheFrameLaterShowsNeverMove) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  const QSize unframed = form.frameGeometry().size();
  form.show();
  form.Timerdebut->stop();
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  const QRect outer = form.frameGeometry();
  EXPECT_NE(outer.size(), unframed) << "no frame: this platform cannot show the recentring";
  EXPECT_EQ(outer.left(), centred_offset(screen.width(), outer.width()));
  EXPECT_EQ(outer.top(), centred_offset(screen.height(), outer.height()));

  form.move(10, 20);
  form.hide();
  form.show();
  EXPECT_EQ(form.pos(), QPoint(10, 20));
}

}  // namespace
}  // namespace korvelix
