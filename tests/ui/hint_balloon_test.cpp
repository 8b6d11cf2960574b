// The balloon's place, as rectangles: in the main window's client area, beside a hinted
// square with its row and column marked, anywhere on the board; over a board marked all
// over, beside the board; never over a marked square, any clue or the hinted square, for
// the balloon's sizes at scales 1 and 2 (the same text measured at either density).
#include "hint_balloon.h"

#include <gtest/gtest.h>

#include <vector>

#include "board_grid.h"
#include "board_painting.h"
#include "hint_marks.h"

namespace korvelix {
namespace {

// The main window's client area and the board in it, as the window makes them.
const QRect kClient(0, 0, 702, 495);
const QRect kArea = kClient.adjusted(2, 2, -2, -2);
const QRect kBoard(16, 16, BoardGrid::kOuterSize, BoardGrid::kOuterSize);

QRect frame(SquareRef sq) {
  return BoardGrid::cursor_frame({sq.column, sq.row})
      .translated(kBoard.topLeft() + BoardGrid::drawing_origin());
}

// The squares without the clues (their own pixels, not the grid lines around them), and
// the clues' row and column.
const QRect kSea = QRect(kPitch, kPitch, kPitch* kSeaSize - 1, kPitch* kSeaSize - 1)
                       .translated(kBoard.topLeft() + BoardGrid::drawing_origin());
const QRect kClueRow = frame({0, 0}).united(frame({kSeaSize, 0}));
const QRect kClueColumn = frame({0, 0}).united(frame({0, kSeaSize}));

std::vector<QRect> frames(const HintMarks& marks) {
  std::vector<QRect> rects;
  for (const SquareRef& sq : marked_squares(marks)) rects.push_back(frame(sq));
  return rects;
}

// A short reason and the longest, one to seven lines of the balloon's font, at either scale.
const QSize kSizes[] = {{HintBalloon::kWidth, 40}, {HintBalloon::kWidth, 150}};

void expect_clear(QRect balloon, QSize size, const std::vector<QRect>& marked, QRect hinted) {
  EXPECT_EQ(balloon.size(), size);
  EXPECT_TRUE(kArea.contains(balloon));
  EXPECT_FALSE(balloon.intersects(hinted));
  for (const QRect& mark : marked) EXPECT_FALSE(balloon.intersects(mark)) << "over a mark";
  EXPECT_FALSE(balloon.intersects(kClueRow)) << "over a clue";
  EXPECT_FALSE(balloon.intersects(kClueColumn)) << "over a clue";
}

TEST(BalloonPlace, BesideEverySquareWithItsRowAndColumnMarkedItCoversNoneOfThem) {
  for (const QSize size : kSizes) {
    for (int r = 1; r <= kSeaSize; ++r) {
      for (int c = 1; c <= kSeaSize; ++c) {
        SCOPED_TRACE(
            QStringLiteral("%1,%2 height %3").arg(c).arg(r).arg(size.height()).toStdString());
        HintMarks marks;
        marks.hinted = {c, r};
        marks.lines = {{false, r}, {true, c}};
        const std::vector<QRect> marked = frames(marks);
        const QRect balloon = balloon_place(size, frame({c, r}), marked, kSea, kArea);
        expect_clear(balloon, size, marked, frame({c, r}));
      }
    }
  }
}

TEST(BalloonPlace, NearTheSquareWhenThereIsRoomAndOffTheSeaWhenTheChainCoversIt) {
  for (const QSize size : kSizes) {
    // A corner's ship square: beside the hinted square.
    HintMarks corner;
    corner.hinted = {3, 3};
    corner.uses = {{4, 2}};
    QRect balloon = balloon_place(size, frame({3, 3}), frames(corner), kSea, kArea);
    expect_clear(balloon, size, frames(corner), frame({3, 3}));
    const QRect near = frame({3, 3}).adjusted(-10, -10, 10, 10);
    EXPECT_TRUE(balloon.intersects(near)) << "far from the square";

    // A trial whose chain reaches every square: off the sea.
    HintMarks trial;
    trial.hinted = {5, 5};
    trial.supposed = MarkedSquare{{5, 5}, kMarkShip};
    for (int r = 1; r <= kSeaSize; ++r) {
      for (int c = 1; c <= kSeaSize; ++c) trial.chain.push_back({{c, r}, kMarkWater});
    }
    trial.broken_line = LineRef{false, 5};
    balloon = balloon_place(size, frame({5, 5}), frames(trial), kSea, kArea);
    expect_clear(balloon, size, frames(trial), frame({5, 5}));
    EXPECT_FALSE(balloon.intersects(kSea));
  }
}

TEST(BalloonPlace, WithNoPlaceClearItStillLeavesTheHintedSquareInSight) {
  // Marks over the whole client area but the hinted square's frame: some mark is covered,
  // never the hinted square.
  const QRect hinted = frame({6, 6});
  std::vector<QRect> marked;
  for (int y = 0; y < kClient.height(); y += 20) {
    for (int x = 0; x < kClient.width(); x += 20) {
      const QRect mark(x, y, 10, 10);
      if (!mark.intersects(hinted)) marked.push_back(mark);
    }
  }
  const QRect balloon = balloon_place(kSizes[0], hinted, marked, kSea, kArea);
  EXPECT_TRUE(kArea.contains(balloon));
  EXPECT_FALSE(balloon.intersects(hinted));
}

}  // namespace
}  // namespace korvelix
