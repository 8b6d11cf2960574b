// Start-up (the first show arms the one-shot timer, which starts the first game) and real
// mouse releases on the board control reaching the moves: the loss with its sound and
// overlay, the win with its sound and panel, OK hiding the panel.
#include <gtest/gtest.h>

#include <QAction>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "bevel_panel.h"
#include "board_grid.h"
#include "core_fixtures.h"
#include "lazy_sound_player.h"
#include "picture_loading.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kAqua = qRgb(0, 255, 255);

bool all_white(const QImage& surface) {
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      if (surface.pixel(x, y) != kWhite) return false;
    }
  }
  return true;
}

// A level from the settings file builds a game while the window is made; the first show
// wipes it, and only the timer's game is seen.
TEST(StartUp, AGameBuiltWhileTheWindowIsMadeIsNeverShown) {
  test::WindowOptions options;
  options.settings = "[KORVELIX]\r\nLEVEL=3\r\n";
  test::WindowUnderTest window(options);
  TForm1& form = window.form();
  ASSERT_TRUE(form.MenuExpert->isChecked());
  ASSERT_FALSE(all_white(form.StringGridGame->surface()));
  form.show();
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.board_state().game_started);
  EXPECT_TRUE(all_white(form.StringGridGame->surface()));
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.board_state().game_started; }, 10000));
  EXPECT_EQ(form.StringGridGame->surface().pixel(5, 5), kAqua);
}

TEST(StartUp, TheFirstShowArmsTheTimerWhichStartsOneGame200MillisecondsLater) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  QElapsedTimer clock;
  clock.start();
  form.show();
  EXPECT_TRUE(form.Timerdebut->isActive());
  EXPECT_EQ(form.windowTitle(), " KORVELIX  V 1.5.0");
  // Painting and activating before the timer leave the board blank.
  form.FormPaint();
  form.FormActivate();
  QCoreApplication::processEvents();
  EXPECT_FALSE(form.board_state().game_started);
  EXPECT_TRUE(all_white(form.StringGridGame->surface()));

  ASSERT_TRUE(QTest::qWaitFor([&] { return form.board_state().game_started; }, 10000));
  EXPECT_GE(clock.elapsed(), 190);
  EXPECT_FALSE(form.Timerdebut->isActive());
  const QString trace = form.Label1->text();
  EXPECT_TRUE(trace.startsWith("tirage PA : "));
  EXPECT_EQ(form.StringGridGame->surface().pixel(5, 5), kAqua);

  // One shot: no second game, and showing again does not arm it.
  QTest::qWait(400);
  EXPECT_EQ(form.Label1->text(), trace);
  form.hide();
  form.show();
  EXPECT_FALSE(form.Timerdebut->isActive());
}

// The board's pictures are not decoded while the window is made, but in the wait after
// its first frame, so that the first game only copies them.
TEST(StartUp, TheBoardsPicturesAreDecodedAfterTheFirstFrameNotByTheFirstGame) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  EXPECT_FALSE(form.StringGridGame->pictures_decoded());
  form.show();
  // No first game: whatever decodes the pictures now, it is not the game's drawing.
  form.Timerdebut->stop();
  ASSERT_TRUE(QTest::qWaitFor([&] { return form.StringGridGame->pictures_decoded(); }, 10000));
  EXPECT_FALSE(form.board_state().game_started);
  EXPECT_TRUE(all_white(form.StringGridGame->surface()));
}

TEST(StartUp, NewPaintsTheLevelsGivenShipsOnTheSurface) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.MenuExpert->trigger();
  const BoardState& state = form.board_state();
  const QImage& surface = form.StringGridGame->surface();
  EXPECT_EQ(surface.pixel(5, 5), kAqua);
  EXPECT_EQ(surface.pixel(41 * 10 + 39, 39), kAqua);
  // The given submarine shows the left 40 columns of its picture.
  const QImage sm = QImage(picture_path("ImageSM")).convertToFormat(QImage::Format_RGB32);
  int given_submarines = 0;
  for (const submarine_position& sub : state.fleet_register.submarines) {
    if (state.open_grid(sub.column, sub.row) != kLocked) continue;
    ++given_submarines;
    int differing = 0;
    for (int y = 0; y < 40; ++y) {
      for (int x = 0; x < 40; ++x) {
        differing += surface.pixel(41 * sub.column + x, 41 * sub.row + y) != sm.pixel(x, y);
      }
    }
    EXPECT_EQ(differing, 0);
  }
  EXPECT_EQ(given_submarines, 1);
}

TEST(StartUp, PaintingTheWindowRepaintsTheBoardFromTheBoardState) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
  form.Timerdebut->stop();
  form.TimerdebutTimer();
  const QImage after_new = form.StringGridGame->surface().copy();
  // Blank every square behind the game's back, as a covered window would lose them.
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) form.StringGridGame->draw_blank(column, row);
  }
  ASSERT_NE(form.StringGridGame->surface(), after_new);
  form.client->repaint();
  EXPECT_EQ(form.StringGridGame->surface(), after_new);
}

// A board one move from the end: every square carries its right mark except the water
// square (10, 10), which is blank.
const std::vector<std::string>& kBoard = testing::kSampleFleet;

QPoint square_point(int column, int row) {
  return BoardGrid::drawing_origin() + QPoint(41 * column + 20, 41 * row + 20);
}

class BoardReleases : public ::testing::Test {
 protected:
  void SetUp() override {
    window_.form().show();
    window_.form().Timerdebut->stop();
    state() = testing::board_from_text(kBoard);
    for (int column = 1; column <= kSeaSize; ++column) {
      for (int row = 1; row <= kSeaSize; ++row) {
        state().mark_grid(column, row) =
            is_ship_code(state().solution_grid(column, row)) ? kMarkShip : kMarkWater;
      }
    }
    state().mark_grid(10, 10) = kMarkBlank;
  }
  BoardState& state() { return window_.form().board_state(); }
  TForm1& form() { return window_.form(); }
  QStringList& calls() { return window_.recorder().calls; }

  test::WindowUnderTest window_;
};

TEST_F(BoardReleases, ALeftClickOnAShipSquareLosesWithTheSplashAndTheOverlay) {
  state().mark_grid(1, 1) = kMarkBlank;  // a ship square not found: the overlay frames it
  QTest::mouseClick(form().StringGridGame, Qt::LeftButton, {}, square_point(9, 2));
  EXPECT_TRUE(state().game_over);
  EXPECT_EQ(calls(), QStringList({"sound WAT.WAV"}));
  const QImage& surface = form().StringGridGame->surface();
  // The watered ship square gets the red frame, the unfound one the navy frame.
  EXPECT_EQ(surface.pixel(41 * 9, 41 * 2), qRgb(255, 0, 0));
  EXPECT_EQ(surface.pixel(41 * 1, 41 * 1), qRgb(0, 0, 128));
  EXPECT_FALSE(form().PanelReussi->isVisible());

  // After the loss no release changes anything.
  const Grid marks = state().mark_grid;
  QTest::mouseClick(form().StringGridGame, Qt::LeftButton, {}, square_point(10, 10));
  QTest::mouseClick(form().StringGridGame, Qt::RightButton, {}, square_point(10, 10));
  EXPECT_EQ(state().mark_grid, marks);
  EXPECT_EQ(calls().size(), 1);
}

TEST_F(BoardReleases, TheLastWaterSquareWinsAndOkHidesThePanel) {
  QTest::mouseClick(form().StringGridGame, Qt::LeftButton, {}, square_point(10, 10));
  EXPECT_EQ(calls(), QStringList({"sound APP.WAV"}));
  EXPECT_TRUE(form().PanelReussi->isVisible());
  EXPECT_FALSE(state().game_over);
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (is_ship_code(state().solution_grid(column, row))) {
        EXPECT_EQ(state().open_grid(column, row), kLocked) << column << "," << row;
      }
    }
  }
  QTest::mouseClick(form().BitBtnOK, Qt::LeftButton);
  EXPECT_FALSE(form().PanelReussi->isVisible());

  // The middle button on the finished board repeats the win display; Enter presses OK.
  QTest::mouseClick(form().StringGridGame, Qt::MiddleButton, {}, square_point(10, 10));
  EXPECT_EQ(calls(), QStringList({"sound APP.WAV", "sound APP.WAV"}));
  EXPECT_TRUE(form().PanelReussi->isVisible());
  QTest::keyClick(&form(), Qt::Key_Return);
  EXPECT_FALSE(form().PanelReussi->isVisible());

  // New leaves the panel up until OK.
  QTest::mouseClick(form().StringGridGame, Qt::LeftButton, {}, square_point(10, 10));
  form().MenuNouveau->trigger();
  EXPECT_TRUE(form().PanelReussi->isVisible());
}

TEST_F(BoardReleases, RightClicksToggleTheShipMarkAndReleasesBeyondTheBoardAreIgnored) {
  QTest::mouseClick(form().StringGridGame, Qt::RightButton, {}, square_point(10, 10));
  EXPECT_EQ(state().mark_grid(10, 10), kMarkShip);
  const QImage bow = QImage(picture_path("ImageEtrave")).convertToFormat(QImage::Format_RGB32);
  EXPECT_EQ(form().StringGridGame->surface().copy(410, 410, 40, 40), bow.copy(0, 0, 40, 40));
  QTest::mouseClick(form().StringGridGame, Qt::RightButton, {}, square_point(10, 10));
  EXPECT_EQ(state().mark_grid(10, 10), kMarkBlank);

  // Pressed on column 10, released beyond the board's right edge.
  const QPoint origin = BoardGrid::drawing_origin();
  QTest::mousePress(form().StringGridGame, Qt::LeftButton, {}, square_point(10, 10));
  QTest::mouseRelease(form().StringGridGame, Qt::LeftButton, {}, origin + QPoint(460, 430));
  QTest::mouseClick(form().StringGridGame, Qt::LeftButton, {}, origin + QPoint(41, 430));
  EXPECT_EQ(state().mark_grid(10, 10), kMarkBlank);
  EXPECT_TRUE(calls().isEmpty());
}

// The congratulation is drawn left-aligned and centred up and down, level with the OK
// button, inside the panel's bevels.
// The wave player is made only once the first game is on screen, and the first loss plays
// through it; a loss before that (here with the start-up timer stopped) makes it at once.
class LazySoundAtStartUp : public ::testing::Test {
 protected:
  LazySoundAtStartUp() {
    options_.sound = &lazy_;
    window_ = std::make_unique<test::WindowUnderTest>(options_);
  }
  TForm1& form() { return window_->form(); }
  // Replaces the game by the sample board with the ship square (9, 2) still blank, and
  // plays water on it.
  void lose() {
    BoardState& state = form().board_state();
    state = testing::board_from_text(kBoard);
    state.game_started = true;
    state.mark_grid(9, 2) = kMarkBlank;
    QTest::mouseClick(form().StringGridGame, Qt::LeftButton, {}, square_point(9, 2));
    ASSERT_TRUE(state.game_over);
  }

  test::RecordingPlatform sounds_;
  int made_ = 0;
  LazySoundPlayer lazy_{[this] {
    ++made_;
    return std::make_unique<LoggedSound>(sounds_);
  }};
  test::WindowOptions options_;
  std::unique_ptr<test::WindowUnderTest> window_;

 private:
  // The player the lazy one makes: passes every sound to the recorder.
  class LoggedSound final : public SoundPlayer {
   public:
    explicit LoggedSound(SoundPlayer& to) : to_(to) {}
    void play_async(const QString& file_name) override { to_.play_async(file_name); }

   private:
    SoundPlayer& to_;
  };
};

TEST_F(LazySoundAtStartUp, ThePlayerIsMadeAfterTheFirstGameAndPlaysTheFirstLoss) {
  form().show();
  QCoreApplication::processEvents();
  EXPECT_EQ(made_, 0) << "the sound player was made before the first game";
  ASSERT_TRUE(QTest::qWaitFor([&] { return form().board_state().game_started; }, 3000));
  ASSERT_TRUE(QTest::qWaitFor([&] { return made_ == 1; }, 3000));
  EXPECT_TRUE(sounds_.calls.isEmpty());
  lose();
  EXPECT_EQ(sounds_.calls, QStringList({"sound WAT.WAV"}));
  EXPECT_EQ(made_, 1);
  // Nothing reached the window's own recorder: the sound went through the lazy player.
  EXPECT_TRUE(window_->recorder().calls.isEmpty());
}

TEST_F(LazySoundAtStartUp, ALossBeforeThePlayerIsReadyStillSounds) {
  form().show();
  form().Timerdebut->stop();
  QCoreApplication::processEvents();
  ASSERT_EQ(made_, 0);
  lose();
  EXPECT_EQ(made_, 1);
  EXPECT_EQ(sounds_.calls, QStringList({"sound WAT.WAV"}));
}

TEST(WinPanel, BravoIsCentredUpAndDownInsideTheBevels) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.show();
  form.PanelReussi->show();
  const QImage image = form.PanelReussi->grab().toImage();
  const QRect button = form.BitBtnOK->geometry();
  int top = -1;
  int bottom = -1;
  int left = -1;
  for (int y = 6; y < image.height() - 6; ++y) {
    for (int x = 6; x < button.left() - 2; ++x) {
      if (qGray(image.pixel(x, y)) >= 80) continue;
      if (top < 0) top = y;
      bottom = y;
      if (left < 0 || x < left) left = x;
    }
  }
  ASSERT_GE(top, 0) << "no text drawn";
  EXPECT_NEAR((top + bottom) / 2.0, image.height() / 2.0, 4.0);
  EXPECT_NEAR((top + bottom) / 2.0, button.center().y(), 4.0);
  EXPECT_GE(left, 6) << "the text runs into the bevels";
}

}  // namespace
}  // namespace korvelix
