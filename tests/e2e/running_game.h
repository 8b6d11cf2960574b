// The real korvelix program under a real X server, driven as a person would: a copy of
// the program's folder in a fresh temporary folder (so its settings file lands there),
// its window found by title, screenshots of the X screen, mouse clicks through xdotool,
// and a close request like the window manager's close button.
#pragma once

#include <gtest/gtest.h>

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "temp_folder.h"

namespace korvelix::e2e {

enum class Button { left = 1, middle = 2, right = 3 };

class RunningGame {
 public:
  RunningGame();
  ~RunningGame();
  RunningGame(const RunningGame&) = delete;
  RunningGame& operator=(const RunningGame&) = delete;

  // Copies the program's folder, writes `settings` as korvelix.ini beside the copy when
  // given, starts the program, finds its window and waits for the first game's board.
  testing::AssertionResult start(const std::optional<std::string>& settings = std::nullopt);

  // How launch() lays out the program's folder before it starts the program.
  struct Layout {
    // The copy's folder name, any bytes but "/" (a Latin-1 name is not valid UTF-8).
    std::string folder_name = "program";
    // Runs in the copied folder before the start: makes a settings file, a pipe, a link...
    std::function<void(const std::filesystem::path& folder)> prepare;
    // The program's arguments, such as --puzzle and a code.
    QStringList arguments;
    // Variables added to the program's environment, such as QT_SCALE_FACTOR.
    std::vector<std::pair<QString, QString>> environment;
    // Standard output and error into a pipe whose reading end is closed, as in
    // `korvelix 2>&1 | true`: every write fails (or raises SIGPIPE), and output() is empty.
    bool output_to_closed_pipe = false;
  };
  // The first half of start(): copies and starts the program, and returns at once. The
  // program is started through a link, so its folder's name never passes through a QString.
  testing::AssertionResult launch(const Layout& layout);
  // Starts the program again from the same copied folder once it has ended, with the same
  // environment, so it finds what the last run left there; then as find_window and
  // wait_for_board.
  testing::AssertionResult restart();
  // The second half: finds the main window and waits for the first game's board.
  testing::AssertionResult find_window();
  testing::AssertionResult wait_for_board();

  // The first visible window of the program whose title matches `title` (a regular
  // expression, case ignored), within `timeout_ms`; its X window id.
  std::optional<std::uint64_t> wait_for_window(const QString& title, int timeout_ms);

  // Whether window `id` of the program is no longer visible within `timeout_ms`.
  bool wait_until_gone(std::uint64_t id, int timeout_ms);

  // The program's process id, and its home folder (where per-user settings would go).
  qint64 pid() const { return process_.processId(); }
  std::filesystem::path home() const { return folder_.path() / "home"; }
  // The main window's X window id, once found.
  std::uint64_t window_id() const { return window_id_; }

  // The copied program's folder, where it keeps its settings.
  const std::filesystem::path& program_folder() const { return program_folder_; }
  // The window's place on the screen, its menu bar included.
  QRect window() const { return window_; }
  // The window as it shows now.
  QImage window_shot() const;
  // The board's 451 x 451 drawing area as it shows now.
  QImage board() const;
  // Pixel (x, y) of the drawing area on the screen.
  QPoint on_screen(int x, int y) const { return board_origin_ + QPoint(x, y); }

  // Clicks New ("Nouveau" or "New"), the first item of the menu bar, at the window's top.
  void click_new();
  // Moves the pointer to the middle of sea square (column, row) and clicks.
  void click_square(int column, int row, Button button);
  // Moves the pointer to a screen pixel and clicks.
  void click_at(QPoint screen, Button button);

  // Polls the board until it differs from `before`; returns the new board, or `before`
  // when nothing changed within `timeout_ms`.
  QImage board_after_change(const QImage& before, int timeout_ms = 3000) const;

  // Asks the window to close as the window manager would and waits for the program to
  // end. Returns its exit code, or nothing when it did not end in time or crashed.
  std::optional<int> close(int timeout_ms = 5000);

  // Sends `signal` to the program and waits for it to end. Returns the number of the
  // signal that ended it, 0 when it exited by itself, or nothing when it did not end in
  // time.
  std::optional<int> end_with_signal(int signal, int timeout_ms = 10000);

  // Everything the program wrote to stdout and stderr so far.
  QString output();

 private:
  test::TempFolder folder_;
  std::filesystem::path program_folder_;
  QProcess process_;
  QString output_;
  std::uint64_t window_id_ = 0;
  QRect window_;
  QPoint board_origin_;
  // Where this program last put the pointer; only the tests move it.
  std::optional<QPoint> pointer_;
};

// Runs a command and waits for it; returns its standard output, or nothing when it failed
// or did not end within `timeout_ms`.
std::optional<QString> run(const QString& program, const QStringList& arguments,
                           int timeout_ms = 10000);

// Presses the keys in order, as a person at the keyboard would (XTest events to the window
// that has the input focus, 20 ms apart); a failure of xdotool fails the test.
void press(const QStringList& keys);

// The arrow keys that take the keyboard cursor from one square to another.
QStringList path(int from_column, int from_row, int to_column, int to_row);

// Saves an image for a person to look at when a test fails, in the build's test folder.
QString save_for_inspection(const QImage& image, const QString& name);

// Saves the window at a moment worth a look, as <name>.png in the folder named by
// $KORVELIX_E2E_SHOTS; does nothing when that is unset.
void save_shot(const QImage& window, const QString& name);

}  // namespace korvelix::e2e
