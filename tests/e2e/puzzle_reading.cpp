// Clue digits by comparison with freshly drawn ones; ships as runs of picture squares.
#include "puzzle_reading.h"

#include <QPainter>
#include <algorithm>
#include <array>
#include <cstdlib>

#include "board_on_screen.h"

namespace korvelix::e2e {
namespace {

// The board writes a clue with its top-left corner 17 pixels right of and 13 below the
// header square's corner, in an 11-pixel sans-serif face, black on opaque aqua.
QImage drawn_digit(int digit) {
  QImage square(kSquare, kSquare, QImage::Format_RGB32);
  square.fill(QColor(0, 255, 255));
  QPainter painter(&square);
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  painter.setFont(font);
  painter.setPen(Qt::black);
  painter.setBackgroundMode(Qt::OpaqueMode);
  painter.setBackground(QColor(0, 255, 255));
  painter.drawText(QRect(17, 13, kSquare - 17, kSquare - 13), Qt::AlignLeft | Qt::AlignTop,
                   QString::number(digit));
  painter.end();
  return without_aqua(square);
}

const std::array<QImage, 10>& digits() {
  static const std::array<QImage, 10> drawn = [] {
    std::array<QImage, 10> all;
    for (int d = 0; d < 10; ++d) all[static_cast<std::size_t>(d)] = drawn_digit(d);
    return all;
  }();
  return drawn;
}

// Where a clue's digits lie in its header square: clear of the tick of a done clue in the
// top left corner and of the frame of a wrong one along the edges.
const QRect kDigitArea(13, 12, 23, 24);

long difference(const QImage& a, const QImage& b) {
  long sum = 0;
  for (int y = kDigitArea.top(); y <= kDigitArea.bottom(); ++y) {
    for (int x = kDigitArea.left(); x <= kDigitArea.right(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
             std::abs(qBlue(p) - qBlue(q));
    }
  }
  return sum;
}

}  // namespace

std::optional<int> read_clue(const QImage& board, int column, int row) {
  const QImage shown = clue_picture(board, column, row);
  int best = -1;
  long best_difference = 0;
  for (int d = 0; d < 10; ++d) {
    const long diff = difference(shown, digits()[static_cast<std::size_t>(d)]);
    if (best < 0 || diff < best_difference) {
      best = d;
      best_difference = diff;
    }
  }
  // The digits differ from each other by thousands; a match must be near exact.
  if (best_difference > 200) return std::nullopt;
  return best;
}

std::optional<ShownPuzzle> read_puzzle(const QImage& board, std::string& why) {
  ShownPuzzle puzzle;
  int column_sum = 0;
  int row_sum = 0;
  for (int k = 1; k <= 10; ++k) {
    const std::optional<int> in_column = read_clue(board, k, 0);
    const std::optional<int> in_row = read_clue(board, 0, k);
    if (!in_column || !in_row) {
      why = "unreadable clue in line " + std::to_string(k);
      return std::nullopt;
    }
    puzzle.column_clues[static_cast<std::size_t>(k - 1)] = *in_column;
    puzzle.row_clues[static_cast<std::size_t>(k - 1)] = *in_row;
    column_sum += *in_column;
    row_sum += *in_row;
  }
  if (column_sum != 20 || row_sum != 20) {
    why = "clues add up to " + std::to_string(column_sum) + " and " + std::to_string(row_sum);
    return std::nullopt;
  }

  const BoardLooks looks = looks_of(board);
  const auto look = [&](int c, int r) {
    return inside_sea(c, r) ? looks[c - 1][r - 1] : SquareLook::water;
  };
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) {
      if (look(c, r) == SquareLook::water) puzzle.water(c, r) = kMarkWater;
      if (look(c, r) != SquareLook::ship_picture) continue;
      // A ship starts where no picture square lies left of it or above it.
      if (look(c - 1, r) == SquareLook::ship_picture || look(c, r - 1) == SquareLook::ship_picture)
        continue;
      int across = 1;
      while (look(c + across, r) == SquareLook::ship_picture) ++across;
      int down = 1;
      while (look(c, r + down) == SquareLook::ship_picture) ++down;
      if (across > 1 && down > 1) {
        why = "ship pictures at " + std::to_string(c) + "," + std::to_string(r) + " bend";
        return std::nullopt;
      }
      const int length = std::max(across, down);
      const ShipKind kinds[] = {ShipKind::submarine, ShipKind::frigate, ShipKind::destroyer,
                                ShipKind::carrier};
      if (length > 4) {
        why = "a drawn ship of " + std::to_string(length) + " squares";
        return std::nullopt;
      }
      puzzle.given_ships.push_back(
          ShipRecord{kinds[length - 1], c, r, across > 1 ? kHorizontal : kVertical});
    }
  }
  return puzzle;
}

}  // namespace korvelix::e2e
