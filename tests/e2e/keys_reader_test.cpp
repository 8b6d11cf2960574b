// A blind player's keys beyond the board, with an AT-SPI client listening as a screen
// reader does (atspi_listener.py) and real X key presses: F says the ships still to find,
// Tab reaches the ship panel's boxes and their names and comes back to the board, F10 and
// Alt with an access letter open the menus, Escape closes the about window and the help,
// and the help's text is read by keys.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include "running_game.h"
#include "screen_reader_client.h"
#include "temp_folder.h"
#include "x_close.h"
#include "x_frame.h"

namespace korvelix::e2e {
namespace {

QString u(const char* text) {
  return QString::fromUtf8(text);
}

// The next object that takes the focus, as "role: name".
QString next_focus(ScreenReaderClient& reader) {
  const std::optional<QJsonObject> record = reader.next("focus");
  if (!record) return QStringLiteral("(no focus)");
  return record->value("role").toString() + ": " + record->value("name").toString();
}

// Waits for the board to have the focus back (the table, then its cursor's cell).
testing::AssertionResult board_focused(ScreenReaderClient& reader) {
  const std::optional<QJsonObject> cell = reader.next_cell_focus();
  if (!cell) return testing::AssertionFailure() << "the board never had the focus back";
  return testing::AssertionSuccess();
}

// The help's text as a reader's say-all gets it, and the caret's place in it.
std::pair<QString, int> focused_text(ScreenReaderClient& reader) {
  reader.send("text");
  const std::optional<QJsonObject> record = reader.next("text");
  if (!record) return {QStringLiteral("(no answer)"), -1};
  return {record->value("text").toString(), record->value("caret").toInt()};
}

void focus_window(std::uint64_t id) {
  ASSERT_TRUE(run(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(id)}));
}

TEST(ScreenReader, ReachesTheFleetTheMenusAndTheHelpByKeys) {
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  RunningGame game;
  ASSERT_TRUE(game.start(std::string("[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=1\r\n")));
  ScreenReaderClient reader;
  ASSERT_TRUE(reader.start(game.pid()));
  ASSERT_NO_FATAL_FAILURE(focus_window(game.window_id()));

  // Level 1 shows the carrier, a destroyer, a frigate and a submarine, each closed by water.
  press({"f"});
  EXPECT_EQ(reader.spoken(), u("Encore à trouver, 1 destroyer de 3 cases, 2 frégates de 2 cases, "
                               "3 sous-marins d'une case"));

  // Tab: the panel's title box, each ship box by its caption as said, then the board.
  press({"Tab", "Tab", "Tab", "Tab", "Tab"});
  for (const char* box : {"Navires restant à placer", "0 Porte-avions, 4 cases",
                          "1 Destroyer, 3 cases", "2 Frégates, 2 cases", "3 Sous-marins, 1 case"}) {
    EXPECT_EQ(next_focus(reader), u("panel: ") + u(box));
  }
  press({"Tab"});
  EXPECT_TRUE(board_focused(reader));

  // F10: the bar's first item; Right opens the next menu on its first item; Escape twice
  // gives the keys back to the board.
  press({"F10"});
  EXPECT_EQ(next_focus(reader), "menu item: Nouveau");
  press({"Right"});
  EXPECT_EQ(next_focus(reader), "menu item: Niveau");
  EXPECT_EQ(next_focus(reader), "menu item: Facile");
  // The first Escape closes the menu back to its title on the bar, the second leaves the bar.
  press({"Escape"});
  EXPECT_EQ(next_focus(reader), "menu item: Niveau");
  press({"Escape"});
  EXPECT_TRUE(board_focused(reader));

  // Alt and L opens Langue on its first item; Enter switches to English.
  press({"alt+l"});
  EXPECT_EQ(next_focus(reader), "menu item: Langue");
  EXPECT_EQ(next_focus(reader), "menu item: English");
  press({"Return"});
  EXPECT_TRUE(board_focused(reader));
  // The same keys in English: Language is Alt and A, the fleet is said in English.
  press({"alt+a"});
  EXPECT_EQ(next_focus(reader), "menu item: Language");
  EXPECT_EQ(next_focus(reader), "menu item: English");
  press({"Escape"});
  EXPECT_EQ(next_focus(reader), "menu item: Language");
  press({"Escape"});
  EXPECT_TRUE(board_focused(reader));
  press({"f"});
  EXPECT_EQ(reader.spoken(),
            "Still to find, 1 destroyer of 3 squares, 2 frigates of 2 squares, "
            "3 submarines of 1 square");

  // F1: the help's text has the keys; a reader's say-all reads all of it, the arrows move
  // its caret; Escape closes the window.
  press({"F1"});
  const std::optional<std::uint64_t> help = game.wait_for_window("^Korvelix - Help$", 10000);
  ASSERT_TRUE(help);
  // The window's name says the title; the text's caret starts on the paragraph after it,
  // and Down goes to the next paragraph.
  const std::optional<QJsonObject> text_focus = reader.next_where(
      "focus", [](const QJsonObject& r) { return r.value("role").toString() == "text"; });
  ASSERT_TRUE(text_focus) << "the help's text never had the focus";
  const auto [text, caret] = focused_text(reader);
  EXPECT_TRUE(text.startsWith("Korvelix - Help\nA fleet of ten ships hides")) << text.toStdString();
  EXPECT_TRUE(text.contains("F1")) << text.toStdString();
  EXPECT_EQ(caret, QString("Korvelix - Help\n").size());
  press({"Down"});
  const auto [same_text, next_paragraph] = focused_text(reader);
  EXPECT_EQ(same_text, text);
  EXPECT_EQ(next_paragraph, text.indexOf('\n', caret) + 1);
  press({"Escape"});
  EXPECT_TRUE(game.wait_until_gone(*help, 5000));

  // Alt and I: the about window; Escape hides it.
  ASSERT_NO_FATAL_FAILURE(focus_window(game.window_id()));
  press({"alt+i"});
  const std::optional<std::uint64_t> info = game.wait_for_window("^KORVELIX$", 10000);
  ASSERT_TRUE(info);
  ASSERT_NO_FATAL_FAILURE(focus_window(*info));
  press({"Escape"});
  EXPECT_TRUE(game.wait_until_gone(*info, 5000));

  EXPECT_EQ(game.close(), 0);
}

// Openbox, with a home of its own, for the length of a test: the window manager decides
// which window has the keys once another one closes.
class Openbox {
 public:
  Openbox() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(home_.path().string()));
    environment.insert("XDG_CONFIG_HOME",
                       QString::fromStdString((home_.path() / ".config").string()));
    process_.setProcessEnvironment(environment);
    process_.setProcessChannelMode(QProcess::MergedChannels);
    process_.start("openbox", {"--sm-disable"});
  }
  ~Openbox() {
    process_.terminate();
    if (!process_.waitForFinished(3000)) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }
  Openbox(const Openbox&) = delete;
  Openbox& operator=(const Openbox&) = delete;
  bool running() {
    for (int tries = 0; tries < 200 && process_.state() != QProcess::NotRunning; ++tries) {
      if (window_manager_running()) return true;
      QThread::msleep(50);
    }
    return false;
  }

 private:
  test::TempFolder home_;
  QProcess process_;
};

// Each window of the program closed by Escape, by its button or by the window manager, over
// and over, then an arrow: the board has the keys and the reader hears its square every
// time. With a screen reader's bridge holding every key until the reader has seen it, the
// keys could end in a closed window or nowhere (a race: it is run many times).
TEST(ScreenReader, EveryWindowClosedGivesTheKeysBackToTheBoard) {
  if (QStandardPaths::findExecutable("openbox").isEmpty()) GTEST_SKIP() << "needs openbox";
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  Openbox openbox;
  ASSERT_TRUE(openbox.running());
  RunningGame game;
  // The single solution mode has the statistics window.
  ASSERT_TRUE(game.start(std::string("[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=1\r\nUNIQUE=1\r\n")));
  ScreenReaderClient reader;
  ASSERT_TRUE(reader.start(game.pid()));
  ASSERT_NO_FATAL_FAILURE(focus_window(game.window_id()));
  // The first key shows the cursor on A1.
  press({"Right"});
  ASSERT_TRUE(board_focused(reader));

  enum class Close { escape, button, window_manager };
  struct Window {
    const char* name;
    const char* opens;
    const char* title;
    bool has_button;  // Enter presses its OK or Close button
  };
  const Window windows[] = {
      {"about", "alt+i", "^KORVELIX$", true},
      {"help", "F1", "^Korvelix - Help$", false},
      {"statistics", "alt+s", "^Statistics - single solution$", true},
  };
  bool right = true;  // the arrow of the next round: A1 to B1, then back
  int rounds = 0;
  for (const Window& window : windows) {
    std::vector<Close> closes(10, Close::escape);
    if (window.has_button) closes.push_back(Close::button);
    closes.push_back(Close::window_manager);
    for (const Close close : closes) {
      SCOPED_TRACE(::testing::Message() << window.name << ", round " << ++rounds << ", closed by "
                                        << (close == Close::escape   ? "Escape"
                                            : close == Close::button ? "its button"
                                                                     : "the window manager"));
      press({window.opens});
      const std::optional<std::uint64_t> id = game.wait_for_window(window.title, 10000);
      ASSERT_TRUE(id);
      const char* arrow = right ? "Right" : "Left";
      switch (close) {
        case Close::escape:
          press({"Escape"});
          break;
        case Close::button:
          press({"Return"});
          break;
        case Close::window_manager:
          ASSERT_EQ(request_window_close(*id), "");
          break;
      }
      ASSERT_TRUE(game.wait_until_gone(*id, 5000));
      press({arrow});
      // The board's own news of the focus names the square the cursor was on; the arrow's
      // names the next one.
      const QString next = right ? "B1 " : "A1 ";
      EXPECT_TRUE(reader.next_where("focus", [&](const QJsonObject& r) {
        return r.value("role").toString() == "table cell" &&
               r.value("name").toString().startsWith(next);
      })) << "the arrow after the close reached no square";
      right = !right;
    }
  }
  EXPECT_EQ(game.close(), 0);
}

}  // namespace
}  // namespace korvelix::e2e
