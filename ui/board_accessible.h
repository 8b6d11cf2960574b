// The board as assistive technology sees it: a table of 11 x 11 cells, the header strip
// in row 0 and column 0, each cell named in the window's language after what its square
// shows ("C5 : eau", "C5: water"). A sea cell's two actions, water and ship mark, ask the
// board for the same move as a click or a key. Also the accessible names of the win panel
// and the menu bar.
#pragma once

#include <QList>
#include <QString>
#include <functional>

class QAccessibleEvent;
class QWidget;

namespace korvelix {

class BoardGrid;

// Cells are numbered row by row, the header corner first: row * 11 + column.
int board_cell_index(int column, int row);

// Makes Qt describe every board control through this file's interfaces; safe to call
// more than once.
void install_board_accessibility();

// Hands an event of the board to Qt's accessibility, or to the listener a test put in
// its place (Qt drops every event while no assistive technology is listening).
void send_accessible_event(QAccessibleEvent& event);
void set_accessible_event_listener(std::function<void(QAccessibleEvent&)> listener);

// The name a screen reader reads for cell (column, row), 0..10 each.
QString board_cell_name(const BoardGrid& board, int column, int row);

// The standard name of the ship mark action; the press action is water. Both are offered
// to clients under their names in the window's language ("Eau", "Navire", "Water", "Ship
// mark"), and the cells answer to either.
QString ship_mark_action();

// Has a screen reader speak `text` at once, in whatever it is doing: a notification
// object's name changes and it shows. Nothing is drawn.
void announce(BoardGrid& board, const QString& text);
// What the board announced last (empty before anything was).
QString last_announcement(BoardGrid& board);

// Tells clients that the names and descriptions of these cells (board_cell_index) changed.
void report_cells_changed(BoardGrid& board, const QList<int>& cells);
// Tells clients that the whole table's contents were replaced (New, a language switch, the
// end of a game): the table model's reset and a name and description change of every cell,
// since Qt's bridge passes only the latter on and clients keep names until told.
void report_board_replaced(BoardGrid& board);

// Leaves a widget that never shows (a hidden store of text, a trace) out of what assistive
// technology sees. Call before the window is first queried.
void leave_out_of_accessible_tree(QWidget& widget);

// Names the congratulation panel and its OK button (a tick without words) and the menu bar
// for a screen reader, in the window's language.
void name_for_screen_readers(QWidget& panel, QWidget& ok, QWidget& menu_bar, bool english);

}  // namespace korvelix
