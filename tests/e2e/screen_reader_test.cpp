// A blind player's games, in French and in English: the real program on its own session
// bus with the AT-SPI bus, real X key presses, and an AT-SPI client (atspi_listener.py)
// listening as a screen reader does. It checks what a reader hears after each move, at a
// win, at a loss and at New, the clues read on entering a square, that a listening client
// reads fresh names after New, and the actions' names; it reports how long a key press
// takes to reach the client. And games of the single solution mode won with H and then W
// or S alone, each hint heard as a reader hears it, the square to play the focused one: at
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
#include <array>
#include <chrono>
#include <deque>
#include <functional>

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
  const char* comma;  // after a square's or a line's name
  const char* empty;
  const char* water;
  const char* ship;
  const char* given_ship;
  const char* column;
  const char* row;
  const char* to_find;
  const char* complete;
  const char* too_many;
  const char* won;
  const char* new_game;
  const char* new_game_2;
  const char* start_up;
  const char* level_2_item;
  const char* other_language_item;
  const char* other_language;
  const char* lost;
  const char* was_a_ship;
  const char* lost_here;
  const char* missed_ship;
  QStringList action_names;
  QStringList key_bindings;
  const char* settings;
};

const Words kFrench{", ",
                    "vide",
                    "eau",
                    "navire",
                    "navire donné",
                    "Colonne",
                    "Ligne",
                    " à trouver",
                    "complète",
                    " de trop",
                    "Partie gagnée",
                    "Nouvelle partie, niveau 1",
                    "Nouvelle partie, niveau 2",
                    "Korvelix, niveau 1. Flèches pour se déplacer, E eau, N navire, F2 nouvelle "
                    "partie, F1 aide",
                    "Difficile",
                    "English",
                    "Language, English",
                    "Partie perdue, ",
                    " était un navire",
                    "navire, partie perdue ici",
                    "navire manqué",
                    {"Eau", "Navire"},
                    {";;E", ";;N"},
                    "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=1\r\n"};
const Words kEnglish{", ",
                     "empty",
                     "water",
                     "ship",
                     "given ship",
                     "Column",
                     "Row",
                     " to find",
                     "complete",
                     " too many",
                     "Game won",
                     "New game, level 1",
                     "New game, level 2",
                     "Korvelix, level 1. Arrows move, W water, S ship, F2 new game, F1 help",
                     "Difficult",
                     "Français",
                     "Langue, français",
                     "Game lost, ",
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
  return label(column, row) + ' ' + u(content);
}

// A move's result: the square's new state alone, "Eau", "Ship".
QString result(const char* word) {
  const QString text = u(word);
  return text.left(1).toUpper() + text.mid(1);
}

// Every cell name at the start of a game, from the screen: the header with its clues.
QStringList names_at_start(const Words& w, const ShownPuzzle& puzzle, const BoardLooks& looks) {
  QStringList names{w.column == QStringLiteral("Column") ? "Clues" : "Indices"};
  for (int c = 1; c <= 10; ++c) {
    names << u(w.column) + ' ' + QChar('A' + c - 1) + u(w.comma) +
                 QString::number(puzzle.column_clues[c - 1]);
  }
  for (int r = 1; r <= 10; ++r) {
    names << u(w.row) + ' ' + QString::number(r) + u(w.comma) +
                 QString::number(puzzle.row_clues[r - 1]);
    for (int c = 1; c <= 10; ++c) names << name_at_start(w, looks[c - 1][r - 1], c, r);
  }
  return names;
}

// "3 à trouver", "complete" from a line's clue and its ship marks (given ships at the start).
QString left(const Words& w, int clue, int marks) {
  if (marks == clue) return u(w.complete);
  if (marks < clue) return QString::number(clue - marks) + u(w.to_find);
  return QString::number(marks - clue) + u(w.too_many);
}

// "Colonne A, 3 à trouver".
QString clue(const Words& w, const char* line, const QString& which, int clue, int marks) {
  return u(line) + ' ' + which + u(w.comma) + left(w, clue, marks);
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

// Orca 43 drops the events of everything but the focused object, the announcement
// included, while more than 50 wait for it: after the greeting at start-up, F2, a new level
// and a switch of language, the news comes and at most 40 events reach a client in the
// first second, even one that has read every cell (each then has news).
TEST(ScreenReader, NewsArrivesWithFewEventsAtStartUpNewLevelAndLanguage) {
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  for (const Words* words : {&kFrench, &kEnglish}) {
    const Words& w = *words;
    SCOPED_TRACE(w.new_game);
    // Listening before the program starts, to hear its greeting.
    ScreenReaderClient reader;
    ASSERT_TRUE(reader.start(std::nullopt));
    RunningGame game;
    ASSERT_TRUE(game.start(std::string(w.settings)));
    EXPECT_EQ(reader.spoken(10000), u(w.start_up));
    ASSERT_TRUE(reader.attach(game.pid()));
    ASSERT_TRUE(run(QStringLiteral("xdotool"),
                    {"windowfocus", "--sync", QString::number(game.window_id())}));
    reader.wait_for_quiet(1500, 15000);

    struct Step {
      const char* what;
      std::function<std::optional<double>()> act;  // the time it began
      QString heard;
    };
    const auto by_key = [&] {
      const double pressed = now_seconds();
      press({"F2"});
      return std::optional<double>(pressed);
    };
    const auto by_menu = [&](const char* item) {
      return [&reader, item]() -> std::optional<double> {
        reader.send((std::string("menu ") + item).c_str());
        const std::optional<QJsonObject> done = reader.next("menu", 10000);
        if (!done) return std::nullopt;
        return done->value("t").toDouble();
      };
    };
    const Step steps[] = {
        {"F2", by_key, u(w.new_game)},
        {"a new level", by_menu(w.level_2_item), u(w.new_game_2)},
        {"F2 at level 2", by_key, u(w.new_game_2)},
        {"the other language", by_menu(w.other_language_item), u(w.other_language)},
    };
    for (const Step& step : steps) {
      SCOPED_TRACE(step.what);
      // A client that has read every cell: each has news after the change.
      ASSERT_EQ(reader.cells().size(), 121);
      reader.wait_for_quiet(500, 5000);
      const std::optional<double> began = step.act();
      ASSERT_TRUE(began);
      EXPECT_EQ(reader.spoken(5000), step.heard);
      reader.listen_for(1500);
      const int first_second = reader.events_between(*began, 1.0);
      reader.wait_for_quiet(1500, 20000);
      const int all = reader.events_between(*began, 60.0);
      const int most = reader.most_events_in_a_second(*began);
      std::printf("%s, %s: %d events in the first second, %d in %.1f s, at most %d in a second\n",
                  w.column == QStringLiteral("Column") ? "English" : "French", step.what,
                  first_second, all, reader.last_event_time() - *began, most);
      EXPECT_LE(first_second, 40);
      EXPECT_LE(most, 40);
      EXPECT_GT(all, 100) << "a client that read every cell hears of every cell";
    }
    EXPECT_EQ(game.close(), 0);
  }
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
    // The start-up greeting, if this client heard it, is another test's.
    reader.wait_for_quiet(500, 5000);
    reader.forget();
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
    // The ship marks so far: the given ships, then the ships played.
    std::array<std::array<bool, 10>, 10> marked{};
    for (int c = 1; c <= 10; ++c) {
      for (int r = 1; r <= 10; ++r)
        marked[c - 1][r - 1] = looks[c - 1][r - 1] == SquareLook::ship_picture;
    }
    const auto marks_in_column = [&](int c) {
      int marks = 0;
      for (int r = 1; r <= 10; ++r) marks += marked[c - 1][r - 1];
      return marks;
    };
    const auto marks_in_row = [&](int r) {
      int marks = 0;
      for (int c = 1; c <= 10; ++c) marks += marked[c - 1][r - 1];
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
        // Entering a square reads it, then what is left in its line, from the marks so far.
        do {
          entered = reader.next_cell_focus();
          ASSERT_TRUE(entered) << "no focus on " << label(c, r).toStdString();
        } while (!entered->value("name").toString().startsWith(label(c, r) + ' '));
        EXPECT_EQ(entered->value("name").toString(), label(c, r) + ' ' + u(w.empty));
        // Only what is left in the line that changed: the column after Left or Right, the
        // row after Up or Down.
        const bool along_row = keys.back() == "Left" || keys.back() == "Right";
        EXPECT_EQ(entered->value("description").toString(),
                  along_row ? left(w, puzzle.column_clues[c - 1], marks_in_column(c))
                            : left(w, puzzle.row_clues[r - 1], marks_in_row(r)));
      }
      human_pause();
      const double pressed = now_seconds();
      press({ship ? "n" : "e"});
      const std::optional<QJsonObject> heard = reader.next("spoken");
      ASSERT_TRUE(heard) << "nothing heard after the move on " << label(c, r).toStdString();
      delays.push_back(heard->value("t").toDouble() - pressed);
      if (ship) marked[c - 1][r - 1] = true;
      QString expected = result(ship ? w.ship : w.water);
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
    const QString missed = QStringLiteral(" ") + u(w.missed_ship);
    const QStringList after_loss = reader.cells_once(
        [&](const QStringList& names) { return !names.filter(missed).isEmpty(); });
    ASSERT_EQ(after_loss.size(), 121);
    EXPECT_EQ(after_loss[lr * 11 + lc], label(lc, lr) + ' ' + u(w.lost_here));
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
// finds focused is the square to play, and what the reader hears says why and what it is.
// While what is heard holds no verdict for that square (a trial's chain told link by link,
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
      reader.forget();
      press({"h"});
      QElapsedTimer clock;
      clock.start();
      // What is heard after H, until a text gives a square its verdict (a late word on the
      // last move may come first); then the focused square must be one it decides. The
      // focus is read only then, since reading it drops what the reader heard meanwhile.
      while (verdict == Verdict::none && clock.elapsed() < 3000) {
        const std::optional<QJsonObject> heard =
            reader.next("spoken", 3000 - static_cast<int>(clock.elapsed()));
        if (!heard) break;
        description = heard->value("text").toString();
        if (verdict_on(description, QStringLiteral("[A-J](?:10|[1-9])")) == Verdict::none) {
          continue;
        }
        for (int look = 0; look < 10 && verdict == Verdict::none; ++look) {
          const std::optional<QJsonObject> focus = reader.focused();
          ASSERT_TRUE(focus) << "the reader answered nothing";
          index = focus->value("index").toInt();
          if (index > 11 && index % 11 != 0 && index != last) {
            verdict = verdict_on(description, label(index % 11, index / 11));
            break;
          }
          QThread::msleep(50);
        }
        break;
      }
      if (verdict == Verdict::none && won()) played.won = true;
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

// Starts the program with `settings` (the mode on), a reader listening, and plays the game
// with hints alone.
HintedGame hinted_game(const std::string& settings) {
  qputenv("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
  HintedGame played;
  RunningGame game;
  [&] {
    ASSERT_TRUE(game.start(settings));
    ScreenReaderClient reader;
    ASSERT_TRUE(reader.start(game.pid()));
    ASSERT_TRUE(run(QStringLiteral("xdotool"),
                    {"windowfocus", "--sync", QString::number(game.window_id())}));
    ASSERT_NO_FATAL_FAILURE(play_with_hints(game, reader, played));
    EXPECT_EQ(game.close(), 0);
  }();
  return played;
}

// A level-1 puzzle of the mode is finished by the rules: no hint is a trial. In English; the
// level-3 game is in French.
TEST(ScreenReader, ALevel1GameIsWonWithHintsAloneAndNoHintIsATrial) {
  const HintedGame played =
      hinted_game("[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=1\r\nUNIQUE=1\r\n");
  ASSERT_FALSE(HasFatalFailure());
  std::printf("level 1, English: %d hints, %d of them trials\n", played.hints, played.trials);
  EXPECT_TRUE(played.won) << "not won after " << played.hints << " hints";
  EXPECT_GT(played.hints, 10);
  EXPECT_EQ(played.trials, 0);
}

// A level-3 puzzle of the mode needs at least kLevel3Trials.least trials along Hint's path,
// and each is heard with its verdict like any other hint.
TEST(ScreenReader, ALevel3GameIsWonWithHintsAloneReadThroughTheReader) {
  const HintedGame played =
      hinted_game("[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=3\r\nUNIQUE=1\r\n");
  ASSERT_FALSE(HasFatalFailure());
  std::printf("level 3, French: %d hints, %d of them trials\n", played.hints, played.trials);
  EXPECT_TRUE(played.won) << "not won after " << played.hints << " hints";
  EXPECT_GE(played.trials, kLevel3Trials.least);
}

}  // namespace
}  // namespace korvelix::e2e
