// Ending by signals, each case in a child process of its own (a death test): the window's
// closes are counted on the child's standard error, and the child must end by the right
// signal. The real program's save and status are checked end to end in
// tests/e2e/signal_test.cpp.
#include "close_on_signal.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace korvelix {
namespace {

// Says "closed" on standard error at each close; with `box`, then waits in an event loop of
// its own that nothing ends, as a save's error box nobody answers does, after sending
// itself `signal_in_box` from within that loop.
class ClosingWindow : public QWidget {
 public:
  explicit ClosingWindow(bool box = false, int signal_in_box = 0)
      : box_(box), signal_in_box_(signal_in_box) {}

 protected:
  void closeEvent(QCloseEvent* event) override {
    std::fputs("closed\n", stderr);
    std::fflush(stderr);
    event->accept();
    if (!box_) return;
    QEventLoop box;
    if (signal_in_box_ != 0) {
      QTimer::singleShot(100, [this] { ::kill(::getpid(), signal_in_box_); });
    }
    box.exec();
  }

 private:
  bool box_;
  int signal_in_box_;
};

// Runs the event loop for up to two seconds, then leaves the child with status 0: a child
// that a signal should have ended and did not.
[[noreturn]] void run_events_then_exit() {
  QTimer::singleShot(2000, [] { std::_Exit(0); });
  QApplication::exec();
  std::_Exit(0);
}

// How many closes the child's standard error tells of.
testing::Matcher<const std::string&> closes(int expected) {
  return testing::Truly([expected](const std::string& output) {
    int count = 0;
    for (std::size_t at = output.find("closed"); at != std::string::npos;
         at = output.find("closed", at + 1)) {
      ++count;
    }
    return count == expected;
  });
}

class CloseOnSignals : public testing::Test {
 protected:
  void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

TEST_F(CloseOnSignals, CloseThenRaiseClosesTheWindowThenEndsByTheSignal) {
  for (const int number : {SIGTERM, SIGHUP, SIGINT}) {
    EXPECT_EXIT(
        {
          ClosingWindow window;
          window.show();
          close_then_raise(window, number);
        },
        testing::KilledBySignal(number), closes(1))
        << "signal " << number;
  }
}

struct Pair {
  int first;
  int second;
};

// Any two of the three in a row, as a session manager sends SIGTERM then SIGHUP at logout:
// one close, and the end the first asked for.
TEST_F(CloseOnSignals, TwoInARowCloseOnceAndEndByTheFirst) {
  for (const Pair pair : {Pair{SIGTERM, SIGHUP}, Pair{SIGHUP, SIGTERM}, Pair{SIGINT, SIGTERM},
                          Pair{SIGTERM, SIGINT}, Pair{SIGTERM, SIGTERM}}) {
    EXPECT_EXIT(
        {
          ClosingWindow window;
          window.show();
          close_on_signals(window);
          ::kill(::getpid(), pair.first);
          ::kill(::getpid(), pair.second);
          run_events_then_exit();
        },
        testing::KilledBySignal(pair.first), closes(1))
        << "signals " << pair.first << " then " << pair.second;
  }
}

// After the save, an error box nobody answers: a further signal ends the program, by the
// first signal, without a second close.
TEST_F(CloseOnSignals, AFurtherSignalEndsAProgramWaitingInABox) {
  EXPECT_EXIT(
      {
        ClosingWindow window(true, SIGHUP);
        window.show();
        close_on_signals(window);
        ::kill(::getpid(), SIGTERM);
        run_events_then_exit();
      },
      testing::KilledBySignal(SIGTERM), closes(1));
}

// Once the event loop has returned: a signal has its default action again, and one caught
// just before, which the loop never saw, still ends the program by its number.
TEST_F(CloseOnSignals, AfterTheLoopSignalsEndTheProgramAsByDefault) {
  EXPECT_EXIT(
      {
        ClosingWindow window;
        close_on_signals(window);
        end_signal_handling();
        ::kill(::getpid(), SIGTERM);
        run_events_then_exit();
      },
      testing::KilledBySignal(SIGTERM), closes(0));
  EXPECT_EXIT(
      {
        ClosingWindow window;
        close_on_signals(window);
        ::kill(::getpid(), SIGINT);
        end_signal_handling();
        std::_Exit(0);
      },
      testing::KilledBySignal(SIGINT), closes(0));
}

// Ignored when the program started (nohup, a shell's background job): still ignored.
TEST_F(CloseOnSignals, ASignalIgnoredFromTheStartStaysIgnored) {
  EXPECT_EXIT(
      {
        std::signal(SIGHUP, SIG_IGN);
        ClosingWindow window;
        window.show();
        close_on_signals(window);
        ::kill(::getpid(), SIGHUP);
        run_events_then_exit();
      },
      testing::ExitedWithCode(0), closes(0));
}

// A write into a pipe nobody reads fails instead of ending the program, and the programs it
// starts still get SIGPIPE's default action.
TEST_F(CloseOnSignals, ABrokenPipeEndsNeitherTheProgramNorWhatItStarts) {
  EXPECT_EXIT(
      {
        survive_broken_pipes();
        int ends[2];
        if (::pipe(ends) != 0) std::_Exit(2);
        ::close(ends[0]);
        const char byte = 'x';
        if (::write(ends[1], &byte, 1) != -1 || errno != EPIPE) std::_Exit(3);
        const int child = std::system("kill -PIPE $$; exit 4");
        if (!WIFSIGNALED(child) || WTERMSIG(child) != SIGPIPE) std::_Exit(5);
        std::_Exit(0);
      },
      testing::ExitedWithCode(0), "");
}

}  // namespace
}  // namespace korvelix
