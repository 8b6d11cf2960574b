// The click fuzz: a hundred thousand seeded random mouse releases on the real main window,
// with New at random moments, and the board's invariants checked after every event.
//
// Releases go through StringGridGameMouseUp, most of them, and as real Qt mouse releases
// on the board control for the rest. Positions fall on the board, on its header, on grid
// lines and outside it. Each game is played in one of two moods: careless (any button
// anywhere, so most games are lost) or careful (the correct mark on a random square mixed
// with harmless noise, so games are won), so both ends of a game and the play after them
// are reached.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <random>
#include <tuple>

#include "bevel_panel.h"
#include "board_grid.h"
#include "board_painting.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

constexpr int kEvents = 100000;

struct Snapshot {
  BoardState state;
  bool panel_visible = false;
};

class ClickFuzz {
 public:
  explicit ClickFuzz(std::uint64_t seed) : window_(options(seed)), draw_(seed) {
    form().show();
    form().Timerdebut->stop();
    form().TimerdebutTimer();
    begin_game();
  }

  void run(int events) {
    for (int event = 0; event < events && !testing::Test::HasFatalFailure(); ++event) {
      const Snapshot before{state(), form().PanelReussi->isVisible()};
      const int roll = pick(1000);
      if (roll < 3) {
        form().MenuNouveau->trigger();
        check_new_game();
        begin_game();
        continue;
      }
      if (roll < 5 && form().PanelReussi->isVisible()) {
        form().BitBtnOK->click();
        EXPECT_FALSE(form().PanelReussi->isVisible());
        EXPECT_EQ(state_key(before.state), state_key(state())) << "OK changed the board";
        continue;
      }
      if (roll < 8) {
        // Paint and activate events repaint the whole board from the state.
        QApplication::processEvents();
        EXPECT_EQ(state_key(before.state), state_key(state())) << "painting changed the board";
        continue;
      }
      release();
      check_move(before);
    }
  }

  int wins = 0;
  int losses = 0;
  int games = 1;
  int qt_releases = 0;

 private:
  static test::WindowOptions options(std::uint64_t seed) {
    test::WindowOptions options;
    options.seed = seed;
    return options;
  }
  TForm1& form() { return window_.form(); }
  BoardState& state() { return form().board_state(); }
  int pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(draw_); }

  void begin_game() {
    careful_ = pick(2) == 0;
    game_solution_ = state().solution_grid;
    game_fleet_ = state().fleet_register;
    won_ = false;
  }

  // New: a fresh game, whatever the last one's end.
  void check_new_game() {
    ++games;
    EXPECT_FALSE(state().game_over);
    int ship_squares = 0;
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        ship_squares += is_ship_code(state().solution_grid(c, r));
        EXPECT_NE(state().solution_grid(c, r), kFree);
      }
    }
    EXPECT_EQ(ship_squares, 20);
  }

  // A square, a grid line, the header or outside the board.
  QPoint random_position() {
    switch (pick(4)) {
      case 0:
        return {pick(kBoardPixels + 60) - 30, pick(kBoardPixels + 60) - 30};
      case 1: {
        // The exact edges where one square gives way to the next.
        const int edges[] = {0, 40, 41, 42, 81, 82, 409, 410, 449, 450, 451, 460};
        return {edges[pick(12)], edges[pick(12)]};
      }
      default:
        return {kPitch * (1 + pick(kSeaSize)) + pick(kPitch),
                kPitch * (1 + pick(kSeaSize)) + pick(kPitch)};
    }
  }

  Qt::MouseButton random_button() {
    const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton,
                                       Qt::BackButton};
    return buttons[pick(4)];
  }

  // A careful player marks one open square correctly: water where the solution has water,
  // a ship mark where it has a ship.
  void careful_move(Qt::MouseButton& button, QPoint& at) {
    const int c = 1 + pick(kSeaSize);
    const int r = 1 + pick(kSeaSize);
    at = {kPitch * c + pick(kSquare), kPitch * r + pick(kSquare)};
    if (is_ship_code(state().solution_grid(c, r))) {
      button = state().mark_grid(c, r) == kMarkShip ? Qt::MiddleButton : Qt::RightButton;
    } else {
      button = Qt::LeftButton;
    }
  }

  void release() {
    Qt::MouseButton button = random_button();
    QPoint at = random_position();
    if (careful_) {
      if (pick(3) != 0) {
        careful_move(button, at);
      } else if (button == Qt::LeftButton) {
        // Careful noise: never water on a square that might be a ship.
        button = Qt::RightButton;
      }
    }
    if (pick(10) == 0) {
      ++qt_releases;
      QTest::mouseRelease(form().StringGridGame, button, {}, BoardGrid::drawing_origin() + at);
    } else {
      form().StringGridGameMouseUp(button, at.x(), at.y());
    }
  }

  void check_move(const Snapshot& before) {
    const BoardState& now = state();
    ASSERT_EQ(now.solution_grid, game_solution_) << "solution_grid changed during a game";
    ASSERT_EQ(now.fleet_register, game_fleet_) << "the fleet register changed during a game";
    ASSERT_TRUE(now.game_started);
    if (before.state.game_over) {
      ASSERT_EQ(state_key(before.state), state_key(now)) << "a release changed a lost game";
      return;
    }
    for (int c = 1; c <= kSeaSize; ++c) {
      for (int r = 1; r <= kSeaSize; ++r) {
        const std::uint8_t was = before.state.mark_grid(c, r);
        const std::uint8_t is = now.mark_grid(c, r);
        ASSERT_LE(is, kMarkShip) << c << "," << r;
        if (before.state.open_grid(c, r) == kLocked) {
          ASSERT_EQ(now.open_grid(c, r), kLocked) << "a locked square opened";
          ASSERT_EQ(was, is) << "a locked square changed its mark at " << c << "," << r;
        }
        // Water is never taken back.
        if (was == kMarkWater) {
          ASSERT_EQ(is, kMarkWater) << c << "," << r;
        }
      }
    }
    if (now.game_over) {
      ++losses;
      EXPECT_FALSE(careful_) << "a careful game was lost";
      return;
    }
    if (form().PanelReussi->isVisible() && !before.panel_visible) {
      // A win: every ship square is locked and carries its ship mark; the water stays open.
      for (int c = 1; c <= kSeaSize; ++c) {
        for (int r = 1; r <= kSeaSize; ++r) {
          const bool ship = is_ship_code(now.solution_grid(c, r));
          ASSERT_EQ(now.mark_grid(c, r), ship ? kMarkShip : kMarkWater);
          ASSERT_EQ(now.open_grid(c, r), ship ? kLocked : kOpen);
        }
      }
      if (!won_) ++wins;
      won_ = true;
    }
  }

  // Everything a move may change, for comparing two states.
  static std::tuple<Grid, Grid, Grid, bool> state_key(const BoardState& s) {
    return {s.mark_grid, s.solution_grid, s.open_grid, s.game_over};
  }

  test::WindowUnderTest window_;
  std::mt19937_64 draw_;
  bool careful_ = false;
  bool won_ = false;
  Grid game_solution_;
  FleetRegister game_fleet_;
};

TEST(ClickFuzz, HundredThousandReleasesKeepTheBoardsInvariants) {
  QElapsedTimer clock;
  clock.start();
  ClickFuzz fuzz(20240611);
  fuzz.run(kEvents);
  RecordProperty("games", fuzz.games);
  RecordProperty("wins", fuzz.wins);
  RecordProperty("losses", fuzz.losses);
  RecordProperty("qt_releases", fuzz.qt_releases);
  RecordProperty("milliseconds", static_cast<int>(clock.elapsed()));
  // Both ends of a game must have been reached, or the run proved little.
  EXPECT_GT(fuzz.wins, 10);
  EXPECT_GT(fuzz.losses, 10);
  EXPECT_GT(fuzz.qt_releases, 1000);
}

}  // namespace
}  // namespace korvelix

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
