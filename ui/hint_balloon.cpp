// The hint's balloon and the rule that places it.
#include "hint_balloon.h"

#include <algorithm>
#include <cmath>

#include "board_state.h"
#include "main_window_look.h"

namespace korvelix {
namespace {

// Pixels between the balloon and the hinted square, and between places tried elsewhere.
constexpr int kGap = 3;
constexpr int kStep = 10;

// The distance between two rectangles that do not meet; 0 when they do.
double distance(QRect a, QRect b) {
  const int dx = std::max({0, b.left() - a.right() - 1, a.left() - b.right() - 1});
  const int dy = std::max({0, b.top() - a.bottom() - 1, a.top() - b.bottom() - 1});
  return std::hypot(dx, dy);
}

std::vector<QRect> places_to_try(QSize size, QRect hinted, QRect sea, QRect area) {
  const int w = size.width();
  const int h = size.height();
  const auto over_board = [&](int x) {
    return std::clamp(x, sea.left(), std::max(sea.left(), sea.right() + 1 - w));
  };
  std::vector<QRect> places;
  // Below, then above the square: from its left edge, to its right edge, centred on it.
  for (const int y : {hinted.bottom() + 1 + kGap, hinted.top() - kGap - h}) {
    for (const int x : {hinted.left(), hinted.right() + 1 - w, hinted.center().x() - w / 2}) {
      places.emplace_back(QPoint(over_board(x), y), size);
    }
  }
  // At its right, then at its left: from its top, to its bottom.
  for (const int x : {hinted.right() + 1 + kGap, hinted.left() - kGap - w}) {
    for (const int y : {hinted.top(), hinted.bottom() + 1 - h}) places.emplace_back(x, y, w, h);
  }
  // Anywhere over the sea, and beside the board.
  for (int y = area.top(); y + h <= area.bottom() + 1; y += kStep) {
    if (y >= sea.top()) {
      for (int x = sea.left(); x + w <= sea.right() + 1; x += kStep) {
        places.emplace_back(x, y, w, h);
      }
    }
    places.emplace_back(area.right() + 1 - w, y, w, h);
  }
  // Nearest first, by steps of kStep pixels; the places beside the square first among
  // those as near.
  std::stable_sort(places.begin(), places.end(), [&](QRect a, QRect b) {
    return static_cast<int>(distance(a, hinted)) / kStep <
           static_cast<int>(distance(b, hinted)) / kStep;
  });
  return places;
}

}  // namespace

QRect balloon_place(QSize size, QRect hinted, const std::vector<QRect>& marked, QRect sea,
                    QRect area) {
  const std::vector<QRect> places = places_to_try(size, hinted, sea, area);
  QRect best;
  long best_cost = -1;
  for (const QRect& place : places) {
    if (!area.contains(place)) continue;
    // Over the board, off its clues.
    const bool over_board = place.left() <= sea.right();
    if (over_board && (place.left() < sea.left() || place.top() < sea.top())) continue;
    long cost = place.intersects(hinted) ? 1000 : 0;
    for (const QRect& mark : marked) cost += place.intersects(mark) ? 1 : 0;
    if (cost == 0) return place;
    if (best_cost < 0 || cost < best_cost) {
      best_cost = cost;
      best = place;
    }
  }
  return best_cost < 0 ? QRect(area.topLeft(), size) : best;
}

HintBalloon::HintBalloon(QWidget* parent) : QLabel(parent) {
  setObjectName(QStringLiteral("HintBalloon"));
  setWordWrap(true);
  setFixedWidth(kWidth);
  setFont(balloon_font());
  setAttribute(Qt::WA_TransparentForMouseEvents);
  hide();
}

void HintBalloon::show_hint(const QString& text, std::uint8_t value, QRect hinted,
                            const std::vector<QRect>& marked, QRect sea) {
  // Pale blue for water, pale sand for a ship: the answer shows at a glance.
  setStyleSheet(QStringLiteral("QLabel { background-color: %1; color: black;"
                               " border: 1px solid black; padding: 3px; }")
                    .arg(value == kMarkShip ? kHintShip.name() : kHintWater.name()));
  setText(text);
  adjustSize();
  const QRect area = parentWidget()->rect().adjusted(2, 2, -2, -2);
  move(balloon_place(size(), hinted, marked, sea, area).topLeft());
  raise();
  show();
}

}  // namespace korvelix
