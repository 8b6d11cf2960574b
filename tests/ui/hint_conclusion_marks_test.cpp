// A trial's conclusion on the board as the screen shows it, at the screen's density (this
// file runs at 1, 1.5 and 2): games of level 3 in the single solution mode played from the
// hints, and at each trial of a kind not yet seen, shown whole and again at the end of its
// walk with H, what breaks framed in crimson dashes (the line, the two squares that would
// touch, the runs counted, what stops the places of a missing ship), the places it could
// have taken framed solid within their squares; sharp at whole ratios. A screen reader
// hears the squares that would touch, and how many ships there would be.
#include <gtest/gtest.h>

#include <QColor>
#include <QDir>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QtMath>
#include <algorithm>
#include <optional>
#include <set>
#include <string>

#include "board_accessible.h"
#include "board_grid.h"
#include "board_painting.h"
#include "hint.h"
#include "hint_marks.h"
#include "hint_texts.h"
#include "spoken_texts.h"
#include "step_solver.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

// The window's colours for what breaks and for what a reason rests on.
const QRgb kCrimson = qRgb(220, 0, 60);
const QRgb kViolet = qRgb(128, 0, 192);

QRect square_rect(SquareRef sq) {
  return {kPitch * sq.column, kPitch * sq.row, kSquare, kSquare};
}

QRect line_rect(LineRef line) {
  return square_rect(clue_square(line)).united(square_rect(line_squares(line).back()));
}

// The board's drawing area as the screen shows it, in device pixels.
QImage board_pixels(TForm1& form) {
  return form.StringGridGame
      ->grab(QRect(BoardGrid::drawing_origin(), QSize(kBoardPixels, kBoardPixels)))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

// Of the pixels along the top of `box`, `inset` drawing-area pixels in (and clear of the
// corners, where the cursor's frame or a side of the frame may lie), the share that is
// `colour`.
double share_along_top(const QImage& image, qreal ratio, QRect box, qreal inset, QRgb colour) {
  const int y = qFloor((box.top() + inset) * ratio);
  const int first = qCeil((box.left() + 7) * ratio);
  const int last = qFloor((box.right() - 7) * ratio);
  int hits = 0;
  for (int x = first; x <= last; ++x) hits += image.pixel(x, y) == colour;
  return static_cast<double>(hits) / (last - first + 1);
}

// Where the top strip of `box` is crimson, it is crimson through the dashes' whole width
// (1 to 3 pixels in, clear of the cursor's frame), with no blended edge.
bool dashes_sharp(const QImage& image, qreal ratio, QRect box) {
  const int top = qCeil((box.top() + 1) * ratio);
  const int bottom = qFloor((box.top() + 3) * ratio) - 1;
  for (int x = qCeil((box.left() + 7) * ratio); x <= qFloor((box.right() - 7) * ratio); ++x) {
    if (image.pixel(x, top) != kCrimson) continue;
    for (int y = top; y <= bottom; ++y) {
      if (image.pixel(x, y) != kCrimson) return false;
    }
  }
  return true;
}

enum class Kind { line, touch, too_many, places, other };

Kind kind_of(const Step& trial) {
  if (trial.broken_line.index != 0) return Kind::line;
  if (trial.broken == Breakage::ships_touch) return Kind::touch;
  if (trial.broken == Breakage::too_many) return Kind::too_many;
  if (trial.broken == Breakage::no_place && trial.broken_length > 0) return Kind::places;
  return Kind::other;
}

const char* kind_name(Kind kind) {
  switch (kind) {
    case Kind::line:
      return "line";
    case Kind::touch:
      return "touch";
    case Kind::too_many:
      return "too_many";
    case Kind::places:
      return "places";
    case Kind::other:
      break;
  }
  return "other";
}

// What the board shows of the whole trial `hint`, as hint_marks gives it.
void expect_conclusion_drawn(TForm1& form, const Hint& hint, const std::string& when) {
  SCOPED_TRACE(when);
  ASSERT_TRUE(form.StringGridGame->shown_marks());
  const HintMarks marks = hint_marks(hint.step);
  ASSERT_EQ(*form.StringGridGame->shown_marks(), marks);
  const QImage image = board_pixels(form);
  const qreal ratio = form.StringGridGame->devicePixelRatioF();
  const bool whole_ratio = ratio == qFloor(ratio);
  const SquareRef hinted = hint.step.square;
  std::vector<QRect> dashed;
  if (marks.broken_line) dashed.push_back(line_rect(*marks.broken_line));
  for (const SquareRef& sq : marks.broken) dashed.push_back(square_rect(sq));
  for (const QRect& box : dashed) {
    SCOPED_TRACE(::testing::Message() << "dashes at " << box.x() / kPitch << "," << box.y() / kPitch);
    // Dashes: much of the strip, never all of it.
    const double share = share_along_top(image, ratio, box, 2, kCrimson);
    EXPECT_GT(share, 0.3);
    EXPECT_LT(share, 0.9);
    if (whole_ratio) {
      EXPECT_TRUE(dashes_sharp(image, ratio, box));
    }
  }
  for (const SquareRef& sq : marks.uses) {
    if (sq == hinted) continue;  // under the supposition's own frame
    SCOPED_TRACE(::testing::Message() << "place square " << sq.column << "," << sq.row);
    // A solid frame within the square, whole at whole ratios.
    const double share = share_along_top(image, ratio, square_rect(sq), 4.5, kViolet);
    EXPECT_GE(share, whole_ratio ? 1.0 : 0.9);
    // And no dashes on its edge unless it breaks too.
    if (std::find(marks.broken.begin(), marks.broken.end(), sq) == marks.broken.end()) {
      EXPECT_EQ(share_along_top(image, ratio, square_rect(sq), 2, kCrimson), 0.0);
    }
  }
  // The balloon keeps clear of every mark, the more of them a conclusion shows.
  const QRect balloon = form.hint_balloon()->geometry();
  EXPECT_TRUE(form.hint_balloon()->isVisible());
  for (const QRect& mark : test::marked_rects(form)) EXPECT_FALSE(balloon.intersects(mark));
  const QByteArray shots = qgetenv("KORVELIX_UI_SHOTS");
  if (!shots.isEmpty()) {
    form.grab().save(QDir(QString::fromLocal8Bit(shots))
                         .filePath(QString::fromStdString(when) +
                                   QStringLiteral("_x%1.png").arg(ratio)));
  }
}

TEST(HintConclusionOnTheBoard, EachKindOfTrialMarksWhatBreaksWholeAndAtTheEndOfItsWalk) {
  test::WindowUnderTest window;
  TForm1& form = window.form();
  form.show();
  form.Timerdebut->stop();
  form.board_state().game_started = true;
  form.MenuSolutionUnique->trigger();
  form.MenuExpert->trigger();
  std::set<Kind> seen;
  for (int game = 0; game < 12 && seen.size() < 4; ++game) {
    BoardState& state = form.board_state();
    for (std::optional<Hint> hint = next_hint(state); hint; hint = next_hint(state)) {
      const Kind kind = kind_of(hint->step);
      if (hint->step.rule == StepRule::trial && kind != Kind::other && !seen.contains(kind)) {
        seen.insert(kind);
        const std::string name = std::string("conclusion_") + kind_name(kind);
        QTest::keyClick(form.StringGridGame, Qt::Key_H);
        expect_conclusion_drawn(form, *hint, name + "_whole");
        const QString heard = last_announcement(*form.StringGridGame);
        EXPECT_EQ(heard, QString::fromStdString(
                             spoken_form(hint_walk_text(*hint, 0, false).toStdString())));
        const std::vector<SquareRef>& at = hint->step.broken_squares;
        if (kind == Kind::touch) {
          ASSERT_EQ(at.size(), 2u);
          const auto name_of = [](SquareRef sq) {
            return QChar(u'A' + sq.column - 1) + QString::number(sq.row);
          };
          EXPECT_TRUE(heard.contains(name_of(at[0]) + QStringLiteral(" et ") + name_of(at[1]) +
                                     QStringLiteral(" se toucheraient")))
              << heard.toStdString();
        }
        if (kind == Kind::too_many) {
          EXPECT_TRUE(heard.contains(QStringLiteral(" au lieu d"))) << heard.toStdString();
        }
        // Through the chain to its end: the conclusion shows the same marks.
        for (int link = 1; link <= chain_links(hint->step) + 1; ++link) {
          QTest::keyClick(form.StringGridGame, Qt::Key_H);
        }
        expect_conclusion_drawn(form, *hint, name + "_walked");
      }
      form.StringGridGameSquarePlayed(
          hint->step.value == kMarkShip ? MouseButton::right : MouseButton::left,
          hint->step.square.column, hint->step.square.row);
    }
    form.MenuNouveau->trigger();
  }
  for (const Kind kind : {Kind::line, Kind::touch, Kind::too_many, Kind::places}) {
    EXPECT_TRUE(seen.contains(kind)) << kind_name(kind);
  }
}

}  // namespace
}  // namespace korvelix
