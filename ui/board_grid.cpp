// The board control's surface, pictures, grid lines and mouse releases.
#include "board_grid.h"

#include <QAccessible>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QtMath>
#include <optional>

#include "board_accessible.h"
#include "board_painting.h"
#include "clue_states.h"
#include "comfort_texts.h"
#include "picture_loading.h"
#include "spoken_texts.h"

namespace korvelix {
namespace {

const QColor kAqua{0, 255, 255};
const QColor kSilver{192, 192, 192};
const QColor kBorderShadow{128, 128, 128};
const QColor kBorderDarkShadow{64, 64, 64};
const QColor kBorderLight{227, 227, 227};
// Unlike the red and navy frames of a lost game, and clear on white and on the sea alike.
const QColor kCursor{255, 140, 0};

// The hint's marks: violet for what its reason uses, unlike the cursor's orange; blue rings
// and dark blocks for the water and ships it decides; crimson dashes for what a trial breaks,
// its line or its squares, so that dashes against solid frames tell them apart without
// colour. What holds only under a trial's supposition is drawn faint.
const QColor kMarkReason{128, 0, 192};
const QColor kSignWater{0, 80, 220};
const QColor kSignShip{60, 40, 20};
const QColor kMarkBroken{220, 0, 60};
constexpr qreal kFaint = 0.45;
constexpr qreal kSupposed = 0.8;

// What a clue says of the marks in its line: done, a dark green tick in its top left
// corner; wrong, framed in red. The tick and the frame tell them apart without colour, both
// keep clear of the digits, and with no antialiasing both stay sharp at any density.
const QColor kClueTick{0, 110, 0};
const QColor kClueWrong{220, 0, 0};

const char* const kPictureNames[] = {
    "Imagefondmer",   "ImageFondBlanc", "ImageEtrave", "ImageNoEtrave", "ImageOuiEtrave",
    "ImageSOLetrave", "ImageSM",        "ImagePAH",    "ImageDEH",      "ImageFRH",
    "ImagePAV",       "ImageDEV",       "ImageFRV",
};

// The clue digits: a plain sans-serif face at 8 points, that is 11 pixels at 96 dots per
// inch. Given in pixels so the digits keep their size whatever the screen's resolution.
QFont clue_font() {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(11);
  font.setBold(false);
  return font;
}

QRect square_box(SquareRef square) {
  return {kPitch * square.column, kPitch * square.row, kSquare, kSquare};
}

// A frame `width` pixels wide along the inside of `box`.
void inner_frame(QPainter& painter, QRect box, int width, const QColor& colour) {
  painter.fillRect(box.left(), box.top(), box.width(), width, colour);
  painter.fillRect(box.left(), box.bottom() + 1 - width, box.width(), width, colour);
  painter.fillRect(box.left(), box.top(), width, box.height(), colour);
  painter.fillRect(box.right() + 1 - width, box.top(), width, box.height(), colour);
}

// A line's squares and its clue square in one band.
QRect line_band(LineRef line) {
  return square_box(clue_square(line)).united(square_box(line_squares(line).back()));
}

// Water: a ring; a ship: a block, in the middle of the square.
void value_sign(QPainter& painter, const MarkedSquare& marked, qreal opacity) {
  painter.save();
  painter.setOpacity(opacity);
  painter.setRenderHint(QPainter::Antialiasing);
  const QRectF middle = QRectF(square_box(marked.square)).adjusted(11, 11, -11, -11);
  if (marked.value == kMarkShip) {
    painter.setPen(QPen(Qt::white, 2));
    painter.setBrush(kSignShip);
    painter.drawRoundedRect(middle, 3, 3);
  } else {
    painter.setPen(QPen(Qt::white, 6));
    painter.setBrush(Qt::NoBrush);
    painter.drawEllipse(middle.adjusted(1, 1, -1, -1));
    painter.setPen(QPen(kSignWater, 3));
    painter.drawEllipse(middle.adjusted(1, 1, -1, -1));
  }
  painter.restore();
}

// Crimson dashes 3 pixels wide along the inside of `box`; with no antialiasing and the pen
// on half pixels they cover whole pixels at 1 and 2 device pixels to one.
void broken_frame(QPainter& painter, QRect box) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(kMarkBroken, 3, Qt::DashLine, Qt::FlatCap, Qt::MiterJoin));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(QRectF(box).adjusted(1.5, 1.5, -1.5, -1.5));
  painter.restore();
}

void paint_marks(QPainter& painter, const HintMarks& marks) {
  for (const LineRef& line : marks.lines) inner_frame(painter, line_band(line), 3, kMarkReason);
  if (marks.broken_line) broken_frame(painter, line_band(*marks.broken_line));
  for (const SquareRef& sq : marks.uses) {
    inner_frame(painter, square_box(sq).adjusted(3, 3, -3, -3), 3, kMarkReason);
  }
  // Along the square's edge, clear of the solid frame within it.
  for (const SquareRef& sq : marks.broken) broken_frame(painter, square_box(sq));
  for (const MarkedSquare& m : marks.chain) value_sign(painter, m, kFaint);
  for (const MarkedSquare& m : marks.decided) {
    // The link of a trial that shows: framed, so it stands out of the chain before it.
    if (marks.supposed) {
      inner_frame(painter, square_box(m.square).adjusted(3, 3, -3, -3), 2, kMarkReason);
    }
    value_sign(painter, m, marks.supposed ? kSupposed : 1.0);
  }
  if (marks.supposed) {
    // The supposition: a dashed frame, its value and a question mark.
    const QRect box = square_box(marks.supposed->square);
    painter.save();
    painter.setPen(QPen(kMarkReason, 2, Qt::DashLine));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(box).adjusted(4, 4, -4, -4));
    painter.restore();
    value_sign(painter, *marks.supposed, 1.0);
    painter.save();
    QFont font = clue_font();
    font.setBold(true);
    font.setPixelSize(13);
    painter.setFont(font);
    painter.setPen(kMarkReason);
    painter.drawText(box.adjusted(0, 0, -4, -2), Qt::AlignRight | Qt::AlignBottom,
                     QStringLiteral("?"));
    painter.restore();
  }
}

void paint_clue_states(QPainter& painter, const BoardState& state) {
  for (const bool column : {true, false}) {
    for (int index = 1; index <= kSeaSize; ++index) {
      const LineRef line{column, index};
      const QRect box = square_box(clue_square(line));
      switch (clue_state(state, line)) {
        case ClueState::done: {
          painter.save();
          painter.setRenderHint(QPainter::Antialiasing, false);
          painter.setPen(QPen(kClueTick, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
          const QPoint corner = box.topLeft();
          const QPoint tick[] = {corner + QPoint(3, 7), corner + QPoint(6, 10),
                                 corner + QPoint(12, 3)};
          painter.drawPolyline(tick, 3);
          painter.restore();
          break;
        }
        case ClueState::too_many:
        case ClueState::too_few_open:
          inner_frame(painter, box, 3, kClueWrong);
          break;
        case ClueState::open:
          break;
      }
    }
  }
}

}  // namespace

BoardGrid::BoardGrid(QWidget* parent)
    : QWidget(parent), surface_(kBoardPixels, kBoardPixels, QImage::Format_RGB32) {
  // The paint event covers every pixel, so the window behind never needs repainting when
  // the board alone changes.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFixedSize(kOuterSize, kOuterSize);
  setFocusPolicy(Qt::StrongFocus);
  install_board_accessibility();
  given_before_.fill(kOpen);
  // A few cells each time, so that a screen reader never has many events waiting (see
  // tell_changed_cells).
  telling_.setInterval(kGroupIntervalMs);
  telling_.setTimerType(Qt::PreciseTimer);
  connect(&telling_, &QTimer::timeout, this, [this] {
    telling_.setInterval(kGroupIntervalMs);  // after a first, longer wait
    if (tell_changed_cells(*this, kEventsPerGroup) == 0) telling_.stop();
  });
  surface_.fill(Qt::white);
  static_assert(std::size(kPictureNames) == kPictureCount);
  set_surface_ratio(devicePixelRatioF());
}

BoardGrid::~BoardGrid() {
  retire_board_accessibility(*this);
}

const QImage& BoardGrid::picture(Picture picture, bool fine) {
  // Decoded after the window's first frame (decode_pictures) or at the first square
  // painted, not while the window is made: the window shows a white board until the first
  // game, and a screen at 100 % never needs the fine set.
  std::array<QImage, kPictureCount>& set = fine ? fine_pictures_ : pictures_;
  if (set[0].isNull()) {
    for (int i = 0; i < kPictureCount; ++i) {
      const QString name = QString::fromLatin1(kPictureNames[i]);
      set[static_cast<std::size_t>(i)] = QImage(fine ? picture_path_2x(name) : picture_path(name))
                                             .convertToFormat(QImage::Format_RGB32);
    }
  }
  return set[static_cast<std::size_t>(picture)];
}

void BoardGrid::decode_pictures() {
  picture(Imagefondmer, surface_.devicePixelRatio() != 1.0);
}

bool BoardGrid::pictures_decoded() const {
  return !(surface_.devicePixelRatio() != 1.0 ? fine_pictures_ : pictures_)[0].isNull();
}

void BoardGrid::set_surface_ratio(qreal ratio) {
  if (ratio == surface_.devicePixelRatio()) return;
  const int pixels = qCeil(kBoardPixels * ratio);
  surface_ = QImage(pixels, pixels, QImage::Format_RGB32);
  surface_.setDevicePixelRatio(ratio);
  surface_.fill(Qt::white);
  if (game_ != nullptr) redraw_board(*game_, *this);
  update();
}

void BoardGrid::clear_surface() {
  surface_.fill(Qt::white);
  update();
}

void BoardGrid::copy_picture(Picture picture, QPoint at, QSize size) {
  {
    QPainter painter(&surface_);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    if (surface_.devicePixelRatio() == 1.0) {
      painter.drawImage(at, this->picture(picture, false), QRect(QPoint(0, 0), size));
    } else {
      // The fine picture's top-left `size` drawing-area pixels, fitted to the screen's
      // density: one to one at twice the density, smoothly scaled at any other.
      const QImage& fine = this->picture(picture, true);
      const QRectF part(QPointF(0, 0), QSizeF(size) * 2.0);
      if (surface_.devicePixelRatio() == 2.0) {
        painter.drawImage(QPointF(at), fine, part);
      } else {
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(QRectF(at, size), fine, part);
      }
    }
  }
  update(QRect(at + drawing_origin(), size));
}

void BoardGrid::draw_square(Picture picture, int column, int row) {
  copy_picture(picture, QPoint(kPitch * column, kPitch * row), QSize(kSquare, kSquare));
}

void BoardGrid::draw_blank(int column, int row) {
  draw_square(ImageFondBlanc, column, row);
}
void BoardGrid::draw_water(int column, int row) {
  draw_square(Imagefondmer, column, row);
}
void BoardGrid::draw_ship_mark(int column, int row) {
  draw_square(ImageEtrave, column, row);
}
void BoardGrid::draw_wrong_mark(int column, int row) {
  draw_square(ImageNoEtrave, column, row);
}
void BoardGrid::draw_sunk_mark(int column, int row) {
  draw_square(ImageOuiEtrave, column, row);
}
void BoardGrid::draw_solution_mark(int column, int row) {
  draw_square(ImageSOLetrave, column, row);
}

void BoardGrid::draw_ship_picture(ShipKind kind, int column, int row, int orientation) {
  const QPoint at(kPitch * column, kPitch * row);
  if (kind == ShipKind::submarine) {
    copy_picture(ImageSM, at, QSize(kSquare, kSquare));
    return;
  }
  if (orientation != kVertical && orientation != kHorizontal) return;
  const bool vertical = orientation == kVertical;
  Picture picture = ImagePAH;
  switch (kind) {
    case ShipKind::carrier:
      picture = vertical ? ImagePAV : ImagePAH;
      break;
    case ShipKind::destroyer:
      picture = vertical ? ImageDEV : ImageDEH;
      break;
    case ShipKind::frigate:
      picture = vertical ? ImageFRV : ImageFRH;
      break;
    case ShipKind::submarine:
      break;
  }
  // The ship's squares and the grid lines between them.
  const int along = kPitch * ship_length(kind) - 1;
  copy_picture(picture, at, vertical ? QSize(kSquare, along) : QSize(along, kSquare));
}

void BoardGrid::fill_header_square(int column, int row) {
  const QRect box(kPitch * column, kPitch * row, kSquare, kSquare);
  {
    QPainter painter(&surface_);
    painter.fillRect(box, kAqua);
  }
  update(box.translated(drawing_origin()));
}

void BoardGrid::write_clue(int x, int y, const std::string& text) {
  QRect drawn;
  {
    QPainter painter(&surface_);
    painter.setFont(clue_font());
    painter.setPen(Qt::black);
    painter.setBackgroundMode(Qt::OpaqueMode);
    painter.setBackground(kAqua);
    const QRect room(x, y, kBoardPixels - x, kBoardPixels - y);
    painter.drawText(room, Qt::AlignLeft | Qt::AlignTop, QString::fromStdString(text), &drawn);
  }
  update(drawn.translated(drawing_origin()));
}

void BoardGrid::paintEvent(QPaintEvent*) {
  // The window may have moved to a screen of another density.
  set_surface_ratio(devicePixelRatioF());
  QPainter painter(this);
  const int outer = kOuterSize - 1;
  // The sunken edge: shadow above and left, light below and right, two pixels deep.
  painter.fillRect(0, 0, kOuterSize, 1, kBorderShadow);
  painter.fillRect(0, 0, 1, kOuterSize, kBorderShadow);
  painter.fillRect(0, outer, kOuterSize, 1, Qt::white);
  painter.fillRect(outer, 0, 1, kOuterSize, Qt::white);
  painter.fillRect(1, 1, kOuterSize - 2, 1, kBorderDarkShadow);
  painter.fillRect(1, 1, 1, kOuterSize - 2, kBorderDarkShadow);
  painter.fillRect(1, outer - 1, kOuterSize - 2, 1, kBorderLight);
  painter.fillRect(outer - 1, 1, 1, kOuterSize - 2, kBorderLight);

  painter.translate(drawing_origin());
  painter.drawImage(0, 0, surface_);
  // Grid lines: pixel 41k + 40 in each direction. Silver everywhere first, then black
  // wherever a line touches a header square.
  for (int k = 0; k <= kSeaSize; ++k) {
    const int line = kPitch * k + kSquare;
    painter.fillRect(line, 0, 1, kBoardPixels, kSilver);
    painter.fillRect(0, line, kBoardPixels, 1, kSilver);
  }
  for (int k = 0; k <= kSeaSize; ++k) {
    const int line = kPitch * k + kSquare;
    painter.fillRect(line, 0, 1, kPitch, Qt::black);
    painter.fillRect(0, line, kPitch, 1, Qt::black);
  }
  painter.fillRect(kSquare, 0, 1, kBoardPixels, Qt::black);
  painter.fillRect(0, kSquare, kBoardPixels, 1, Qt::black);

  if (clue_states_shown_ && game_ != nullptr && game_->game_started) {
    paint_clue_states(painter, *game_);
  }
  if (marks_) paint_marks(painter, *marks_);
  if (cursor_shown_) {
    const QRect frame = cursor_frame(cursor_);
    painter.fillRect(frame.left(), frame.top(), frame.width(), 2, kCursor);
    painter.fillRect(frame.left(), frame.bottom() - 1, frame.width(), 2, kCursor);
    painter.fillRect(frame.left(), frame.top(), 2, frame.height(), kCursor);
    painter.fillRect(frame.right() - 1, frame.top(), 2, frame.height(), kCursor);
  }
}

void BoardGrid::set_clue_states_shown(bool shown) {
  if (shown == clue_states_shown_) return;
  clue_states_shown_ = shown;
  update();
}

void BoardGrid::set_shown_marks(std::optional<HintMarks> marks) {
  if (!marks && !marks_) return;
  marks_ = std::move(marks);
  update();
}

QRect BoardGrid::cursor_frame(BoardCursor cursor) {
  return {kPitch * cursor.column - 1, kPitch * cursor.row - 1, kSquare + 2, kSquare + 2};
}

void BoardGrid::set_game(const BoardState* state, std::function<bool()> english) {
  game_ = state;
  english_ = std::move(english);
}

void BoardGrid::play(MouseButton button, int column, int row) {
  emit square_played(button, column, row);
}

bool BoardGrid::given(int column, int row) const {
  if (game_ == nullptr || !inside_sea(column, row)) return false;
  if (game_->open_grid(column, row) != kLocked) return false;
  return !board_won(*game_) || given_before_(column, row) == kLocked;
}

void BoardGrid::before_move() {
  if (game_ == nullptr) return;
  was_over_ = game_->game_over;
  was_won_ = board_won(*game_);
  if (!was_won_) given_before_ = game_->open_grid;
  if (clue_states_shown_) fleet_before_ = fleet_left(game_->mark_grid);
}

QString BoardGrid::with_found_ships(std::string said) const {
  if (clue_states_shown_ && !game_->game_over && !board_won(*game_)) {
    const std::string found =
        found_ships_text(fleet_before_, fleet_left(game_->mark_grid), english());
    if (!found.empty()) said += (said.empty() ? "" : ". ") + found;
  }
  return QString::fromStdString(said);
}

void BoardGrid::after_move(int column, int row) {
  if (game_ == nullptr || !inside_sea(column, row)) return;
  // The cursor's cell first: a reader on it may read its description anew, and the
  // announcement that follows is what it says last.
  tell_changed_cell(*this, cursor_.column, cursor_.row);
  tell_changed_cell(*this, column, row);
  announce(*this, with_found_ships(move_text(*game_, was_over_, was_won_, given(column, row),
                                             english(), column, row)));
  // Then the cells whose marks or, at the end of a game, whose contents changed.
  tell_changed_cells_soon(kGroupIntervalMs);
  was_over_ = game_->game_over;
  was_won_ = board_won(*game_);
}

void BoardGrid::after_squares_changed(const QString& announcement) {
  if (game_ == nullptr) return;
  tell_changed_cell(*this, cursor_.column, cursor_.row);
  announce(*this, with_found_ships(announcement.toStdString()));
  tell_changed_cells_soon(kGroupIntervalMs);
  was_over_ = game_->game_over;
  was_won_ = board_won(*game_);
  update();
}

void BoardGrid::after_new_game(const QString& announcement) {
  before_move();
  report_table_reset(*this);
  tell_changed_cell(*this, cursor_.column, cursor_.row);
  // The run's first game may start before Qt's bridge is connected to the bus.
  if (!announcement.isEmpty()) announce_when_heard(*this, announcement);
  tell_changed_cells_soon(kQuietAfterChangeMs);
}

void BoardGrid::greet(const QString& greeting) {
  announce_when_heard(*this, greeting);
}

void BoardGrid::after_language_switch(const QString& announcement) {
  report_table_reset(*this);
  tell_changed_cell(*this, cursor_.column, cursor_.row);
  if (!announcement.isEmpty()) announce(*this, announcement);
  tell_changed_cells_soon(kQuietAfterChangeMs);
}

void BoardGrid::tell_changed_cells_soon(int first_wait_ms) {
  // What was sent at once reaches clients first: the window's own news of a new level or
  // language, the cursor's cell and the announcement. A longer wait starts anew; keys in
  // quick succession never hold the groups back.
  if (!telling_.isActive() ||
      (first_wait_ms > kGroupIntervalMs && telling_.remainingTime() < first_wait_ms)) {
    telling_.start(first_wait_ms);
  }
}

void BoardGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (cursor_shown_) {
    cursor_shown_ = false;
    update(cursor_frame(cursor_).translated(drawing_origin()));
  }
  const QPoint at = event->position().toPoint() - drawing_origin();
  emit mouse_released(event->button(), at.x(), at.y());
}

void BoardGrid::keyPressEvent(QKeyEvent* event) {
  // Keys with Ctrl, Alt or Meta belong to the window's shortcuts.
  if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) {
    QWidget::keyPressEvent(event);
    return;
  }
  std::optional<CursorMove> step;
  std::optional<MouseButton> button;
  switch (event->key()) {
    case Qt::Key_Left:
      step = CursorMove::left;
      break;
    case Qt::Key_Right:
      step = CursorMove::right;
      break;
    case Qt::Key_Up:
      step = CursorMove::up;
      break;
    case Qt::Key_Down:
      step = CursorMove::down;
      break;
    case Qt::Key_Home:
      step = CursorMove::row_start;
      break;
    case Qt::Key_End:
      step = CursorMove::row_end;
      break;
    case Qt::Key_PageUp:
      step = CursorMove::column_start;
      break;
    case Qt::Key_PageDown:
      step = CursorMove::column_end;
      break;
    // Water and eau, ship and navire.
    case Qt::Key_W:
    case Qt::Key_E:
      button = MouseButton::left;
      break;
    case Qt::Key_S:
    case Qt::Key_N:
      button = MouseButton::right;
      break;
    default:
      QWidget::keyPressEvent(event);
      return;
  }
  // While the cursor is hidden the player cannot see where a key would act, so the first
  // key only shows it: a stray W cannot declare water on an unseen square.
  if (!cursor_shown_) {
    put_cursor(cursor_);
    return;
  }
  // Against the edge the cursor stays where it is: said, or the key would seem lost.
  if (step && moved(cursor_, *step) == cursor_) {
    announce(*this, QString::fromStdString(edge_text(english())));
    return;
  }
  put_cursor(step ? moved(cursor_, *step) : cursor_);
  if (button) play(*button, cursor_.column, cursor_.row);
}

void BoardGrid::set_square_note(int column, int row, const QString& note) {
  const BoardCursor old_square = note_square_;
  const bool had_note = !note_.isEmpty();
  note_square_ = {column, row};
  note_ = inside_sea(column, row) ? note : QString();
  // Clients hear of the description that lost the note and of the one that gained it.
  if (had_note) tell_changed_cell(*this, old_square.column, old_square.row);
  if (!note_.isEmpty()) tell_changed_cell(*this, column, row);
}

QString BoardGrid::square_note(int column, int row) const {
  return BoardCursor{column, row} == note_square_ ? note_ : QString();
}

void BoardGrid::focusInEvent(QFocusEvent* event) {
  QWidget::focusInEvent(event);
  // Qt tells assistive technology that the table has the focus after this handler; the
  // cursor's cell is told once that is done, so a screen reader ends on the square.
  // The keys back from another window of the program (the about window, the help), from
  // the menu bar, or the window active at start-up: the reader has just said the window's
  // name or the menu's, so the square says only its name until the cursor moves, and the
  // greeting or the next key comes soon. Reached by Tab or a click, it says its lines.
  const Qt::FocusReason reason = event->reason();
  const bool window_activated = reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason &&
                                reason != Qt::MouseFocusReason;
  if (focus_report_pending_) return;
  focus_report_pending_ = true;
  QTimer::singleShot(0, this, [this, window_activated] {
    focus_report_pending_ = false;
    came_from_ = {0, 0};
    cursor_pointed_ = window_activated;
    if (hasFocus()) report_cursor_focus();
  });
}

void BoardGrid::put_cursor(BoardCursor to, bool pointed) {
  const bool moved_or_appeared = !cursor_shown_ || to != cursor_;
  update(cursor_frame(cursor_).translated(drawing_origin()));
  if (moved_or_appeared) {
    came_from_ = cursor_shown_ ? cursor_ : BoardCursor{0, 0};
    cursor_pointed_ = pointed;
  }
  cursor_ = to;
  cursor_shown_ = true;
  update(cursor_frame(cursor_).translated(drawing_origin()));
  if (moved_or_appeared) {
    report_cursor_focus();
    emit cursor_moved(cursor_.column, cursor_.row);
  }
}

void BoardGrid::report_cursor_focus() {
  // A reader reads the cell it lands on: news of it first, ahead of the cells still waiting.
  tell_changed_cell(*this, cursor_.column, cursor_.row);
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(board_cell_index(cursor_.column, cursor_.row));
  send_accessible_event(focus);
}

}  // namespace korvelix
