// The window made for a test, and reading back the shown board.
#include "ui_test_support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QMenuBar>

#include "board_grid.h"
#include "board_painting.h"
#include "moves.h"
#include "settings_location.h"

namespace korvelix::test {

// Sets up a main window on a prepared settings folder, then plays and measures it for the tests.
// The constructor puts the settings on disk before it makes the form, since the form reads them as
// it is made. The helpers after it work on the live form: one plays squares through the form's own
// handler, the others turn drawing-area positions into client-area rectangles or read back pixels
// and captions.
WindowUnderTest::WindowUnderTest(WindowOptions options)
    : settings_folder_(options.folder ? *options.folder : folder_.path() / options.subfolder),
      platform_(options.sound != nullptr ? Platform{*options.sound, recorder_, recorder_, recorder_}
                                         : recorder_.platform()),
      random_(options.seed) {
  if (options.settings) write_bytes(settings_folder_ / "korvelix.ini", *options.settings);
  if (options.settings_unreadable)
    std::filesystem::create_directory(settings_folder_ / "korvelix.ini");
  // The last test matters for a folder kept from an earlier window: its file counts as present
  // though these options wrote none.
  SettingsLocation location{settings_folder_, options.settings || options.settings_unreadable ||
                                                  settings_file_present(settings_folder_)};
  form_ = std::make_unique<TForm1>(platform_, location, random_);
}

// Members go in reverse order, so the form is destroyed before the random source, recorder and
// temporary folder.
WindowUnderTest::~WindowUnderTest() = default;

QImage shown_board(TForm1& form) {
  const QPoint origin = BoardGrid::drawing_origin();
  return form.StringGridGame->grab(QRect(origin, QSize(kBoardPixels, kBoardPixels)))
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

QStringList bar_texts(TForm1& form) {
  QStringList texts;
  for (QAction* action : form.menuBar()->actions()) texts << action->text();
  return texts;
}

void play_to_the_win(TForm1& form) {
  const BoardState& state = form.board_state();
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      const bool ship = is_ship_code(state.solution_grid(c, r));
      // Squares already right are skipped: a second right click would take the ship mark off
      // again.
      if (ship && state.mark_grid(c, r) != kMarkShip) {
        form.StringGridGameSquarePlayed(MouseButton::right, c, r);
      }
      if (!ship && state.mark_grid(c, r) != kMarkWater) {
        form.StringGridGameSquarePlayed(MouseButton::left, c, r);
      }
    }
  }
  // A failed ASSERT leaves only this function; the calling test runs on.
  ASSERT_TRUE(board_won(state));
}

std::vector<QRect> marked_rects(TForm1& form) {
  std::vector<QRect> rects;
  const std::optional<HintMarks>& marks = form.StringGridGame->shown_marks();
  if (!marks) return rects;
  const QPoint origin = form.StringGridGame->pos() + BoardGrid::drawing_origin();
  for (const SquareRef& sq : marked_squares(*marks)) {
    rects.push_back(BoardGrid::cursor_frame({sq.column, sq.row}).translated(origin));
  }
  return rects;
}

std::vector<QRect> clue_strips(TForm1& form) {
  const QPoint origin = form.StringGridGame->pos() + BoardGrid::drawing_origin();
  // Both strips start at square (0, 0), so they overlap in that corner.
  const QRect corner = BoardGrid::cursor_frame({0, 0});
  return {corner.united(BoardGrid::cursor_frame({kSeaSize, 0})).translated(origin),
          corner.united(BoardGrid::cursor_frame({0, kSeaSize})).translated(origin)};
}

}  // namespace korvelix::test
