// The board control: 455 x 455 pixels with its sunken border around a 451 x 451 drawing
// area. It owns the drawing surface that the game paints on at once, through the
// BoardPainter operations, and the thirteen board pictures those operations copy from.
// Its paint event shows the surface on a white ground with the grid lines, silver between
// sea squares and black around the header squares. A mouse release is reported with its
// button and its position in drawing-area pixels, which may lie outside the board.
//
// The board also takes keys: the arrows, Home, End, Page Up and Page Down move a cursor
// over the sea, W or E asks for water on its square and S or N for a ship mark. The cursor
// shows from the first key press until the next mouse release on the board; that first key
// only shows it, wherever it stands. It is drawn over the surface in the paint event and
// never into the surface, and so are the marks of a hint while one shows.
#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <array>
#include <functional>
#include <optional>

#include "board_cursor.h"
#include "board_painter.h"
#include "fleet_left.h"
#include "hint_marks.h"
#include "moves.h"

namespace korvelix {

class BoardGrid : public QWidget, public BoardPainter {
  Q_OBJECT

 public:
  // The sunken border on each side of the drawing area.
  static constexpr int kBorder = 2;
  static constexpr int kOuterSize = 455;

  explicit BoardGrid(QWidget* parent = nullptr);
  ~BoardGrid() override;

  // Decodes the pictures of the squares for the surface's density now, unless that is
  // done: the main window asks once its first frame is on screen, in the wait for the
  // first game, which then only copies them. Otherwise the first square drawn decodes them.
  void decode_pictures();
  // Whether the pictures for the surface's density are decoded.
  bool pictures_decoded() const;

  // What the painters have drawn so far (without the grid lines and the border). Its size
  // is 451 x 451 drawing-area pixels times its device pixel ratio.
  const QImage& surface() const { return surface_; }
  // Keeps the surface at the screen's density: `ratio` device pixels per drawing-area
  // pixel. A new ratio makes the surface anew and repaints the game on it, with the
  // pictures drawn for twice the density above 1. The paint event follows the screen.
  void set_surface_ratio(qreal ratio);
  // Wipes the surface white. What the game paints before the window is first shown never
  // reaches the screen, so the window wipes it then.
  void clear_surface();
  // Where drawing-area pixel (0, 0) lies in the widget.
  static QPoint drawing_origin() { return {kBorder, kBorder}; }

  void draw_blank(int column, int row) override;
  void draw_water(int column, int row) override;
  void draw_ship_mark(int column, int row) override;
  void draw_wrong_mark(int column, int row) override;
  void draw_sunk_mark(int column, int row) override;
  void draw_solution_mark(int column, int row) override;
  void draw_ship_picture(ShipKind kind, int column, int row, int orientation) override;
  void fill_header_square(int column, int row) override;
  void write_clue(int x, int y, const std::string& text) override;

  BoardCursor cursor() const { return cursor_; }
  bool cursor_shown() const { return cursor_shown_; }
  // The square the cursor's last move came from; {0, 0} when it appeared, or once the
  // board took the focus again. A screen reader then hears only the lines that changed.
  BoardCursor came_from() const { return came_from_; }
  // Whether the program, not the player, put the cursor on its square (a hint), or the
  // board has the keys back from another window; until the cursor next moves or the board
  // takes the focus again. Its square then says only its name.
  bool cursor_pointed() const { return cursor_pointed_; }
  // The cursor's frame in drawing-area pixels, two pixels wide: the grid lines around its
  // square and the square's own outer pixels, so the squares around it show whole.
  static QRect cursor_frame(BoardCursor cursor);

  // The marks of the hint that shows, drawn over the surface under the cursor's frame;
  // nothing clears them.
  void set_shown_marks(std::optional<HintMarks> marks);
  const std::optional<HintMarks>& shown_marks() const { return marks_; }

  // Whether each clue shows, over the surface, what the player's marks in its line come to
  // (clue_states.h): a done clue gets a green tick in its corner, a wrong one a red
  // frame. The single solution mode turns it on; off, the clues are as drawn.
  void set_clue_states_shown(bool shown);
  bool clue_states_shown() const { return clue_states_shown_; }

  // What a screen reader asks of the board: the game it shows and the window's language.
  // The board keeps neither; it reads them from the window when asked.
  void set_game(const BoardState* state, std::function<bool()> english);
  const BoardState* game() const { return game_; }
  bool english() const { return english_ && english_(); }
  // Asks for a move on a sea square, as a key or an assistive action does.
  void play(MouseButton button, int column, int row);

  // Frames a sea square with the cursor, shown even after the mouse was used.
  void point_at(int column, int row) { put_cursor({column, row}, true); }
  // A note on one square (the hint's reason); a square outside the sea clears it. Screen
  // readers hear the reason once, as the hint's announcement, not in the square's
  // description.
  void set_square_note(int column, int row, const QString& note);
  QString square_note(int column, int row) const;
  // Whether square (column, row) belongs to a ship shown from the start of the game. While
  // the game runs that is a locked square; a win locks the found ships as well, so the
  // board remembers the locked squares as they were before each move.
  bool given(int column, int row) const;
  // The window calls these around every move, whatever asked for it, and after New and a
  // language switch, so that assistive technology reads fresh names and a screen reader
  // speaks what happened (`announcement`, none when empty). Nothing here shows on the
  // screen.
  void before_move();
  void after_move(int column, int row);
  // The same after undo, redo or a fill, which change several squares at once.
  void after_squares_changed(const QString& announcement);
  // The run's greeting, said as the window first shows (again once a screen reader listens,
  // if none did yet).
  void greet(const QString& greeting);
  void after_new_game(const QString& announcement);
  void after_language_switch(const QString& announcement);

 signals:
  // StringGridGameMouseUp's event: x and y in drawing-area pixels.
  void mouse_released(Qt::MouseButton button, int x, int y);
  // A move asked for by square (keys, screen readers).
  void square_played(korvelix::MouseButton button, int column, int row);
  // The cursor's frame came onto a square, or appeared on one.
  void cursor_moved(int column, int row);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  enum Picture {
    Imagefondmer,
    ImageFondBlanc,
    ImageEtrave,
    ImageNoEtrave,
    ImageOuiEtrave,
    ImageSOLetrave,
    ImageSM,
    ImagePAH,
    ImageDEH,
    ImageFRH,
    ImagePAV,
    ImageDEV,
    ImageFRV,
    kPictureCount
  };

  // Copies the top-left `size` part of a picture, opaquely and one to one, to
  // drawing-area pixel `at`.
  void copy_picture(Picture picture, QPoint at, QSize size);
  void draw_square(Picture picture, int column, int row);
  // Shows the cursor at `to` and tells assistive technology where it is.
  void put_cursor(BoardCursor to, bool pointed = false);
  void report_cursor_focus();
  // Tells assistive technology of the changed cells, a few at a time, the first few after
  // `first_wait_ms`.
  void tell_changed_cells_soon(int first_wait_ms);

  BoardCursor cursor_;
  bool cursor_shown_ = false;
  std::optional<HintMarks> marks_;
  bool clue_states_shown_ = false;
  BoardCursor came_from_{0, 0};
  bool cursor_pointed_ = false;
  BoardCursor note_square_{0, 0};
  QString note_;
  // A focus-in has asked for the cursor's cell to be told once Qt has told of the table.
  bool focus_report_pending_ = false;
  // The game as it was before the move being played (see before_move).
  bool was_over_ = false;
  bool was_won_ = false;
  Grid given_before_;
  // The ships still to find before the move, while the clues show their states: a move that
  // crosses one off the panel says so.
  FleetLeft fleet_before_;
  // `said`, then the ships the move crossed off, if any.
  QString with_found_ships(std::string said) const;
  QTimer telling_;
  const BoardState* game_ = nullptr;
  std::function<bool()> english_;
  QImage surface_;
  // The pictures, and the same at twice the resolution; each set decoded at its first use.
  std::array<QImage, kPictureCount> pictures_;
  std::array<QImage, kPictureCount> fine_pictures_;
  const QImage& picture(Picture picture, bool fine);
};

}  // namespace korvelix
