// A puzzle's code carries the puzzle from one window to another: the code copied with
// Ctrl+C from a game of the single solution mode, given to a second copy of the program with
// --puzzle, starts the very same board, pixel for pixel; a bad code on the command line is
// refused in a box and the usual first game starts.
#include "puzzle_code.h"

#include <gtest/gtest.h>

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QThread>

#include "running_game.h"
#include "temp_folder.h"

namespace korvelix::e2e {
namespace {

// The clipboard's text once it holds a code, or what it holds after `timeout_ms`.
QString code_on_clipboard(int timeout_ms) {
  QElapsedTimer timer;
  timer.start();
  for (;;) {
    QCoreApplication::processEvents();
    const QString text = QGuiApplication::clipboard()->text();
    if (read_puzzle_code(text.toStdString()).puzzle || timer.elapsed() > timeout_ms) return text;
    QThread::msleep(50);
  }
}

TEST(PuzzleCode, TheCommandLineCodeStartsTheBoardItWasCopiedFrom) {
  RunningGame first;
  ASSERT_TRUE(
      first.start(std::string("[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=2\r\nUNIQUE=1\r\n")));
  const QImage board = first.board();
  ASSERT_TRUE(run(QStringLiteral("xdotool"),
                  {"windowfocus", "--sync", QString::number(first.window_id())}));
  press({"ctrl+c"});
  const QString code = code_on_clipboard(5000);
  ASSERT_EQ(read_puzzle_code(code.toStdString()).refusal, CodeRefusal::none)
      << "'" << code.toStdString() << "'; the window: "
      << save_for_inspection(first.window_shot(), "puzzle_code_copying").toStdString();

  // Another player: no settings, so the mode is off until the code turns it on.
  RunningGame second;
  RunningGame::Layout layout;
  layout.arguments = {QStringLiteral("--puzzle"), code.toLower().remove(QLatin1Char('-'))};
  ASSERT_TRUE(second.launch(layout));
  ASSERT_TRUE(second.find_window());
  ASSERT_TRUE(second.wait_for_board());
  // The board settles once the code's puzzle replaced the first one.
  QImage shown = second.board();
  for (int k = 0; k < 40 && shown != board; ++k) {
    QThread::msleep(100);
    shown = second.board();
  }
  EXPECT_EQ(shown, board) << "saved to "
                          << save_for_inspection(shown, "puzzle_code_opened").toStdString()
                          << " and "
                          << save_for_inspection(board, "puzzle_code_copied").toStdString();
  save_shot(second.window_shot(), "puzzle_code_opened");
  EXPECT_EQ(second.close(), 0) << second.output().toStdString();
  EXPECT_EQ(first.close(), 0) << first.output().toStdString();
}

TEST(PuzzleCode, ABadCodeOnTheCommandLineIsRefusedInABox) {
  RunningGame game;
  RunningGame::Layout layout;
  layout.prepare = [](const std::filesystem::path& folder) {
    test::write_bytes(folder / "korvelix.ini", "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\n");
  };
  layout.arguments = {QStringLiteral("--puzzle"), QStringLiteral("ABC-DEF")};
  ASSERT_TRUE(game.launch(layout));
  const std::optional<std::uint64_t> box =
      game.wait_for_window(QStringLiteral("^Code refused$"), 15000);
  ASSERT_TRUE(box.has_value()) << game.output().toStdString();
  ASSERT_TRUE(run(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(*box)}));
  press({"Return"});
  EXPECT_TRUE(game.wait_until_gone(*box, 5000));
  ASSERT_TRUE(game.find_window());
  ASSERT_TRUE(game.wait_for_board());
  EXPECT_EQ(game.close(), 0) << game.output().toStdString();
}

}  // namespace
}  // namespace korvelix::e2e
