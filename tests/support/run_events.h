// Turning Qt's event loop by hand for a while, for the wave player's tests and benchmark,
// which have no window and no running loop.
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

namespace korvelix::test {

// Lets Qt load and start what was asked for, as the window's event loop would.
inline void run_events_for(int milliseconds) {
  QElapsedTimer timer;
  timer.start();
  while (timer.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QThread::msleep(5);
  }
}

}  // namespace korvelix::test
