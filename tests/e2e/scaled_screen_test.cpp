// The real program on a screen scaled to 200 %: a square holding a ship picture shows the
// picture drawn for that density, not the plain one doubled pixel by pixel. At 100 % the
// same square, doubled, is by construction all 2 x 2 blocks of one colour, which is what
// a doubled picture would look like. And at 50 % and 75 %, which the program shows at
// 100 %: the whole window, and a click on the square under the pointer.
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcess>
#include <QProcessEnvironment>
#include <QScreen>
#include <QThread>
#include <filesystem>

#include "board_on_screen.h"
#include "running_game.h"
#include "temp_folder.h"

namespace korvelix::e2e {
namespace {

namespace fs = std::filesystem;

const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kBlack = qRgb(0, 0, 0);

// Share of the 2 x 2 blocks of `square` whose four pixels are one colour.
double uniform_block_share(const QImage& square) {
  int blocks = 0;
  int uniform = 0;
  for (int y = 0; y + 1 < square.height(); y += 2) {
    for (int x = 0; x + 1 < square.width(); x += 2) {
      const QRgb p = square.pixel(x, y);
      ++blocks;
      uniform += square.pixel(x + 1, y) == p && square.pixel(x, y + 1) == p &&
                 square.pixel(x + 1, y + 1) == p;
    }
  }
  return static_cast<double>(uniform) / blocks;
}

// A black silhouette on the sea, no white: part of a drawn ship.
bool holds_ship_picture(const QImage& square) {
  int black = 0;
  for (int y = 0; y < square.height(); ++y) {
    for (int x = 0; x < square.width(); ++x) {
      const QRgb p = square.pixel(x, y);
      if (p == qRgb(255, 255, 255)) return false;
      black += qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40;
    }
  }
  return black > square.width() * square.height() / 80;
}

QImage grab(QRect area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// The program started with QT_SCALE_FACTOR=2 from a copy of its folder.
class ProgramAtTwice {
 public:
  ~ProgramAtTwice() {
    if (process_.state() != QProcess::NotRunning) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }

  testing::AssertionResult start() {
    const fs::path folder = folder_.path() / "program";
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(KORVELIX_PROGRAM_FOLDER)) {
      const std::string extension = entry.path().extension().string();
      if (entry.path().filename() == "korvelix" || extension == ".WAV" || extension == ".HLP") {
        fs::copy_file(entry.path(), folder / entry.path().filename());
      }
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", QString::fromStdString(folder_.path().string()));
    environment.insert("XDG_CONFIG_HOME", QString::fromStdString(folder_.path().string()));
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("QT_SCALE_FACTOR", "2");
    process_.setProcessEnvironment(environment);
    process_.setWorkingDirectory(QString::fromStdString(folder_.path().string()));
    process_.start(QString::fromStdString((folder / "korvelix").string()), {});
    if (!process_.waitForStarted(5000)) return testing::AssertionFailure() << "no start";
    const std::optional<QString> ids =
        run("xdotool", {"search", "--sync", "--onlyvisible", "--pid",
                        QString::number(process_.processId()), "--name", "KORVELIX"});
    if (!ids || ids->trimmed().isEmpty()) return testing::AssertionFailure() << "no window";
    const QString id = ids->split('\n', Qt::SkipEmptyParts).first().trimmed();
    const std::optional<QString> shell = run("xdotool", {"getwindowgeometry", "--shell", id});
    if (!shell) return testing::AssertionFailure() << "no geometry";
    int values[4] = {0, 0, 0, 0};
    const char* const keys[4] = {"X", "Y", "WIDTH", "HEIGHT"};
    for (const QString& line : shell->split('\n', Qt::SkipEmptyParts)) {
      for (int k = 0; k < 4; ++k) {
        if (line.section('=', 0, 0) == QLatin1String(keys[k])) {
          values[k] = line.section('=', 1).toInt();
        }
      }
    }
    window_ = QRect(values[0], values[1], values[2], values[3]);
    return testing::AssertionSuccess();
  }

  QRect window() const { return window_; }

 private:
  test::TempFolder folder_;
  QProcess process_;
  QRect window_;
};

// The board's top-left device pixel at 200 %: the aqua corner with its black grid line
// 80 pixels to the right and below, and aqua again after the line.
std::optional<QPoint> origin_at_twice(const QImage& shot) {
  for (int y = 0; y + 2 * kBoardPixels <= shot.height(); ++y) {
    for (int x = 0; x + 2 * kBoardPixels <= shot.width(); ++x) {
      if (shot.pixel(x, y) != kAqua) continue;
      if (shot.pixel(x + 80, y) == kBlack && shot.pixel(x, y + 80) == kBlack &&
          shot.pixel(x + 82, y) == kAqua && shot.pixel(x, y + 82) == kAqua) {
        return QPoint(x, y);
      }
    }
  }
  return std::nullopt;
}

TEST(ScaledScreen, AShipSquareAtTwiceTheScaleIsNotThePlainPictureDoubled) {
  // At 100 %: the first square holding a ship picture, doubled.
  {
    RunningGame game;
    ASSERT_TRUE(game.start());
    const QImage board = game.board();
    std::optional<QImage> ship;
    for (int c = 1; c <= 10 && !ship; ++c) {
      for (int r = 1; r <= 10 && !ship; ++r) {
        if (look_of(board, c, r) == SquareLook::ship_picture) {
          ship = board.copy(kPitch * c, kPitch * r, kSquare, kSquare);
        }
      }
    }
    ASSERT_TRUE(ship) << "no given ship on the board";
    const QImage doubled =
        ship->scaled(2 * kSquare, 2 * kSquare, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    EXPECT_EQ(uniform_block_share(doubled), 1.0);
  }

  // At 200 %.
  ProgramAtTwice program;
  ASSERT_TRUE(program.start());
  QImage shot;
  std::optional<QPoint> origin;
  QElapsedTimer clock;
  clock.start();
  // The window is twice its size; wait for the first game and let New's painting settle.
  while (clock.elapsed() < 10000 && !origin) {
    shot = grab(program.window());
    origin = origin_at_twice(shot);
    if (!origin) QThread::msleep(50);
  }
  ASSERT_TRUE(origin) << "no board at 200 %; window saved to "
                      << save_for_inspection(shot, "scaled_no_board").toStdString();
  QThread::msleep(500);
  shot = grab(program.window());
  std::optional<QImage> ship;
  QPoint where;
  for (int c = 1; c <= 10 && !ship; ++c) {
    for (int r = 1; r <= 10 && !ship; ++r) {
      const QImage square = shot.copy(origin->x() + 82 * c, origin->y() + 82 * r, 80, 80);
      if (holds_ship_picture(square)) {
        ship = square;
        where = QPoint(c, r);
      }
    }
  }
  ASSERT_TRUE(ship) << "no ship picture at 200 %; window saved to "
                    << save_for_inspection(shot, "scaled_board").toStdString();
  save_shot(shot, "scaled_200");
  EXPECT_LT(uniform_block_share(*ship), 0.9)
      << "square " << where.x() << "," << where.y() << " looks doubled; saved to "
      << save_for_inspection(*ship, "scaled_ship_square").toStdString();
}

// Below 100 %: Qt would lay the window out smaller but paint its contents at full size, cut
// off, so the program keeps the scale at 100 %. The whole window is painted, the board with
// it, and a click marks the square under the pointer.
class BelowOneScale : public testing::TestWithParam<const char*> {};

TEST_P(BelowOneScale, TheWholeWindowShowsAndAClickMarksTheSquareUnderThePointer) {
  RunningGame game;
  RunningGame::Layout layout;
  layout.environment = {{QStringLiteral("QT_SCALE_FACTOR"), QString::fromLatin1(GetParam())}};
  ASSERT_TRUE(game.launch(layout));
  ASSERT_TRUE(game.find_window());
  ASSERT_TRUE(game.wait_for_board());
  const QImage window = game.window_shot();
  const QString name = QStringLiteral("scaled_%1").arg(QString::fromLatin1(GetParam()).remove('.'));
  save_shot(window, name);

  // The board and the ship panel to its right fit in the window, and nothing of the window
  // is left unpainted (black), as the cut-off contents leave it.
  const QRect board(game.on_screen(0, 0), QSize(kBoardPixels, kBoardPixels));
  EXPECT_TRUE(game.window().contains(board))
      << "board " << board.x() << "," << board.y() << " in window " << game.window().width()
      << " x " << game.window().height();
  EXPECT_GT(game.window().right() - board.right(), 150) << "no room for the ship panel";
  const QRect board_in_window = board.translated(-game.window().topLeft());
  int black = 0;
  for (int y = 0; y < window.height(); ++y) {
    for (int x = 0; x < window.width(); ++x) {
      if (!board_in_window.contains(x, y) && window.pixel(x, y) == kBlack) ++black;
    }
  }
  EXPECT_LT(black, window.width() * window.height() / 50)
      << "unpainted window; saved to " << save_for_inspection(window, name).toStdString();

  // A right click on the first blank square marks that square and no other.
  const QImage before = game.board();
  const BoardLooks looks = looks_of(before);
  std::optional<QPoint> blank;
  for (int c = 1; c <= 10 && !blank; ++c) {
    for (int r = 1; r <= 10 && !blank; ++r) {
      if (looks[c - 1][r - 1] == SquareLook::blank) blank = QPoint(c, r);
    }
  }
  ASSERT_TRUE(blank) << "no blank square";
  game.click_square(blank->x(), blank->y(), Button::right);
  const BoardLooks after = looks_of(game.board_after_change(before));
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      const SquareLook expected =
          QPoint(c, r) == *blank ? SquareLook::ship_mark : looks[c - 1][r - 1];
      EXPECT_EQ(after[c - 1][r - 1], expected) << "square " << c << "," << r;
    }
  }
  EXPECT_EQ(game.close(), 0) << game.output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Scales, BelowOneScale, testing::Values("0.5", "0.75"), [](const auto& info) {
      return QString::fromLatin1(info.param).remove('.').prepend("Scale").toStdString();
    });

}  // namespace
}  // namespace korvelix::e2e
