// The real program under Xvfb: the first game on screen at each level and in English,
// New from the menu bar, a game lost on purpose by clicking blank squares with the real
// mouse, and the settings file written when the window is closed.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "board_on_screen.h"
#include "running_game.h"
#include "x_frame.h"

namespace korvelix::e2e {
namespace {

using test::read_bytes;

// Ship squares shown as pictures at the start: level 1 gives the carrier, a destroyer, a
// frigate and a submarine; level 2 a destroyer, a frigate and a submarine; level 3 a
// frigate and a submarine.
int given_ship_squares(int level) {
  switch (level) {
    case 1:
      return 4 + 3 + 2 + 1;
    case 2:
      return 3 + 2 + 1;
    default:
      return 2 + 1;
  }
}

struct Start {
  int level;
  bool english;
};

std::string settings_for(Start start) {
  return std::string("[KORVELIX]\r\nLANGUAGE=") + (start.english ? "ENGLISH" : "FRENCH") +
         "\r\nLEVEL=" + std::to_string(start.level) + "\r\n";
}

// The board as ten lines of ten letters, rows top to bottom, for failure messages:
// b blank, ~ water, S ship picture, m ship mark, X sunk, N solution, w wrong mark, o other.
std::string describe(const BoardLooks& looks) {
  std::string text;
  for (int r = 0; r < 10; ++r) {
    for (int c = 0; c < 10; ++c) {
      static const char kLetters[] = "b~SmXNwo";
      text += kLetters[static_cast<int>(looks[c][r])];
    }
    text += '\n';
  }
  return text;
}

// Checks that the board shows a fresh game: aqua header with a clue in every header
// square, the level's given ships as pictures, the rest water or blank, no marks.
void expect_fresh_game(const QImage& board, int level) {
  EXPECT_DOUBLE_EQ(aqua_share(board, 0, 0), 1.0) << "the corner shows no number";
  for (int k = 1; k <= 10; ++k) {
    // A clue covers a small part of its square; the rest is aqua.
    EXPECT_GT(aqua_share(board, k, 0), 0.85) << "column header " << k;
    EXPECT_LT(aqua_share(board, k, 0), 1.0) << "column header " << k << " shows no clue";
    EXPECT_GT(aqua_share(board, 0, k), 0.85) << "row header " << k;
    EXPECT_LT(aqua_share(board, 0, k), 1.0) << "row header " << k << " shows no clue";
  }
  const BoardLooks looks = looks_of(board);
  const int pictures = count_looks(looks, SquareLook::ship_picture);
  const int water = count_looks(looks, SquareLook::water);
  const int blank = count_looks(looks, SquareLook::blank);
  EXPECT_EQ(pictures, given_ship_squares(level)) << describe(looks);
  EXPECT_EQ(pictures + water + blank, 100) << "a square shows a mark or nothing known:\n"
                                           << describe(looks);
  // The given ships' surroundings are always water, and the rest waits for the player.
  EXPECT_GE(water, 8) << describe(looks);
  EXPECT_GE(blank, 20 - given_ship_squares(level)) << describe(looks);
}

class FirstGame : public testing::TestWithParam<Start> {};

TEST_P(FirstGame, ShowsHeaderStripSeaAndTheLevelsGivenShips) {
  const Start start = GetParam();
  RunningGame game;
  // The design's level and language need no settings file: that run has none at all.
  const bool design = start.level == 1 && !start.english;
  ASSERT_TRUE(game.start(design ? std::nullopt : std::optional<std::string>(settings_for(start))));

  // The client area is 702 x 495 under a menu bar; with no window manager the window has
  // no frame.
  EXPECT_EQ(game.window().width(), 702);
  EXPECT_GT(game.window().height(), 495);
  expect_fresh_game(game.board(), start.level);

  const QString name = QStringLiteral("first_game_level_%1_%2")
                           .arg(start.level)
                           .arg(start.english ? "english" : "french");
  save_shot(game.window_shot(), name);
  if (HasFailure()) save_for_inspection(game.window_shot(), name);
}

INSTANTIATE_TEST_SUITE_P(Levels, FirstGame,
                         testing::Values(Start{1, false}, Start{2, false}, Start{3, false},
                                         Start{1, true}),
                         [](const auto& info) {
                           return "Level" + std::to_string(info.param.level) +
                                  (info.param.english ? "English" : "French");
                         });

// The program's icon, given to the application before the window is shown, is what the
// window manager finds on the window: the 256-pixel picture, pixel for pixel.
TEST(ProgramIcon, IsOnTheWindowForTheWindowManager) {
  RunningGame game;
  ASSERT_TRUE(game.start());
  const std::vector<WindowIcon> icons = window_icons(game.window_id());
  ASSERT_EQ(icons.size(), 1u);
  const QImage expected =
      QImage(QStringLiteral(KORVELIX_E2E_SOURCE_DIR "/../../assets/icons/korvelix.png"))
          .convertToFormat(QImage::Format_ARGB32);
  ASSERT_EQ(expected.size(), QSize(256, 256));
  ASSERT_EQ(icons.front().width, 256);
  ASSERT_EQ(icons.front().height, 256);
  int differing = 0;
  for (int y = 0; y < 256; ++y) {
    for (int x = 0; x < 256; ++x) {
      if (icons.front().pixels[static_cast<std::size_t>(y * 256 + x)] != expected.pixel(x, y)) {
        ++differing;
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST(NewCommand, FromTheMenuBarShowsAnotherFreshPuzzleEachTime) {
  RunningGame game;
  ASSERT_TRUE(game.start(settings_for({2, false})));
  QImage board = game.board();
  for (int k = 0; k < 3; ++k) {
    game.click_new();
    const QImage next = game.board_after_change(board);
    ASSERT_NE(next, board) << "New " << k + 1 << " left the board as it was";
    board = next;
    expect_fresh_game(board, 2);
  }
  save_shot(game.window_shot(), "after_three_new_commands");
}

// Plays as a careless player would: a ship mark on one blank square, a middle click, then
// left clicks on blank squares in a random order until one of them is a ship.
TEST(LostGame, ShowsTheSolutionAndThenIgnoresEveryClick) {
  RunningGame game;
  ASSERT_TRUE(game.start());
  QImage board = game.board();
  BoardLooks looks = looks_of(board);

  std::vector<std::pair<int, int>> blanks;
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      if (looks[c - 1][r - 1] == SquareLook::blank) blanks.emplace_back(c, r);
    }
  }
  ASSERT_GE(blanks.size(), 12u) << describe(looks);
  std::mt19937 shuffle(20240611);
  std::shuffle(blanks.begin(), blanks.end(), shuffle);

  // The ship mark, and a right click again on a water square changes nothing.
  const auto [mark_c, mark_r] = blanks.back();
  blanks.pop_back();
  game.click_square(mark_c, mark_r, Button::right);
  board = game.board_after_change(board);
  ASSERT_EQ(look_of(board, mark_c, mark_r), SquareLook::ship_mark);
  game.click_square(mark_c, mark_r, Button::middle);

  std::optional<std::pair<int, int>> sunk;
  std::size_t clicks = 0;
  for (const auto& [c, r] : blanks) {
    ++clicks;
    game.click_square(c, r, Button::left);
    const QImage after = game.board_after_change(board);
    ASSERT_NE(after, board) << "the left click on (" << c << ", " << r << ") changed nothing";
    board = after;
    const SquareLook look = look_of(board, c, r);
    if (look == SquareLook::sunk_mark) {
      sunk = {c, r};
      break;
    }
    ASSERT_EQ(look, SquareLook::water) << "(" << c << ", " << r << ")";
  }
  ASSERT_TRUE(sunk) << "every blank square was water";
  RecordProperty("left_clicks_to_lose", static_cast<int>(clicks));

  // The overlay: the watered ship square in red, every other ship square the player had
  // not found in navy, the ship mark crossed out if it stood on water.
  looks = looks_of(board);
  const SquareLook marked = look_of(board, mark_c, mark_r);
  EXPECT_TRUE(marked == SquareLook::ship_mark || marked == SquareLook::wrong_mark);
  const int mark_on_ship = marked == SquareLook::ship_mark ? 1 : 0;
  EXPECT_EQ(count_looks(looks, SquareLook::sunk_mark), 1) << describe(looks);
  EXPECT_EQ(count_looks(looks, SquareLook::solution_mark),
            20 - given_ship_squares(1) - 1 - mark_on_ship)
      << describe(looks);
  EXPECT_EQ(count_looks(looks, SquareLook::wrong_mark), 1 - mark_on_ship) << describe(looks);
  EXPECT_EQ(count_looks(looks, SquareLook::ship_picture), given_ship_squares(1));
  EXPECT_EQ(count_looks(looks, SquareLook::other), 0) << describe(looks);

  // After the loss no button changes anything: water on a remaining blank, a ship mark on
  // another, water on a square of the solution.
  std::vector<std::pair<int, int>> still_blank;
  std::optional<std::pair<int, int>> solution_square;
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      if (looks[c - 1][r - 1] == SquareLook::blank) still_blank.emplace_back(c, r);
      if (looks[c - 1][r - 1] == SquareLook::solution_mark) solution_square = {{c, r}};
    }
  }
  ASSERT_GE(still_blank.size(), 2u);
  game.click_square(still_blank[0].first, still_blank[0].second, Button::left);
  game.click_square(still_blank[1].first, still_blank[1].second, Button::right);
  if (solution_square)
    game.click_square(solution_square->first, solution_square->second, Button::left);
  game.click_square(sunk->first, sunk->second, Button::right);
  EXPECT_EQ(game.board_after_change(board, 800), board)
      << "a click after the loss changed the board";
  save_shot(game.window_shot(), "lost_game");
  if (HasFailure()) save_for_inspection(game.window_shot(), "lost_game");

  // New clears the overlay and the lost game with it.
  game.click_new();
  expect_fresh_game(game.board_after_change(board), 1);
}

TEST(ClosedWindow, WritesTheSettingsFileOfTheLevelAndLanguageInUse) {
  struct Case {
    std::optional<std::string> settings_at_start;
    std::string written;
  };
  const Case cases[] = {
      {std::nullopt, "[KORVELIX]\r\nLANGUAGE=FRENCH\r\nLEVEL=1\r\n"},
      // Lines with bare line feeds and no section are read; the save writes its own form.
      {"LANGUAGE=ENGLISH\nLEVEL=3\n", "[KORVELIX]\r\nLANGUAGE=ENGLISH\r\nLEVEL=3\r\n"},
  };
  for (const Case& c : cases) {
    RunningGame game;
    ASSERT_TRUE(game.start(c.settings_at_start));
    EXPECT_EQ(game.close(), 0) << game.output().toStdString();
    EXPECT_EQ(read_bytes(game.program_folder() / "korvelix.ini"), c.written);
    EXPECT_FALSE(std::filesystem::exists(game.program_folder() / "korvelix.~in"));
  }
}

}  // namespace
}  // namespace korvelix::e2e
