// Square looks from pixel colours. The thresholds follow the pictures' descriptions: the
// sea averages RGB (83, 104, 109) with every channel within about 25 of it, silhouettes
// are black, frames are pure red (255, 0, 0) or navy (0, 0, 128), blank is pure white.
// Images are Format_RGB32, whose pixels carry an opaque alpha like qRgb() does.
#include "board_on_screen.h"

#include <QColor>
#include <cstdlib>

namespace korvelix::e2e {
namespace {

const QRgb kAqua = qRgb(0, 255, 255);
const QRgb kRed = qRgb(255, 0, 0);
const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kWhite = qRgb(255, 255, 255);

bool near(QRgb pixel, int r, int g, int b, int tolerance) {
  return std::abs(qRed(pixel) - r) <= tolerance && std::abs(qGreen(pixel) - g) <= tolerance &&
         std::abs(qBlue(pixel) - b) <= tolerance;
}

QRgb pixel_at(const QImage& board, int column, int row, int dx, int dy) {
  return board.pixel(kPitch * column + dx, kPitch * row + dy);
}

// A frame of `colour`: the two top rows and two left columns of the square.
bool framed(const QImage& board, int column, int row, QRgb colour) {
  for (int k = 0; k < kSquare; ++k) {
    for (int d = 0; d < 2; ++d) {
      if (pixel_at(board, column, row, k, d) != colour) return false;
      if (pixel_at(board, column, row, d, k) != colour) return false;
    }
  }
  return true;
}

}  // namespace

std::optional<QPoint> find_board_origin(const QImage& shot) {
  for (int y = 0; y + kBoardPixels <= shot.height(); ++y) {
    for (int x = 0; x + kBoardPixels <= shot.width(); ++x) {
      if ((shot.pixel(x, y)) != kAqua) continue;
      const bool line_right = (shot.pixel(x + kSquare, y)) == qRgb(0, 0, 0);
      const bool line_below = (shot.pixel(x, y + kSquare)) == qRgb(0, 0, 0);
      // Inside the next header squares, clear of their digits and of the marks a clue may
      // carry in the single solution mode (a tick in the corner, a frame along the edges).
      const bool next_aqua = (shot.pixel(x + kPitch + 20, y + 6)) == kAqua &&
                             (shot.pixel(x + 6, y + kPitch + 20)) == kAqua;
      if (line_right && line_below && next_aqua) return QPoint(x, y);
    }
  }
  return std::nullopt;
}

const char* name_of(SquareLook look) {
  switch (look) {
    case SquareLook::blank:
      return "blank";
    case SquareLook::water:
      return "water";
    case SquareLook::ship_picture:
      return "ship picture";
    case SquareLook::ship_mark:
      return "ship mark";
    case SquareLook::sunk_mark:
      return "sunk mark";
    case SquareLook::solution_mark:
      return "solution mark";
    case SquareLook::wrong_mark:
      return "wrong mark";
    case SquareLook::other:
      return "other";
  }
  return "?";
}

std::ostream& operator<<(std::ostream& out, SquareLook look) {
  return out << name_of(look);
}

SquareLook look_of(const QImage& board, int column, int row) {
  if (framed(board, column, row, kRed)) return SquareLook::sunk_mark;
  if (framed(board, column, row, kNavy)) return SquareLook::solution_mark;
  int white = 0;
  int black = 0;
  int red = 0;
  long sum[3] = {0, 0, 0};
  for (int dy = 0; dy < kSquare; ++dy) {
    for (int dx = 0; dx < kSquare; ++dx) {
      const QRgb p = pixel_at(board, column, row, dx, dy);
      if (p == kWhite) ++white;
      if (qRed(p) < 40 && qGreen(p) < 40 && qBlue(p) < 40) ++black;
      if (p == kRed) ++red;
      sum[0] += qRed(p);
      sum[1] += qGreen(p);
      sum[2] += qBlue(p);
    }
  }
  const int all = kSquare * kSquare;
  if (white == all) return SquareLook::blank;
  // Both diagonals, 3 pixels thick, corner to corner: well over a hundred red pixels.
  if (red > 100) return SquareLook::wrong_mark;
  // The bow's white face and spray; its outline is dark grey, not black.
  if (white > 100 && black < 20) return SquareLook::ship_mark;
  if (black > 20 && white == 0) return SquareLook::ship_picture;
  const QRgb mean = qRgb(static_cast<int>(sum[0] / all), static_cast<int>(sum[1] / all),
                         static_cast<int>(sum[2] / all));
  if (black == 0 && white == 0 && near(mean, 83, 104, 109, 12)) return SquareLook::water;
  return SquareLook::other;
}

BoardLooks looks_of(const QImage& board) {
  BoardLooks looks(10, std::vector<SquareLook>(10, SquareLook::other));
  for (int c = 1; c <= 10; ++c) {
    for (int r = 1; r <= 10; ++r) looks[c - 1][r - 1] = look_of(board, c, r);
  }
  return looks;
}

int count_looks(const BoardLooks& looks, SquareLook look) {
  int n = 0;
  for (const auto& column : looks) {
    for (const SquareLook l : column) n += l == look ? 1 : 0;
  }
  return n;
}

double aqua_share(const QImage& board, int column, int row) {
  int aqua = 0;
  for (int dy = 0; dy < kSquare; ++dy) {
    for (int dx = 0; dx < kSquare; ++dx) aqua += pixel_at(board, column, row, dx, dy) == kAqua;
  }
  return static_cast<double>(aqua) / (kSquare * kSquare);
}

QImage clue_picture(const QImage& board, int column, int row) {
  return without_aqua(board.copy(kPitch * column, kPitch * row, kSquare, kSquare));
}

QImage without_aqua(QImage square) {
  square = square.convertToFormat(QImage::Format_RGB32);
  for (int y = 0; y < square.height(); ++y) {
    for (int x = 0; x < square.width(); ++x) {
      if (square.pixel(x, y) == kAqua) square.setPixel(x, y, kWhite);
    }
  }
  return square;
}

double win_panel_share(const QImage& window, int menu_bar) {
  const QRgb panel_colour = qRgb(185, 209, 234);
  int blue = 0;
  for (int y = kWinPanel.top(); y <= kWinPanel.bottom(); ++y) {
    for (int x = kWinPanel.left(); x <= kWinPanel.right(); ++x) {
      blue += window.pixel(x, y + menu_bar) == panel_colour;
    }
  }
  return static_cast<double>(blue) / (kWinPanel.width() * kWinPanel.height());
}

}  // namespace korvelix::e2e
