// The hint's balloon: a label over the main window's client area that says the hint's
// reason, placed where it covers none of the squares and clues the board marks for the
// hint, nor the hinted square. It may leave the board for the ship panel beside it; nothing
// of the window moves or resizes for it, and it never takes a click.
#pragma once

#include <QLabel>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <vector>

namespace korvelix {

// Where a balloon of `size` goes, all rectangles in one widget's coordinates: of the places
// beside the hinted square, then anywhere over the sea (the board's squares without its
// clues) or beside the board (at the right of `area`), the nearest to the hinted square
// that lies inside `area` and meets none of `marked` nor `hinted`. Over the board it stays
// below the column clues and right of the row clues, so no clue is ever hidden. When no
// place is clear, the one that meets the fewest, never the hinted square if that can be
// helped.
QRect balloon_place(QSize size, QRect hinted, const std::vector<QRect>& marked, QRect sea,
                    QRect area);

class HintBalloon : public QLabel {
 public:
  // Narrow enough to fit beside the board, over the ship panel.
  static constexpr int kWidth = 220;

  explicit HintBalloon(QWidget* parent);

  // Shows `text` on the ground of the hinted square's value (kMarkWater or kMarkShip),
  // placed by balloon_place inside the parent with the rectangles given in its coordinates.
  void show_hint(const QString& text, std::uint8_t value, QRect hinted,
                 const std::vector<QRect>& marked, QRect sea);
};

}  // namespace korvelix
