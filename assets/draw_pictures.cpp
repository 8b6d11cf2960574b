// Draws every picture of the game from nothing: the sea, the ship mark and its three
// overlays, the ships for the board and for the ship panel, the OK tick and the desktop
// icon. Run by hand after changing a drawing; the PNG files it writes are committed:
//   korvelix_draw_pictures <assets folder>
// writes <assets folder>/pictures/*.png, <assets folder>/icons/korvelix.png (256 x 256)
// and the smaller icons <assets folder>/icons/korvelix-<size>.png.
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QString>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>

namespace korvelix {
namespace {

constexpr int kTile = 41;  // one board square and the grid line after it
constexpr int kSmallIconSizes[] = {16, 32, 48, 64, 128};
constexpr QRgb kSilver = qRgb(192, 192, 192);
constexpr QRgb kRed = qRgb(255, 0, 0);
constexpr QRgb kNavy = qRgb(0, 0, 128);
constexpr QRgb kWhite = qRgb(255, 255, 255);
constexpr QRgb kBlack = qRgb(0, 0, 0);
constexpr QRgb kOlive = qRgb(128, 128, 0);

// ---------------------------------------------------------------------------------------
// Sea texture

constexpr double kSeaRed = 83.0;
constexpr double kSeaGreen = 104.0;
constexpr double kSeaBlue = 109.0;
// Clamping keeps every pixel near the average so the squares read as one even colour.
constexpr double kSeaSpread = 24.0;
constexpr std::uint32_t kSeaSeed = 0x5EA5EA17u;

std::uint32_t hash2(int i, int j, std::uint32_t seed) {
  std::uint32_t h = seed ^ (static_cast<std::uint32_t>(i) * 0x27D4EB2Du) ^
                    (static_cast<std::uint32_t>(j) * 0x165667B1u);
  h ^= h >> 15;
  h *= 0x85EBCA6Bu;
  h ^= h >> 13;
  h *= 0xC2B2AE35u;
  h ^= h >> 16;
  return h;
}

double lattice(int i, int j, std::uint32_t seed) {
  return hash2(i, j, seed) / 4294967295.0 * 2.0 - 1.0;
}

double smooth(double t) {
  return t * t * (3.0 - 2.0 * t);
}

// Value noise in [-1, 1] whose features are cell_w wide and cell_h high; cells much wider
// than high give horizontal streaks.
double value_noise(double u, double v, double cell_w, double cell_h, std::uint32_t seed) {
  const double x = u / cell_w;
  const double y = v / cell_h;
  const int i = static_cast<int>(std::floor(x));
  const int j = static_cast<int>(std::floor(y));
  const double fx = smooth(x - i);
  const double fy = smooth(y - j);
  const double top = lattice(i, j, seed) * (1 - fx) + lattice(i + 1, j, seed) * fx;
  const double bottom = lattice(i, j + 1, seed) * (1 - fx) + lattice(i + 1, j + 1, seed) * fx;
  return top * (1 - fy) + bottom * fy;
}

struct SeaSample {
  double r, g, b;
};

// The sea at a point measured in board pixels; `grain` adds the per-pixel fleck that
// only makes sense at the board's own resolution.
SeaSample sea_at(double u, double v, bool grain) {
  const double mottle = 0.65 * value_noise(u, v, 9.0, 6.0, kSeaSeed) +
                        0.35 * value_noise(u, v, 4.0, 3.0, kSeaSeed + 1);
  const double tint = value_noise(u, v, 15.0, 11.0, kSeaSeed + 2);
  const double streak_raw = value_noise(u, v, 23.0, 1.7, kSeaSeed + 3);
  const double streak = std::max(0.0, streak_raw - 0.3) / 0.7;
  double fleck = 0.0;
  if (grain) {
    fleck = lattice(static_cast<int>(u), static_cast<int>(v), kSeaSeed + 4) * 3.0;
  }
  return {kSeaRed + 12.0 * mottle - 3.0 * tint + 11.0 * streak + fleck,
          kSeaGreen + 14.0 * mottle + 4.0 * tint + 12.0 * streak + fleck,
          kSeaBlue + 14.0 * mottle - 3.0 * tint + 12.0 * streak + fleck};
}

QRgb clamp_sea(const SeaSample& s, const SeaSample& shift) {
  auto channel = [](double value, double centre) {
    const double clamped = std::clamp(value, centre - kSeaSpread, centre + kSeaSpread);
    return static_cast<int>(std::lround(clamped));
  };
  return qRgb(channel(s.r - shift.r, kSeaRed), channel(s.g - shift.g, kSeaGreen),
              channel(s.b - shift.b, kSeaBlue));
}

// How far the raw texture's mean over the shown 40 x 40 part of a square lies from the
// wanted average; every sea picture subtracts it so the water square averages exactly.
SeaSample sea_mean_shift() {
  SeaSample sum{0, 0, 0};
  for (int y = 0; y < kTile - 1; ++y) {
    for (int x = 0; x < kTile - 1; ++x) {
      const SeaSample s = sea_at(x, y, true);
      sum.r += s.r;
      sum.g += s.g;
      sum.b += s.b;
    }
  }
  const double n = (kTile - 1) * (kTile - 1);
  return {sum.r / n - kSeaRed, sum.g / n - kSeaGreen, sum.b / n - kSeaBlue};
}

// One water square; larger sea pictures repeat it every 41 pixels so that each square of
// a ship shows the same water as the squares around it.
QImage sea_tile() {
  const SeaSample shift = sea_mean_shift();
  QImage tile(kTile, kTile, QImage::Format_RGB32);
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      tile.setPixel(x, y, clamp_sea(sea_at(x, y, true), shift));
    }
  }
  return tile;
}

QImage tiled_sea(int width, int height) {
  const QImage tile = sea_tile();
  QImage sea(width, height, QImage::Format_RGB32);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      sea.setPixel(x, y, tile.pixel(x % kTile, y % kTile));
    }
  }
  return sea;
}

// The same water at `scale` times the board's resolution, for the desktop icon.
QImage scaled_sea(int size, double scale) {
  const SeaSample shift = sea_mean_shift();
  QImage sea(size, size, QImage::Format_RGB32);
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      sea.setPixel(x, y, clamp_sea(sea_at((x + 0.5) / scale, (y + 0.5) / scale, false), shift));
    }
  }
  return sea;
}

// ---------------------------------------------------------------------------------------
// The ship's bow seen head-on, in board pixels of a 41 x 41 square

void draw_bow(QPainter& p) {
  const QPointF top(20.0, 3.0);
  const QPointF left(9.0, 11.0);
  const QPointF right(31.0, 11.0);
  const QPointF keel(20.0, 37.0);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawPolygon(QPolygonF{top, left, keel});
  p.setBrush(QColor(128, 128, 128));
  p.drawPolygon(QPolygonF{top, right, keel});
  // A darker band under the flare on the shaded side gives the stem its curve.
  p.setBrush(QColor(96, 96, 96));
  p.drawPolygon(QPolygonF{QPointF(20.0, 13.0), QPointF(29.0, 12.0), keel});

  QPen outline(QColor(0, 0, 0), 1.0);
  outline.setJoinStyle(Qt::MiterJoin);
  p.setPen(outline);
  p.setBrush(Qt::NoBrush);
  p.drawPolyline(QPolygonF{QPointF(20.0, 3.0), QPointF(9.0, 11.0), QPointF(20.0, 37.0)});
  p.drawLine(QPointF(20.0, 3.5), QPointF(20.0, 36.5));

  QPen spray(QColor(255, 255, 255), 1.3);
  spray.setCapStyle(Qt::RoundCap);
  p.setPen(spray);
  const QLineF strokes[] = {
      {17.5, 35.5, 6.5, 29.5},  {17.0, 34.0, 9.5, 26.5},  {18.0, 33.0, 13.5, 27.0},
      {22.5, 35.5, 33.5, 29.5}, {23.0, 34.0, 30.5, 26.5}, {22.0, 33.0, 26.5, 27.0},
  };
  for (const QLineF& line : strokes) {
    p.drawLine(line);
  }
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255));
  p.drawRect(QRectF(6.0, 37.0, 30.0, 1.0));
  p.drawRect(QRectF(9.0, 36.0, 7.0, 1.0));
  p.drawRect(QRectF(24.0, 36.0, 8.0, 1.0));
}

QImage bow_picture() {
  QImage image = sea_tile();
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  draw_bow(p);
  return image;
}

QImage desktop_icon(int size) {
  const double scale = size / static_cast<double>(kTile);
  QImage image = scaled_sea(size, scale);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  p.scale(scale, scale);
  draw_bow(p);
  return image;
}

QImage crossed_bow() {
  QImage image = bow_picture();
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      if (std::abs(x - y) <= 1 || std::abs(x + y - (kTile - 1)) <= 1) {
        image.setPixel(x, y, kRed);
      }
    }
  }
  return image;
}

QImage framed_bow(QRgb frame) {
  QImage image = bow_picture();
  for (int y = 0; y < kTile; ++y) {
    for (int x = 0; x < kTile; ++x) {
      if (x < 2 || y < 2 || x >= kTile - 2 || y >= kTile - 2) {
        image.setPixel(x, y, frame);
      }
    }
  }
  return image;
}

// ---------------------------------------------------------------------------------------
// Ship silhouettes in profile, bow to the right, in the pixels of a horizontal picture.
// A polygon edge at y = 22 and one at y = 36 cover the pixel rows 22 to 35.

QPolygonF poly(std::initializer_list<QPointF> points) {
  return QPolygonF(points);
}

QPainterPath carrier_path() {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  // Flight deck and hull: square stern with the deck overhanging it, raked bow.
  path.addPolygon(poly({{2, 22}, {162, 22}, {162, 24}, {152, 36}, {7, 36}, {7, 26}, {2, 26}}));
  // Island: hangar-high block, bridge, funnel, then the mast with its yard and radar.
  path.addPolygon(
      poly({{71, 22}, {71, 15}, {69, 15}, {69, 12}, {95, 12}, {95, 15}, {93, 15}, {93, 22}}));
  path.addPolygon(poly({{84, 12}, {84, 7}, {92, 6}, {92, 12}}));
  path.addRect(QRectF(77, 4, 2, 8));
  path.addRect(QRectF(73, 7, 10, 1));
  path.addRect(QRectF(75, 4, 6, 1));
  // Parked aircraft: a fuselage on the deck and a tail fin.
  for (const double x : {14.0, 30.0, 46.0, 118.0, 134.0}) {
    path.addPolygon(poly({{x, 22}, {x, 18}, {x + 2, 20}, {x + 10, 20}, {x + 12, 22}}));
  }
  return path;
}

QPainterPath destroyer_path() {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  // Hull with a raised forecastle and a raked bow.
  path.addPolygon(poly({{2, 27}, {94, 27}, {98, 25}, {121, 25}, {110, 36}, {5, 36}}));
  // Stepped superstructure in the middle square.
  path.addRect(QRectF(42, 21, 38, 6));
  path.addRect(QRectF(47, 16, 30, 5));
  path.addPolygon(poly({{67, 16}, {67, 12}, {76, 12}, {79, 16}}));
  path.addPolygon(poly({{52, 16}, {53, 10}, {60, 10}, {60, 16}}));
  // Foremast and mainmast with their yards.
  path.addRect(QRectF(72, 6, 1.5, 6));
  path.addRect(QRectF(69, 8, 8, 1));
  path.addRect(QRectF(46, 8, 1.5, 8));
  path.addRect(QRectF(43, 10, 7, 1));
  // Gun turrets fore and aft, barrels pointing outboard.
  path.addPolygon(poly({{90, 27}, {91, 23}, {98, 23}, {100, 25}}));
  path.addRect(QRectF(98, 23, 9, 1));
  path.addPolygon(poly({{28, 27}, {27, 23}, {20, 23}, {18, 27}}));
  path.addRect(QRectF(12, 23, 9, 1));
  path.addRect(QRectF(31, 24, 9, 3));
  return path;
}

QPainterPath frigate_path() {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.addPolygon(poly({{2, 16}, {68, 16}, {80, 15}, {73, 25}, {4, 25}}));
  // Hangar and superstructure from the end of the first square, bridge at the front.
  path.addRect(QRectF(34, 13, 20, 3));
  path.addPolygon(poly({{50, 13}, {50, 11}, {55, 11}, {57, 13}}));
  path.addPolygon(poly({{40, 13}, {40, 10}, {44, 10}, {44, 13}}));
  path.addRect(QRectF(47, 9, 1, 4));
  path.addRect(QRectF(45, 10, 5, 1));
  // Bow gun.
  path.addPolygon(poly({{62, 16}, {63, 14}, {67, 14}, {68, 16}}));
  path.addRect(QRectF(66, 14, 5, 1));
  return path;
}

// The submarine from x = 1 to x = 43 (its bow tip), hull rows 17 to 22.
QPainterPath submarine_path() {
  QPainterPath path;
  path.setFillRule(Qt::WindingFill);
  path.moveTo(1, 19);
  path.lineTo(9, 17);
  path.lineTo(38, 17);
  path.cubicTo(42, 17, 44, 18.5, 44, 20);
  path.cubicTo(44, 21.5, 42, 23, 38, 23);
  path.lineTo(9, 23);
  path.lineTo(1, 21);
  path.closeSubpath();
  // Conning tower with its periscope and diving planes.
  path.addPolygon(poly({{29, 17}, {29, 12}, {33, 12}, {34, 17}}));
  path.addRect(QRectF(31, 9, 1, 3));
  path.addRect(QRectF(27, 14, 2, 1));
  // Tail fins: rudder above and below the tapering stern.
  path.addPolygon(poly({{1, 14}, {3, 14}, {6, 18}, {6, 22}, {3, 26}, {1, 26}}));
  return path;
}

struct Ship {
  const char* horizontal;
  const char* vertical;
  int squares;
  std::function<QPainterPath()> path;
};

// A ship's silhouette and grid lines on transparent ground, horizontal.
QImage ship_layer(const QPainterPath& path, int width) {
  QImage layer(width, kTile, QImage::Format_ARGB32);
  layer.fill(Qt::transparent);
  QPainter p(&layer);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(0, 0, 0));
  p.drawPath(path);
  return layer;
}

// A quarter turn anticlockwise: the bow, on the right, comes to the top. Only the shown
// part turns; the picture's last, never-shown column becomes its last row again, so the
// squares of the turned ship still start at 0, 41, 82 ... like the board's squares.
QImage turned_anticlockwise(const QImage& image) {
  QImage turned(image.height(), image.width(), image.format());
  turned.fill(Qt::transparent);
  const int shown_length = image.width() - 1;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < shown_length; ++x) {
      turned.setPixel(y, shown_length - 1 - x, image.pixel(x, y));
    }
  }
  return turned;
}

void draw_grid_lines(QImage& image, int squares, bool vertical) {
  for (int k = 1; k < squares; ++k) {
    const int at = kTile * k - 1;
    for (int i = 0; i < kTile; ++i) {
      if (vertical) {
        image.setPixel(i, at, kSilver);
      } else {
        image.setPixel(at, i, kSilver);
      }
    }
  }
}

QImage ship_on_sea(const QImage& layer, int squares, bool vertical) {
  QImage image = tiled_sea(layer.width(), layer.height());
  {
    QPainter p(&image);
    p.drawImage(0, 0, layer);
  }
  draw_grid_lines(image, squares, vertical);
  return image;
}

// ---------------------------------------------------------------------------------------
// Ship-panel pictures: white ground, black silhouette and grey square outlines, three
// palette colours and nothing else.

QImage three_colours(const QImage& drawn, QRgb grey) {
  QImage indexed(drawn.size(), QImage::Format_Indexed8);
  indexed.setColorTable({kWhite, kBlack, grey});
  for (int y = 0; y < drawn.height(); ++y) {
    for (int x = 0; x < drawn.width(); ++x) {
      const QRgb c = drawn.pixel(x, y);
      indexed.setPixel(x, y, c == kWhite ? 0 : c == kBlack ? 1 : 2);
    }
  }
  return indexed;
}

QImage panel_picture(const QPainterPath& path, int width, std::initializer_list<int> lines_x,
                     QRgb grey) {
  QImage drawn(width, kTile, QImage::Format_RGB32);
  drawn.fill(kWhite);
  {
    QPainter p(&drawn);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0));
    p.drawPath(path);
  }
  for (const int x : lines_x) {
    for (int y = 0; y < kTile; ++y) {
      drawn.setPixel(x, y, grey);
    }
  }
  for (int x = 0; x < width; ++x) {
    drawn.setPixel(x, 0, grey);
    drawn.setPixel(x, kTile - 1, grey);
  }
  return three_colours(drawn, grey);
}

// ---------------------------------------------------------------------------------------
// The OK button's tick, 18 x 18 on olive

void put_tick(QImage& image, int dx, int dy, QRgb body, QRgb top) {
  // Short arm down to the right from (3, 8) to (7, 12), long arm up to (14, 3); each
  // column of the stroke is three pixels high.
  auto column = [&](int x, int y) {
    for (int i = 0; i < 3; ++i) {
      image.setPixel(x + dx, y + dy + i, i == 0 ? top : body);
    }
  };
  for (int x = 3; x <= 7; ++x) {
    column(x, 8 + (x - 3));
  }
  for (int x = 8; x <= 14; ++x) {
    column(x, 12 - (x - 7) * 9 / 7);
  }
}

QImage tick(bool enabled) {
  QImage image(18, 18, QImage::Format_RGB32);
  image.fill(kOlive);
  if (enabled) {
    put_tick(image, 1, 1, kNavy, kNavy);
    put_tick(image, 0, 0, qRgb(0, 128, 0), qRgb(0, 255, 0));
  } else {
    put_tick(image, 1, 1, kWhite, kWhite);
    put_tick(image, 0, 0, qRgb(128, 128, 128), qRgb(128, 128, 128));
  }
  return image;
}

QImage plain_white() {
  QImage image(kTile, kTile, QImage::Format_Indexed8);
  image.setColorTable({kWhite});
  image.fill(0);
  return image;
}

// ---------------------------------------------------------------------------------------

bool save(const QImage& image, const QString& folder, const QString& name) {
  const QString path = folder + "/" + name + ".png";
  // Board and tick pictures go out as 24-bit RGB, so nothing in them is see-through.
  const QImage out = image.format() == QImage::Format_Indexed8
                         ? image
                         : image.convertToFormat(QImage::Format_RGB888);
  if (!out.save(path, "PNG", 9)) {
    std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
    return false;
  }
  return true;
}

int draw_all(const QString& assets) {
  const QString pictures = assets + "/pictures";
  const QString icons = assets + "/icons";
  if (!QDir().mkpath(pictures) || !QDir().mkpath(icons)) {
    std::fprintf(stderr, "cannot create %s\n", qPrintable(pictures));
    return 1;
  }
  bool ok = true;
  ok &= save(tiled_sea(kTile, kTile), pictures, "Imagefondmer");
  ok &= save(plain_white(), pictures, "ImageFondBlanc");
  ok &= save(bow_picture(), pictures, "ImageEtrave");
  ok &= save(crossed_bow(), pictures, "ImageNoEtrave");
  ok &= save(framed_bow(kRed), pictures, "ImageOuiEtrave");
  ok &= save(framed_bow(kNavy), pictures, "ImageSOLetrave");

  const Ship ships[] = {
      {"ImagePAH", "ImagePAV", 4, carrier_path},
      {"ImageDEH", "ImageDEV", 3, destroyer_path},
      {"ImageFRH", "ImageFRV", 2, frigate_path},
  };
  for (const Ship& ship : ships) {
    const QImage layer = ship_layer(ship.path(), kTile * ship.squares);
    ok &= save(ship_on_sea(layer, ship.squares, false), pictures, ship.horizontal);
    ok &=
        save(ship_on_sea(turned_anticlockwise(layer), ship.squares, true), pictures, ship.vertical);
  }
  // The submarine's picture is wider than its square: the bow tip is cut off on the board.
  ok &= save(ship_on_sea(ship_layer(submarine_path(), 47), 1, false), pictures, "ImageSM");

  const QRgb dark_grey = qRgb(136, 136, 136);
  const QRgb light_grey = qRgb(120, 120, 120);
  ok &= save(panel_picture(carrier_path(), 164, {0, 41, 81, 122, 163}, dark_grey), pictures,
             "PanelPA");
  ok &=
      save(panel_picture(destroyer_path(), 123, {0, 40, 81, 122}, dark_grey), pictures, "PanelDE");
  ok &= save(panel_picture(frigate_path(), 82, {0, 41, 81}, light_grey), pictures, "PanelFR");
  // Shrunk along its length so the whole boat fits between the lines at x = 0 and 40.
  const QPainterPath small_submarine =
      QTransform(35.0 / 43.0, 0, 0, 1, 3.0 - 1.0 * 35.0 / 43.0, 0).map(submarine_path());
  ok &= save(panel_picture(small_submarine, 41, {0, 40}, light_grey), pictures, "PanelSM");

  ok &= save(tick(true), pictures, "Tick");
  ok &= save(tick(false), pictures, "TickDisabled");
  ok &= save(desktop_icon(256), icons, "korvelix");
  // The desktop's smaller icons, each drawn at its own size rather than shrunk from 256.
  for (const int size : kSmallIconSizes) {
    ok &= save(desktop_icon(size), icons, QStringLiteral("korvelix-%1").arg(size));
  }
  return ok ? 0 : 1;
}

}  // namespace
}  // namespace korvelix

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <assets folder>\n", argv[0]);
    return 2;
  }
  return korvelix::draw_all(QString::fromLocal8Bit(argv[1]));
}
