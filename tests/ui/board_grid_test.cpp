// The board control's pixels: each painter copies the shown part of its picture into
// exactly its box, ship pictures cover exactly their squares, the header strip is aqua
// with its clues, the grid lines are silver between sea squares and black around the
// header; and a mouse release is reported in drawing-area pixels.
#include "board_grid.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>
#include <functional>

#include "board_painting.h"
#include "core_fixtures.h"
#include "picture_loading.h"

namespace korvelix {
namespace {

const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kSilver = qRgb(192, 192, 192);
const QRgb kBlack = qRgb(0, 0, 0);

QImage picture(const char* name) {
  return QImage(picture_path(QString::fromLatin1(name))).convertToFormat(QImage::Format_RGB32);
}

// Counts the pixels of `area` on the surface that differ from the picture's pixels at the
// same offset, and the pixels outside `area` that are not white.
struct Comparison {
  int differing_inside = 0;
  int painted_outside = 0;
};
Comparison compare(const QImage& surface, QRect area, const QImage& source) {
  Comparison result;
  for (int y = 0; y < surface.height(); ++y) {
    for (int x = 0; x < surface.width(); ++x) {
      const QRgb shown = surface.pixel(x, y);
      if (area.contains(x, y)) {
        result.differing_inside += shown != source.pixel(x - area.left(), y - area.top());
      } else {
        result.painted_outside += shown != kWhite;
      }
    }
  }
  return result;
}

TEST(BoardGridPainters, EachFillsExactlyItsSquareWithTheShownPartOfItsPicture) {
  struct Case {
    const char* picture;
    std::function<void(BoardGrid&, int, int)> paint;
  };
  const Case cases[] = {
      {"ImageFondBlanc", [](BoardGrid& b, int c, int r) { b.draw_blank(c, r); }},
      {"Imagefondmer", [](BoardGrid& b, int c, int r) { b.draw_water(c, r); }},
      {"ImageEtrave", [](BoardGrid& b, int c, int r) { b.draw_ship_mark(c, r); }},
      {"ImageNoEtrave", [](BoardGrid& b, int c, int r) { b.draw_wrong_mark(c, r); }},
      {"ImageOuiEtrave", [](BoardGrid& b, int c, int r) { b.draw_sunk_mark(c, r); }},
      {"ImageSOLetrave", [](BoardGrid& b, int c, int r) { b.draw_solution_mark(c, r); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    for (const auto& [column, row] : {std::pair{1, 1}, std::pair{10, 10}, std::pair{3, 7}}) {
      BoardGrid board;
      c.paint(board, column, row);
      const Comparison result =
          compare(board.surface(), QRect(41 * column, 41 * row, 40, 40), picture(c.picture));
      EXPECT_EQ(result.differing_inside, 0) << column << "," << row;
      EXPECT_EQ(result.painted_outside, 0) << column << "," << row;
    }
  }
  // The red frame of a sunk mark is 2 pixels at top and left, 1 at right and bottom.
  BoardGrid board;
  board.draw_sunk_mark(2, 2);
  EXPECT_EQ(board.surface().pixel(83, 83), qRgb(255, 0, 0));
  EXPECT_EQ(board.surface().pixel(82 + 39, 82 + 20), qRgb(255, 0, 0));
  EXPECT_NE(board.surface().pixel(82 + 38, 82 + 20), qRgb(255, 0, 0));
}

TEST(BoardGridPainters, ShipPicturesCoverTheirSquaresAndTheLinesBetween) {
  struct Case {
    ShipKind kind;
    int orientation;
    const char* picture;
    QSize copied;
  };
  const Case cases[] = {
      {ShipKind::carrier, kVertical, "ImagePAV", {40, 163}},
      {ShipKind::carrier, kHorizontal, "ImagePAH", {163, 40}},
      {ShipKind::destroyer, kVertical, "ImageDEV", {40, 122}},
      {ShipKind::destroyer, kHorizontal, "ImageDEH", {122, 40}},
      {ShipKind::frigate, kVertical, "ImageFRV", {40, 81}},
      {ShipKind::frigate, kHorizontal, "ImageFRH", {81, 40}},
      {ShipKind::submarine, kVertical, "ImageSM", {40, 40}},
      {ShipKind::submarine, kHorizontal, "ImageSM", {40, 40}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.picture);
    BoardGrid board;
    board.draw_ship_picture(c.kind, 3, 2, c.orientation);
    const Comparison result =
        compare(board.surface(), QRect(QPoint(123, 82), c.copied), picture(c.picture));
    EXPECT_EQ(result.differing_inside, 0);
    EXPECT_EQ(result.painted_outside, 0);
  }
  BoardGrid board;
  board.draw_ship_picture(ShipKind::destroyer, 4, 4, 2);
  EXPECT_EQ(compare(board.surface(), QRect(), QImage()).painted_outside, 0);
}

TEST(BoardGridHeader, AquaStripWithClueDigitsAndAnEmptyCorner) {
  BoardState state = testing::board_from_text(testing::kSampleFleet);
  BoardGrid board;
  draw_header(state, board);
  const QImage& surface = board.surface();
  const auto dark_pixels = [&](QRect box) {
    int dark = 0;
    for (int y = box.top(); y <= box.bottom(); ++y) {
      for (int x = box.left(); x <= box.right(); ++x) dark += qGray(surface.pixel(x, y)) < 128;
    }
    return dark;
  };
  for (int k = 0; k <= 10; ++k) {
    const QRect column_head(41 * k, 0, 40, 40);
    const QRect row_head(0, 41 * k, 40, 40);
    EXPECT_EQ(surface.pixel(column_head.topLeft()), kAqua) << k;
    EXPECT_EQ(surface.pixel(row_head.bottomRight()), kAqua) << k;
    if (k == 0) {
      EXPECT_EQ(dark_pixels(column_head), 0) << "the corner holds no number";
    } else {
      EXPECT_GT(dark_pixels(column_head), 5) << k;
      EXPECT_GT(dark_pixels(row_head), 5) << k;
      // The digit starts at (17, 13) in its square: nothing dark above or left of it.
      EXPECT_EQ(dark_pixels(QRect(41 * k, 0, 40, 13)), 0) << k;
      EXPECT_EQ(dark_pixels(QRect(0, 41 * k, 17, 40)), 0) << k;
    }
  }
  // Only the strip is painted.
  EXPECT_EQ(surface.pixel(41 + 20, 41 + 20), kWhite);
  // Column 10 (the last letter of each line) has no ship: "0" is written there too.
  EXPECT_GT(dark_pixels(QRect(41 * 10, 0, 40, 40)), 5);
}

TEST(BoardGridShown, GridLinesSilverBetweenSeaSquaresBlackAroundTheHeader) {
  BoardGrid board;
  board.draw_water(1, 1);
  board.draw_ship_picture(ShipKind::carrier, 2, 5, kHorizontal);
  const QImage shown = board.grab(QRect(BoardGrid::drawing_origin(), QSize(451, 451)))
                           .toImage()
                           .convertToFormat(QImage::Format_RGB32);
  struct Case {
    int x, y;
    QRgb colour;
  };
  const Case cases[] = {
      {40, 5, kBlack},     {40, 300, kBlack},   {300, 40, kBlack},   {5, 40, kBlack},
      {81, 20, kBlack},    {20, 81, kBlack},    {450, 20, kBlack},   {20, 450, kBlack},
      {81, 100, kSilver},  {100, 81, kSilver},  {450, 300, kSilver}, {300, 450, kSilver},
      {450, 450, kSilver}, {122, 240, kSilver}, {200, 200, kWhite},  {40, 40, kBlack},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(shown.pixel(c.x, c.y), c.colour) << c.x << "," << c.y;
  }
  // The surface shows through between the lines.
  EXPECT_EQ(shown.pixel(41 + 5, 41 + 5), board.surface().pixel(41 + 5, 41 + 5));
  const QImage whole = board.grab().toImage();
  EXPECT_EQ(whole.size(), QSize(455, 455));
}

TEST(BoardGridMouse, AReleaseIsReportedInDrawingAreaPixels) {
  BoardGrid board;
  board.show();
  QSignalSpy spy(&board, &BoardGrid::mouse_released);
  const QPoint origin = BoardGrid::drawing_origin();
  QTest::mouseClick(&board, Qt::LeftButton, {}, origin + QPoint(42, 81));
  QTest::mouseClick(&board, Qt::RightButton, {}, origin + QPoint(450, 0));
  QTest::mouseRelease(&board, Qt::MiddleButton, {}, origin + QPoint(460, -3));
  ASSERT_EQ(spy.count(), 3);
  EXPECT_EQ(spy[0][0].value<Qt::MouseButton>(), Qt::LeftButton);
  EXPECT_EQ(spy[0][1].toInt(), 42);
  EXPECT_EQ(spy[0][2].toInt(), 81);
  EXPECT_EQ(spy[1][0].value<Qt::MouseButton>(), Qt::RightButton);
  EXPECT_EQ(spy[1][1].toInt(), 450);
  EXPECT_EQ(spy[2][0].value<Qt::MouseButton>(), Qt::MiddleButton);
  EXPECT_EQ(spy[2][1].toInt(), 460);
  EXPECT_EQ(spy[2][2].toInt(), -3);
}

}  // namespace
}  // namespace korvelix
