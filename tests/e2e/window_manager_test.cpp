// The real program under a window manager that frames its windows with a title bar
// (openbox), on an X server of its own: the outer frame must sit in the middle of the
// screen, not half a title bar low.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QThread>
#include <cmath>
#include <cstdio>
#include <filesystem>

#include "running_game.h"
#include "temp_folder.h"
#include "x_frame.h"

namespace korvelix::e2e {
namespace {

// Openbox for the length of a test, with a home of its own so no personal configuration
// applies.
class WindowManager {
 public:
  WindowManager() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), QString::fromStdString(home_.path().string()));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                       QString::fromStdString((home_.path() / ".config").string()));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start(QStringLiteral("openbox"), {QStringLiteral("--sm-disable")});
  }
  ~WindowManager() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }
  WindowManager(const WindowManager&) = delete;
  WindowManager& operator=(const WindowManager&) = delete;

  // Whether it took charge of the display within `timeout_ms`.
  bool wait_until_running(int timeout_ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < timeout_ms) {
      if (window_manager_running()) return true;
      if (process_.state() == QProcess::NotRunning) return false;
      QThread::msleep(50);
    }
    return false;
  }
  QString output() { return QString::fromLocal8Bit(process_.readAll()); }

 private:
  test::TempFolder home_;
  QProcess process_;
};

bool same_place(const OuterFrame& a, const OuterFrame& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
}

// The frame once the window manager has framed the window and nothing has moved it for
// half a second; nothing when that does not happen within `timeout_ms`.
std::optional<OuterFrame> settled_frame(std::uint64_t window, int timeout_ms) {
  QElapsedTimer clock;
  clock.start();
  std::optional<OuterFrame> last;
  QElapsedTimer still;
  while (clock.elapsed() < timeout_ms) {
    const std::optional<OuterFrame> now = outer_frame(window);
    if (!now || !now->framed) {
      last.reset();
    } else if (!last || !same_place(*last, *now)) {
      last = now;
      still.start();
    } else if (still.elapsed() >= 500) {
      return last;
    }
    QThread::msleep(25);
  }
  return std::nullopt;
}

TEST(WindowManager, TheFramedWindowIsCentredOnTheScreen) {
  WindowManager openbox;
  ASSERT_TRUE(openbox.wait_until_running(10000))
      << "openbox did not start: " << openbox.output().toStdString();

  RunningGame game;
  ASSERT_TRUE(game.launch({}));
  ASSERT_TRUE(game.find_window());
  const std::optional<OuterFrame> frame = settled_frame(game.window_id(), 10000);
  ASSERT_TRUE(frame.has_value()) << "the window manager never framed the window";

  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // The frame holds a title bar: it is taller than the window with its menu bar.
  EXPECT_GT(frame->height, 495 + 10);
  const double centre_x = frame->x + frame->width / 2.0;
  const double centre_y = frame->y + frame->height / 2.0;
  EXPECT_LE(std::abs(centre_x - screen.width() / 2), 2.0)
      << "frame " << frame->x << "," << frame->y << " " << frame->width << "x" << frame->height;
  EXPECT_LE(std::abs(centre_y - screen.height() / 2), 2.0)
      << "frame " << frame->x << "," << frame->y << " " << frame->width << "x" << frame->height;

  std::printf("screen %dx%d, frame at %d,%d, %dx%d\n", screen.width(), screen.height(), frame->x,
              frame->y, frame->width, frame->height);

  // The first game comes as usual, and the window stays where it is.
  ASSERT_TRUE(game.find_window());
  ASSERT_TRUE(game.wait_for_board());
  const std::optional<OuterFrame> later = outer_frame(game.window_id());
  ASSERT_TRUE(later.has_value());
  EXPECT_TRUE(same_place(*frame, *later));
  EXPECT_EQ(game.close(), 0) << game.output().toStdString();
}

}  // namespace
}  // namespace korvelix::e2e
