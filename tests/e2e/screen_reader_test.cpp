// A blind player's games, in French and in English: the real program on its own session
// bus with the AT-SPI bus, real X key presses, and an AT-SPI client (atspi_listener.py)
// listening as a screen reader does. It checks what a reader hears after each move, at a
// win, at a loss and at New, the clues read on entering a square, that a listening client
// reads fresh names after New, and the actions' names; it reports how long a key press
// takes to reach the client. And games of the single solution mode won with H and then W
// or S alone, each hint read from the focused square's description as a reader gets it: at
// level 1 no hint is a trial, at level 3 the trials of the level's band are heard.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <deque>

#include "board_on_screen.h"
#include "puzzle_reading.h"
#include "running_game.h"
#include "screen_reader_client.h"
#include "single_solution_game.h"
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

// ---- Games of the single solution mode won with Hint alone, the hints heard. ----

enum class Verdict { none, water, ship };

// What a hint's text decides for `square`, in either language: "A3 is water", "A3 est un
// navire", or the square in a list that "are" or "sont" something. A trial's supposition
// ("If A3 were a ship", "Si A3 était de l'eau") decides nothing.
Verdict verdict_on(const QString& text, const QString& square) {
  static const QString kSquare = QStringLiteral("[A-J](?:10|[1-9])");
  const QRegularExpression said(
      QStringLiteral("(?:^|[^A-J0-9])%1(?:(?:, | and | et )%2)*"
                     " (?:is|are|est|sont) (water|a ship|ships|de l'eau|un navire|des navires)\\b")
          .arg(square, kSquare));
  const QRegularExpressionMatch match = said.match(text);
  if (!match.hasMatch()) return Verdict::none;
  const QString what = match.captured(1);
  return what == "water" || what == "de l'eau" ? Verdict::water : Verdict::ship;
}

// Whether a hint's text is a trial: it supposes a square's value to show the other.
bool is_trial(const QString& text) {
  static const QRegularExpression supposes(
      QStringLiteral("\\b(?:If [A-J](?:10|[1-9]) were|Si [A-J](?:10|[1-9]) était)\\b"));
  return supposes.match(text).hasMatch();
}

struct HintedGame {
  int hints = 0;
  // The hints whose text was a trial, one per square played.
  int trials = 0;
  bool won = false;
};

// Plays the game on the screen with H and then W or S alone: after H, the cell the reader
// finds focused is the square to play and its description says why and what it is. While
// the description holds no verdict for that square (a trial's chain shown link by link,
// say), H again. Each verdict is checked against the puzzle's one answer, read from the
// screen.
void play_with_hints(RunningGame& game, ScreenReaderClient& reader, HintedGame& played) {
  const int menu_bar = game.window().height() - 495;
  QImage board = game.board();
  std::string why;
  const std::optional<ShownPuzzle> shown = read_puzzle(board, why);
  ASSERT_TRUE(shown) << why;
  std::optional<Grid> fleet;
  ASSERT_EQ(count_layouts(*shown, 2, [&](const Grid& layout) { fleet = layout; }), 1);

  int last = -1;
  // The congratulation may show a moment after the last move's square: H then gives no
  // hint, so the panel is looked for while a hint is awaited too.
  const auto won = [&] { return win_panel_share(game.window_shot(), menu_bar) > 0.5; };
  for (; played.hints < 100 && !played.won; ++played.hints) {
    if (won()) break;
    int index = -1;
    QString description;
    Verdict verdict = Verdict::none;
    for (int press_h = 0; press_h < 8 && verdict == Verdict::none && !played.won; ++press_h) {
      human_pause();
      press({"h"});
      QElapsedTimer clock;
      clock.start();
      while (verdict == Verdict::none && clock.elapsed() < 3000) {
        const std::optional<QJsonObject> focus = reader.focused();
        ASSERT_TRUE(focus) << "the reader answered nothing";
        index = focus->value("index").toInt();
        description = focus->value("description").toString();
        if (index > 11 && index % 11 != 0 && index != last) {
          verdict = verdict_on(description, label(index % 11, index / 11));
        }
        if (verdict != Verdict::none) break;
        if (won()) {
          played.won = true;
          break;
        }
        QThread::msleep(50);
      }
    }
    if (played.won) break;
    ASSERT_NE(verdict, Verdict::none)
        << "hint " << played.hints << ": no verdict for the focused square; cell " << index
        << " reads \"" << description.toStdString() << '"';
    const int c = index % 11;
    const int r = index / 11;
    const bool ship = verdict == Verdict::ship;
    EXPECT_EQ(ship, (*fleet)(c, r) != kWater)
        << "hint " << played.hints << " is wrong: " << description.toStdString();
    if (is_trial(description)) ++played.trials;
    human_pause();
    press({ship ? "s" : "w"});
    const QImage after = game.board_after_change(board);
    ASSERT_NE(after, board) << "hint " << played.hints << ": " << (ship ? "S" : "W") << " on "
                            << label(c, r).toStdString() << " changed nothing";
    board = after;
    last = index;
  }
  const QImage end = game.window_shot();
  played.won = played.won || win_panel_share(end, menu_bar) > 0.5;
  if (!played.won) save_for_inspection(end, "hinted_game_not_won");
}

// A level-1 puzzle of the mode is finished by the rules: no hint is a trial. In English; the
// level-3 game is in French.
TEST(ScreenReader, ALevel1GameIsWonWithHintsAloneAndNoHintIsATrial) {
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  RunningGame game;
  ASSERT_TRUE(game.start(std::string("[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=1\r\nUNIQUE=1\r\n")));
  ScreenReaderClient reader;
  ASSERT_TRUE(reader.start(game.pid()));
  ASSERT_TRUE(
      run(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(game.window_id())}));
  HintedGame played;
  ASSERT_NO_FATAL_FAILURE(play_with_hints(game, reader, played));
  std::printf("level 1, English: %d hints, %d of them trials\n", played.hints, played.trials);
  EXPECT_TRUE(played.won) << "not won after " << played.hints << " hints";
  EXPECT_GT(played.hints, 10);
  EXPECT_EQ(played.trials, 0);
  EXPECT_EQ(game.close(), 0);
}

// A level-3 puzzle of the mode needs at least kLevel3Trials.least trials along Hint's path,
// and each is heard with its verdict like any other hint.
TEST(ScreenReader, ALevel3GameIsWonWithHintsAloneReadThroughTheReader) {
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  RunningGame game;
  ASSERT_TRUE(game.start(std::string("[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=3\r\nUNIQUE=1\r\n")));
  ScreenReaderClient reader;
  ASSERT_TRUE(reader.start(game.pid()));
  ASSERT_TRUE(
      run(QStringLiteral("xdotool"), {"windowfocus", "--sync", QString::number(game.window_id())}));
  HintedGame played;
  ASSERT_NO_FATAL_FAILURE(play_with_hints(game, reader, played));
  std::printf("level 3, French: %d hints, %d of them trials\n", played.hints, played.trials);
  EXPECT_TRUE(played.won) << "not won after " << played.hints << " hints";
  EXPECT_GE(played.trials, kLevel3Trials.least);
  EXPECT_EQ(game.close(), 0);
}

}  // namespace
}  // namespace korvelix::e2e
