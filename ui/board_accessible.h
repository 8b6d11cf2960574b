// The board as assistive technology sees it: a grid of 11 x 11 cells with the table
// interface (its role a grouping, so that a screen reader reads one square, not a row), the
// header strip in row 0 and column 0, each cell named in the window's language after what
// its square shows ("C5 eau", "C5 water"). A sea cell's two actions, water and ship mark,
// ask the board for the same move as a click or a key. Also the accessible names of the win
// panel and the menu bar.
#pragma once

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

// Takes down the board's interfaces (table, cells, announcer) while the board is still
// whole; the board calls it first thing as it is destroyed. Qt would otherwise delete them
// only once the board is half gone, and anything that asked a cell its name then (Qt's own
// debug log, a screen reader) would read a board that no longer exists.
void retire_board_accessibility(BoardGrid& board);

// Hands an event of the board to Qt's accessibility, or to the listener a test put in
// its place (Qt drops every event while no assistive technology is listening).
void send_accessible_event(QAccessibleEvent& event);
void set_accessible_event_listener(std::function<void(QAccessibleEvent&)> listener);

// The name a screen reader reads for cell (column, row), 0..10 each.
QString board_cell_name(const BoardGrid& board, int column, int row);
// Its description: for a sea square, what is left to find in its column and row; for the
// cursor's square after a move along its row or its column, only what is left in the line
// the move entered, unnamed ("2 to find" after Right: F5's column; the square's name said
// which). Empty for the header, before the first game, and for the cursor's square while a
// hint put the cursor there.
QString board_cell_description(const BoardGrid& board, int column, int row);

// The standard name of the ship mark action; the press action is water. Both are offered
// to clients under their names in the window's language ("Eau", "Navire", "Water", "Ship
// mark"), and the cells answer to either.
QString ship_mark_action();

// Has a screen reader speak `text` at once, in whatever it is doing: a notification
// object's name changes and it shows. Nothing is drawn. The text is spoken in its spoken
// form (spoken_form in spoken_texts.h): a hint's colons become commas.
void announce(BoardGrid& board, const QString& text);
// The same once assistive technology listens: at once when it does, otherwise as soon as
// Qt's bridge has connected (a screen reader running at start-up, or started later). Only
// the last text waits.
void announce_when_heard(BoardGrid& board, const QString& text);
// What the board announced last (empty before anything was).
QString last_announcement(BoardGrid& board);

// Qt's AT-SPI bridge passes no table model events on, and clients keep the names they read
// until told they changed: so the board tells clients of every cell whose name or
// description changed since a client read it (a text nobody read needs no news). One cell
// at once:
void tell_changed_cell(BoardGrid& board, int column, int row);
// Cells in table order, sending at most `max_events` events; returns how many cells with
// news are left. Orca 43 drops every event but the focused object's while more than 50
// wait for it, so after New the board tells the rest in small groups, after the
// announcement: kEventsPerGroup events every kGroupIntervalMs, never 40 in a second.
int tell_changed_cells(BoardGrid& board, int max_events);
// After New, a new level or a language switch the first group waits a second, while the
// window's own news (menus, ship panel: about 20 events) reach clients.
constexpr int kEventsPerGroup = 8;
constexpr int kGroupIntervalMs = 300;
constexpr int kQuietAfterChangeMs = 1000;
// The table's contents were replaced (New, a language switch): the model's reset, and the
// table's own name and description.
void report_table_reset(BoardGrid& board);

// Leaves a widget that never shows (a hidden store of text, a trace) out of what assistive
// technology sees. Call before the window is first queried.
void leave_out_of_accessible_tree(QWidget& widget);

// Names the congratulation panel and its OK button (a tick without words) and the menu bar
// for a screen reader, in the window's language.
void name_for_screen_readers(QWidget& panel, QWidget& ok, QWidget& menu_bar, bool english);

}  // namespace korvelix
