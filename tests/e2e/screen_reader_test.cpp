// A blind player's games, in French and in English: the real program on its own session
// bus with the AT-SPI bus, real X key presses, and an AT-SPI client (atspi_listener.py)
// listening as a screen reader does. It checks what a reader hears after each move, at a
// win, at a loss and at New, the clues read on entering a square, that a listening client
// reads fresh names after New, and the actions' names; it reports how long a key press
// takes to reach the client.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <deque>

#include "board_on_screen.h"
#include "puzzle_reading.h"
#include "running_game.h"
#include "screen_reader_client.h"
#include "solver.h"

namespace korvelix::e2e {
namespace {

// What a reader says, written out here for each language.
struct Words {
  const char* colon;
  const char* empty;
  const char* water;
  const char* ship;
  const char* given_ship;
  const char* column;
  const char* row;
  const char* marked_one;
  const char* marked_many;
  const char* won;
  const char* new_game;
  const char* lost;
  const char* was_a_ship;
  const char* lost_here;
  const char* missed_ship;
  QStringList action_names;
  QStringList key_bindings;
  const char* settings;
};

const Words kFrench{" : ",
                    "vide",
                    "eau",
                    "navire",
                    "navire donné",
                    "Colonne",
                    "Ligne",
                    "marqué",
                    "marqués",
                    "Partie gagnée",
                    "Nouvelle partie, niveau 1",
                    "Partie perdue : ",
                    " était un navire",
                    "navire, partie perdue ici",
                    "navire manqué",
                    {"Eau", "Navire"},
                    {";;E", ";;N"},
                    "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=1\r\n"};
const Words kEnglish{": ",
                     "empty",
                     "water",
                     "ship",
                     "given ship",
                     "Column",
                     "Row",
                     "marked",
                     "marked",
                     "Game won",
                     "New game, level 1",
                     "Game lost: ",
                     " was a ship",
                     "ship, game lost here",
                     "missed ship",
                     {"Water", "Ship mark"},
                     {";;W", ";;S"},
                     "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=1\r\n"};

QString u(const char* text) {
  return QString::fromUtf8(text);
}

QString label(int column, int row) {
  return QChar('A' + column - 1) + QString::number(row);
}

// What a screen reader should call a square that looks like this, at the start of a game.
QString name_at_start(const Words& w, SquareLook look, int column, int row) {
  const char* content = look == SquareLook::water          ? w.water
                        : look == SquareLook::ship_picture ? w.given_ship
                                                           : w.empty;
  return label(column, row) + u(w.colon) + u(content);
}

// Every cell name at the start of a game, from the screen: the header with its clues.
QStringList names_at_start(const Words& w, const ShownPuzzle& puzzle, const BoardLooks& looks) {
  QStringList names{w.colon == QStringLiteral(": ") ? "Clues" : "Indices"};
  for (int c = 1; c <= 10; ++c) {
    names << u(w.column) + ' ' + QChar('A' + c - 1) + u(w.colon) +
                 QString::number(puzzle.column_clues[c - 1]);
  }
  for (int r = 1; r <= 10; ++r) {
    names << u(w.row) + ' ' + QString::number(r) + u(w.colon) +
                 QString::number(puzzle.row_clues[r - 1]);
    for (int c = 1; c <= 10; ++c) names << name_at_start(w, looks[c - 1][r - 1], c, r);
  }
  return names;
}

// "Colonne A : 4, 1 marqué" from the clue and the marks (given ships at the start).
QString clue(const Words& w, const char* line, const QString& which, int clue, int marks) {
  QString text = u(line) + ' ' + which + u(w.colon) + QString::number(clue);
  if (marks > 0) {
    text += ", " + QString::number(marks) + ' ' + u(marks == 1 ? w.marked_one : w.marked_many);
  }
  return text;
}

// The cells whose names differ, for a failure message; empty when none does. The cursor's
// frame hides the edge of its square, so that square's look is not read from the screen.
std::string differences(const QStringList& seen, const QStringList& expected, int cursor_cell) {
  std::string text;
  if (seen.size() != expected.size()) {
    return "a list of " + std::to_string(seen.size()) + " names, not " +
           std::to_string(expected.size());
  }
  for (int i = 0; i < seen.size(); ++i) {
    if (seen[i] != expected[i] && i != cursor_cell) {
      text += "\n  cell " + std::to_string(i) + ": \"" + seen[i].toStdString() + "\", not \"" +
              expected[i].toStdString() + '"';
    }
  }
  return text;
}

// A person's pace, for trying the game with a real screen reader listening too: the pause
// in milliseconds that $KORVELIX_E2E_MOVE_PAUSE_MS asks for before each move, none unset.
void human_pause() {
  if (const int pause = qEnvironmentVariableIntValue("KORVELIX_E2E_MOVE_PAUSE_MS")) {
    QThread::msleep(static_cast<unsigned long>(pause));
  }
}

double now_seconds() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// F2 until the puzzle on the screen has one answer; each New is heard, and afterwards the
// listening client reads every cell as the screen shows it.
void new_puzzle_with_one_answer(RunningGame& game, ScreenReaderClient& reader, const Words& w,
                                int cursor_cell, QImage& board, ShownPuzzle& puzzle, Grid& fleet) {
  for (int attempt = 0; attempt < 60; ++attempt) {
    press({"F2"});
    ASSERT_EQ(reader.spoken(), u(w.new_game));
    board = game.board_after_change(board);
    std::string why;
    const std::optional<ShownPuzzle> shown = read_puzzle(board, why);
    ASSERT_TRUE(shown) << why;
    std::optional<Grid> found;
    const int layouts = count_layouts(*shown, 2, [&](const Grid& layout) { found = layout; });
    ASSERT_GE(layouts, 1);
    if (layouts == 1) {
      puzzle = *shown;
      fleet = *found;
      // The board has changed from the previous game's (water everywhere, or the
      // solution): a client that kept the old names would read them here.
      const QStringList expected = names_at_start(w, puzzle, looks_of(board));
      const std::string stale = differences(reader.cells_once([&](const QStringList& names) {
        return differences(names, expected, cursor_cell).empty();
      }),
                                            expected, cursor_cell);
      EXPECT_TRUE(stale.empty()) << stale;
      return;
    }
  }
  FAIL() << "60 puzzles in a row had more than one answer";
}

TEST(ScreenReader, HearsEveryMoveTheCluesAndTheEndsInBothLanguages) {
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  std::vector<double> delays;
  for (const Words* words : {&kFrench, &kEnglish}) {
    const Words& w = *words;
    SCOPED_TRACE(w.new_game);
    RunningGame game;
    ASSERT_TRUE(game.start(std::string(w.settings)));
    ScreenReaderClient reader;
    ASSERT_TRUE(reader.start(game.pid()));
    ASSERT_TRUE(run(QStringLiteral("xdotool"),
                    {"windowfocus", "--sync", QString::number(game.window_id())}));

    // A won game: New until one answer, then every blank square by keys.
    QImage board = game.board();
    ShownPuzzle puzzle;
    Grid fleet;
    ASSERT_NO_FATAL_FAILURE(new_puzzle_with_one_answer(game, reader, w, -1, board, puzzle, fleet));
    const BoardLooks looks = looks_of(board);

    // The first key shows the cursor on A1; the reader reads the square and its clues, the
    // given ships counting as marks.
    press({"Prior"});
    const auto marks_in_column = [&](int c) {
      int marks = 0;
      for (int r = 1; r <= 10; ++r) marks += looks[c - 1][r - 1] == SquareLook::ship_picture;
      return marks;
    };
    const auto marks_in_row = [&](int r) {
      int marks = 0;
      for (int c = 1; c <= 10; ++c) marks += looks[c - 1][r - 1] == SquareLook::ship_picture;
      return marks;
    };
    std::optional<QJsonObject> entered = reader.next_cell_focus();
    ASSERT_TRUE(entered);
    EXPECT_EQ(entered->value("name").toString(), name_at_start(w, looks[0][0], 1, 1));
    EXPECT_EQ(entered->value("description").toString(),
              clue(w, w.column, "A", puzzle.column_clues[0], marks_in_column(1)) + ". " +
                  clue(w, w.row, "1", puzzle.row_clues[0], marks_in_row(1)));

    reader.send("actions");
    const std::optional<QJsonObject> actions = reader.next("actions");
    ASSERT_TRUE(actions);
    EXPECT_EQ(actions->value("names").toVariant().toStringList(), w.action_names);
    EXPECT_EQ(actions->value("key_bindings").toVariant().toStringList(), w.key_bindings);

    int at_column = 1;
    int at_row = 1;
    std::vector<std::pair<int, int>> blanks;
    for (int r = 1; r <= 10; ++r) {
      for (int c = 1; c <= 10; ++c) {
        if (looks[c - 1][r - 1] == SquareLook::blank) blanks.emplace_back(c, r);
      }
    }
    ASSERT_FALSE(blanks.empty());
    for (const auto& [c, r] : blanks) {
      const bool ship = fleet(c, r) != kWater;
      const QStringList keys = path(at_column, at_row, c, r);
      press(keys);
      at_column = c;
      at_row = r;
      if (!keys.isEmpty()) {
        // Entering a square reads it, then its clues with the marks made so far.
        do {
          entered = reader.next_cell_focus();
          ASSERT_TRUE(entered) << "no focus on " << label(c, r).toStdString();
        } while (!entered->value("name").toString().startsWith(label(c, r) + u(w.colon)));
        EXPECT_EQ(entered->value("name").toString(), label(c, r) + u(w.colon) + u(w.empty));
        const QString description = entered->value("description").toString();
        EXPECT_TRUE(description.startsWith(u(w.column) + ' ' + QChar('A' + c - 1) + u(w.colon) +
                                           QString::number(puzzle.column_clues[c - 1])))
            << description.toStdString();
        EXPECT_TRUE(description.contains(". " + u(w.row) + ' ' + QString::number(r) + u(w.colon) +
                                         QString::number(puzzle.row_clues[r - 1])))
            << description.toStdString();
      }
      human_pause();
      const double pressed = now_seconds();
      press({ship ? "n" : "e"});
      const std::optional<QJsonObject> heard = reader.next("spoken");
      ASSERT_TRUE(heard) << "nothing heard after the move on " << label(c, r).toStdString();
      delays.push_back(heard->value("t").toDouble() - pressed);
      QString expected = label(c, r) + u(w.colon) + u(ship ? w.ship : w.water);
      if (std::make_pair(c, r) == blanks.back()) expected += ". " + u(w.won);
      EXPECT_EQ(heard->value("text").toString(), expected);
    }
    press({"Return"});

    // A lost game: New until one answer, then water on a ship.
    ASSERT_NO_FATAL_FAILURE(
        new_puzzle_with_one_answer(game, reader, w, at_row * 11 + at_column, board, puzzle, fleet));
    const BoardLooks second = looks_of(board);
    std::optional<std::pair<int, int>> lost_at;
    for (int r = 1; r <= 10 && !lost_at; ++r) {
      for (int c = 1; c <= 10 && !lost_at; ++c) {
        const bool cursor = c == at_column && r == at_row;
        if (!cursor && second[c - 1][r - 1] == SquareLook::blank && fleet(c, r) != kWater) {
          lost_at = {c, r};
        }
      }
    }
    ASSERT_TRUE(lost_at);
    const auto [lc, lr] = *lost_at;
    press(path(at_column, at_row, lc, lr));
    human_pause();
    press({"w"});
    EXPECT_EQ(reader.spoken(), u(w.lost) + label(lc, lr) + u(w.was_a_ship));
    // The whole board now reads the solution, fresh for the listening client.
    const QString missed = u(w.colon) + u(w.missed_ship);
    const QStringList after_loss = reader.cells_once(
        [&](const QStringList& names) { return !names.filter(missed).isEmpty(); });
    ASSERT_EQ(after_loss.size(), 121);
    EXPECT_EQ(after_loss[lr * 11 + lc], label(lc, lr) + u(w.colon) + u(w.lost_here));
    // The ships nobody marked read as missed, as the screen frames them.
    int missed_ships = 0;
    for (int r = 1; r <= 10; ++r) {
      for (int c = 1; c <= 10; ++c) {
        const bool unmarked_ship = fleet(c, r) != kWater &&
                                   second[c - 1][r - 1] == SquareLook::blank &&
                                   !(c == lc && r == lr);
        if (unmarked_ship) {
          ++missed_ships;
          EXPECT_EQ(after_loss[r * 11 + c], label(c, r) + missed);
        }
      }
    }
    EXPECT_GT(missed_ships, 0);
    human_pause();
    EXPECT_EQ(game.close(), 0);
  }

  ASSERT_FALSE(delays.empty());
  std::sort(delays.begin(), delays.end());
  const double p95 = delays[std::min(delays.size() - 1, delays.size() * 95 / 100)];
  const double median = delays[delays.size() / 2];
  std::printf("key press to spoken event: %zu moves, median %.1f ms, p95 %.1f ms\n", delays.size(),
              median * 1000, p95 * 1000);
  RecordProperty("key_to_event_p95_ms", static_cast<int>(p95 * 1000));
}

}  // namespace
}  // namespace korvelix::e2e
