// The board's table and cell interfaces for assistive technology, and the texts they read.
#include "board_accessible.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <array>

#include "bilingual.h"
#include "board_grid.h"
#include "board_painting.h"
#include "moves.h"
#include "spoken_texts.h"

namespace korvelix {
namespace {

// ---- Every text a screen reader hears from the board, French and English side by side.

const Bilingual kBoardHelp{
    "Flèches, Origine, Fin pour se déplacer. E ou W, eau. N ou S, navire, ou l'enlever.",
    "Arrows, Home, End move. W or E, water. S or N, ship mark, or take it back."};
const Bilingual kCorner{"Indices", "Clues"};
const Bilingual kWaterAction{"Eau", "Water"};
const Bilingual kShipAction{"Navire", "Ship mark"};
const Bilingual kWaterActionHelp{"Déclarer cette case eau", "Declare this square water"};
const Bilingual kShipActionHelp{"Marquer un navire ici, ou enlever la marque",
                                "Mark a ship here, or take the mark back"};
const char* const kWinPanel = "Bravo !";
const Bilingual kMenuBar{"Menu", "Menu"};
const char* const kOk = "OK";

constexpr int kCells = 11;

QString utf8(const std::string& text) {
  return QString::fromStdString(text);
}

class BoardAccessible;

// An object of the board's with no widget of its own and no children: a cell, or the
// announcer. It lives as long as the board.
class BoardLeafAccessible : public QAccessibleInterface {
 public:
  explicit BoardLeafAccessible(BoardGrid* board) : board_(board) {}

  bool isValid() const override { return !board_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return board_ ? board_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return board_ ? QAccessible::queryAccessibleInterface(board_.data()) : nullptr;
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  // The board's table is going: from now on this object answers as one whose board is gone,
  // and asks nothing of the board or the table.
  void retire() { board_.clear(); }

 protected:
  QPointer<BoardGrid> board_;
};

class BoardCellAccessible : public BoardLeafAccessible,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
 public:
  BoardCellAccessible(BoardGrid* board, int column, int row)
      : BoardLeafAccessible(board), column_(column), row_(row) {}

  // What a client asks for: the board notes that clients now hold it.
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!board_) return {};
    const QPoint top_left =
        board_->mapToGlobal(BoardGrid::drawing_origin() + QPoint(kPitch * column_, kPitch * row_));
    return {top_left, QSize(kSquare, kSquare)};
  }

  QAccessible::Role role() const override {
    if (row_ == 0 && column_ > 0) return QAccessible::ColumnHeader;
    if (column_ == 0 && row_ > 0) return QAccessible::RowHeader;
    return QAccessible::Cell;
  }

  QAccessible::State state() const override {
    QAccessible::State state;
    if (!board_) return state;
    state.readOnly = true;
    if (sea()) {
      state.focusable = true;
      const BoardCursor cursor = board_->cursor();
      state.focused = board_->hasFocus() && cursor.column == column_ && cursor.row == row_;
    }
    if (!board_->isVisible()) state.invisible = true;
    return state;
  }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableCellInterface) {
      return static_cast<QAccessibleTableCellInterface*>(this);
    }
    if (type == QAccessible::ActionInterface && sea()) {
      return static_cast<QAccessibleActionInterface*>(this);
    }
    return nullptr;
  }

  bool isSelected() const override { return false; }
  QList<QAccessibleInterface*> columnHeaderCells() const override;
  QList<QAccessibleInterface*> rowHeaderCells() const override;
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override { return parent(); }

  // Qt's AT-SPI bridge hands a client these names as they are and has no separate localized
  // name, so the actions are named in the window's language; the standard names still work.
  QStringList actionNames() const override {
    const bool english = board_ && board_->english();
    return {text_in(kWaterAction, english), text_in(kShipAction, english)};
  }
  QString localizedActionName(const QString& name) const override {
    const bool english = board_ && board_->english();
    if (water_action(name)) return text_in(kWaterAction, english);
    if (ship_action(name)) return text_in(kShipAction, english);
    return {};
  }
  QString localizedActionDescription(const QString& name) const override {
    const bool english = board_ && board_->english();
    if (water_action(name)) return text_in(kWaterActionHelp, english);
    if (ship_action(name)) return text_in(kShipActionHelp, english);
    return {};
  }
  void doAction(const QString& name) override {
    if (!board_ || !sea()) return;
    if (water_action(name)) board_->play(MouseButton::left, column_, row_);
    if (ship_action(name)) board_->play(MouseButton::right, column_, row_);
  }
  // AT-SPI reads one binding as "mnemonic;sequence;shortcut": no mnemonic, no menu path,
  // and the key of the window's language (E for eau, W for water).
  QStringList keyBindingsForAction(const QString& name) const override {
    const bool english = board_ && board_->english();
    if (water_action(name)) return {english ? QStringLiteral(";;W") : QStringLiteral(";;E")};
    if (ship_action(name)) return {english ? QStringLiteral(";;S") : QStringLiteral(";;N")};
    return {};
  }

 private:
  bool sea() const { return column_ > 0 && row_ > 0; }
  static bool water_action(const QString& name) {
    return name == pressAction() || name == text_in(kWaterAction, false) ||
           name == text_in(kWaterAction, true);
  }
  static bool ship_action(const QString& name) {
    return name == ship_mark_action() || name == text_in(kShipAction, false) ||
           name == text_in(kShipAction, true);
  }
  BoardAccessible* board_table() const;

  int column_;
  int row_;
};

// The strip the board's announcements hang from: a status bar with no widget, no place
// among the board's children and nothing to draw. Orca speaks a notification's role
// ("notification …") before its text unless the notification sits in a status bar, so
// every move would start with that word.
class AnnouncerBarAccessible : public BoardLeafAccessible {
 public:
  explicit AnnouncerBarAccessible(BoardGrid* board) : BoardLeafAccessible(board) {}

  QString text(QAccessible::Text) const override { return {}; }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::StatusBar; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.invisible = true;
    return state;
  }
};

// Where the board's announcements come from: a notification that a screen reader speaks
// when it shows. It has no widget and no place among the table's children, so nothing
// draws it and a reader walking the tree never meets it.
class AnnouncerAccessible : public BoardLeafAccessible {
 public:
  AnnouncerAccessible(BoardGrid* board, QAccessible::Id bar)
      : BoardLeafAccessible(board), bar_(bar) {}

  void set_text(const QString& text) { text_ = text; }

  QAccessibleInterface* parent() const override { return QAccessible::accessibleInterface(bar_); }
  QString text(QAccessible::Text t) const override {
    return t == QAccessible::Name ? text_ : QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override { return {}; }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    if (text_.isEmpty()) state.invisible = true;
    return state;
  }

 private:
  QAccessible::Id bar_;
  QString text_;
};

// The board is a grid of cells with Qt's table interface, so clients find each cell by row
// and column and read its headers, but its role is a grouping, not a table. Orca reads every
// cell of the new row whenever the focus moves to another row of a table that sits in no
// document ("speak full row in GUI tables", on by default): it finds that table as the
// nearest ancestor whose role is table and which offers the table interface. A player
// moving down one square would hear eleven squares.
class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardAccessible(BoardGrid* board) : QAccessibleWidget(board, QAccessible::Grouping) {
    tables().insert(key_, this);
    cell_ids_.fill(0);
    name_read_.fill(false);
    description_read_.fill(false);
    // Nobody has read a cell before this interface exists.
    for (int i = 0; i < kCells * kCells; ++i) {
      told_[static_cast<std::size_t>(i)] = texts_of(i);
    }
  }

  // A cell's name and description as they read now.
  std::pair<QString, QString> texts_of(int index) const {
    const int column = index % kCells;
    const int row = index / kCells;
    return {board_cell_name(*board(), column, row), board_cell_description(*board(), column, row)};
  }

  // A client asked for cell `index`'s name or description and holds it from now on.
  void read_by_client(int index, QAccessible::Text t, const std::pair<QString, QString>& now) {
    const auto i = static_cast<std::size_t>(index);
    if (t == QAccessible::Name) {
      told_[i].first = now.first;
      name_read_[i] = true;
    } else {
      told_[i].second = now.second;
      description_read_[i] = true;
    }
  }

  // Tells clients of cell `index`'s name and description when they changed since a client
  // read them; a text no client has read needs no news. Returns the events sent.
  int tell(int index) {
    const auto i = static_cast<std::size_t>(index);
    std::pair<QString, QString>& told = told_[i];
    const std::pair<QString, QString> now = texts_of(index);
    // Decided before anything is sent: a client may read the cell as the first event goes.
    const bool renamed = name_read_[i] && now.first != told.first;
    const bool described = description_read_[i] && now.second != told.second;
    told = now;
    if (renamed) {
      QAccessibleEvent event(board(), QAccessible::NameChanged);
      event.setChild(index);
      send_accessible_event(event);
    }
    if (described) {
      QAccessibleEvent event(board(), QAccessible::DescriptionChanged);
      event.setChild(index);
      send_accessible_event(event);
    }
    return int{renamed} + int{described};
  }

  // Whether telling cell `index` would send an event.
  bool has_news(int index) const {
    const auto i = static_cast<std::size_t>(index);
    const std::pair<QString, QString> now = texts_of(index);
    return (name_read_[i] && now.first != told_[i].first) ||
           (description_read_[i] && now.second != told_[i].second);
  }

  // Tells cells in table order while at least two more events may go (a cell sends at most
  // two), then counts the cells with news left.
  int tell_changed(int max_events) {
    int sent = 0;
    int left = 0;
    for (int i = 0; i < kCells * kCells; ++i) {
      if (sent + 2 <= max_events) {
        sent += tell(i);
      } else if (has_news(i)) {
        ++left;
      } else {
        tell(i);  // nothing to send: what no client holds is brought up to date
      }
    }
    return left;
  }
  ~BoardAccessible() override {
    tables().remove(key_);
    // Qt may describe each object it deletes (its debug log does, name and all): the cells
    // and the announcer are told first that they have nothing left to ask.
    const auto delete_leaf = [](QAccessible::Id id) {
      if (id == 0) return;
      if (auto* leaf = dynamic_cast<BoardLeafAccessible*>(QAccessible::accessibleInterface(id))) {
        leaf->retire();
      }
      QAccessible::deleteAccessibleInterface(id);
    };
    for (const QAccessible::Id id : cell_ids_) delete_leaf(id);
    delete_leaf(announcer_id_);
    delete_leaf(announcer_bar_id_);
  }

  // The table of each board that has one, so that a board can take its own down without
  // making one.
  static QHash<const QWidget*, BoardAccessible*>& tables() {
    static QHash<const QWidget*, BoardAccessible*> all;
    return all;
  }

  AnnouncerAccessible* announcer() const {
    if (announcer_id_ == 0) {
      announcer_bar_id_ =
          QAccessible::registerAccessibleInterface(new AnnouncerBarAccessible(board()));
      announcer_id_ = QAccessible::registerAccessibleInterface(
          new AnnouncerAccessible(board(), announcer_bar_id_));
    }
    return static_cast<AnnouncerAccessible*>(QAccessible::accessibleInterface(announcer_id_));
  }

  BoardGrid* board() const { return static_cast<BoardGrid*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    // No name: Orca says a named panel's name and role ("Board panel", "Plateau tableau
    // de bord", up to 2 s) each time the keys come back to the board, before the square
    // that tells where they are anyway; an unnamed panel it passes over.
    if (t == QAccessible::Name) return {};
    if (t == QAccessible::Description) return text_in(kBoardHelp, board()->english());
    return QAccessibleWidget::text(t);
  }

  int childCount() const override { return kCells * kCells; }
  QAccessibleInterface* child(int index) const override {
    if (index < 0 || index >= kCells * kCells) return nullptr;
    return cell(index % kCells, index / kCells);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    for (int i = 0; i < kCells * kCells; ++i) {
      if (cell_ids_[static_cast<std::size_t>(i)] != 0 &&
          QAccessible::accessibleInterface(cell_ids_[static_cast<std::size_t>(i)]) == child) {
        return i;
      }
    }
    return -1;
  }
  QAccessibleInterface* focusChild() const override {
    if (!board()->hasFocus()) return nullptr;
    const BoardCursor cursor = board()->cursor();
    return cell(cursor.column, cursor.row);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const QPoint at = board()->mapFromGlobal(QPoint(x, y)) - BoardGrid::drawing_origin();
    if (at.x() < 0 || at.y() < 0 || at.x() >= kBoardPixels || at.y() >= kBoardPixels) {
      return nullptr;
    }
    return cell(at.x() / kPitch, at.y() / kPitch);
  }

  QAccessibleInterface* cell(int column, int row) const {
    const auto i = static_cast<std::size_t>(board_cell_index(column, row));
    if (cell_ids_[i] == 0) {
      cell_ids_[i] =
          QAccessible::registerAccessibleInterface(new BoardCellAccessible(board(), column, row));
    }
    return QAccessible::accessibleInterface(cell_ids_[i]);
  }

  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    if (row < 0 || row >= kCells || column < 0 || column >= kCells) return nullptr;
    return cell(column, row);
  }
  int selectedCellCount() const override { return 0; }
  QList<QAccessibleInterface*> selectedCells() const override { return {}; }
  QString columnDescription(int column) const override {
    return column >= 0 && column < kCells ? board_cell_name(*board(), column, 0) : QString();
  }
  QString rowDescription(int row) const override {
    return row >= 0 && row < kCells ? board_cell_name(*board(), 0, row) : QString();
  }
  int columnCount() const override { return kCells; }
  int rowCount() const override { return kCells; }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return 0; }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override { return {}; }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int) const override { return false; }
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  void modelChange(QAccessibleTableModelChangeEvent*) override {}

 private:
  const QWidget* const key_ = widget();
  mutable std::array<QAccessible::Id, kCells * kCells> cell_ids_;
  mutable QAccessible::Id announcer_id_ = 0;
  mutable QAccessible::Id announcer_bar_id_ = 0;
  // Each cell's name and description as clients were last told them or read them, and
  // whether any client read them at all.
  std::array<std::pair<QString, QString>, kCells * kCells> told_;
  std::array<bool, kCells * kCells> name_read_;
  std::array<bool, kCells * kCells> description_read_;
};

QString BoardCellAccessible::text(QAccessible::Text t) const {
  if (!board_ || (t != QAccessible::Name && t != QAccessible::Description)) return {};
  const int index = board_cell_index(column_, row_);
  const std::pair<QString, QString> now = board_table()->texts_of(index);
  board_table()->read_by_client(index, t, now);
  return t == QAccessible::Name ? now.first : now.second;
}

BoardAccessible* BoardCellAccessible::board_table() const {
  return static_cast<BoardAccessible*>(parent());
}

QList<QAccessibleInterface*> BoardCellAccessible::columnHeaderCells() const {
  if (!board_ || row_ == 0) return {};
  return {board_table()->cell(column_, 0)};
}

QList<QAccessibleInterface*> BoardCellAccessible::rowHeaderCells() const {
  if (!board_ || column_ == 0) return {};
  return {board_table()->cell(0, row_)};
}

std::function<void(QAccessibleEvent&)>& event_listener() {
  static std::function<void(QAccessibleEvent&)> listener;
  return listener;
}

const char* const kLeftOut = "korvelix_left_out_of_accessible_tree";
const char* const kHoldsLeftOut = "korvelix_holds_widgets_left_out";

// A plain container whose children include widgets that never show: they are left out of
// what assistive technology sees.
class ContainerAccessible : public QAccessibleWidget {
 public:
  explicit ContainerAccessible(QWidget* widget) : QAccessibleWidget(widget, QAccessible::Client) {}

  int childCount() const override { return static_cast<int>(children().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QWidget*> all = children();
    if (index < 0 || index >= all.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(all[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    if (child == nullptr) return -1;
    return static_cast<int>(children().indexOf(qobject_cast<QWidget*>(child->object())));
  }

 private:
  QList<QWidget*> children() const {
    QList<QWidget*> shown;
    for (QObject* object : widget()->children()) {
      auto* child = qobject_cast<QWidget*>(object);
      if (child == nullptr || child->isWindow() || child->property(kLeftOut).toBool()) continue;
      shown << child;
    }
    return shown;
  }
};

QAccessibleInterface* board_factory(const QString&, QObject* object) {
  if (auto* board = qobject_cast<BoardGrid*>(object)) return new BoardAccessible(board);
  auto* widget = qobject_cast<QWidget*>(object);
  if (widget != nullptr && widget->property(kHoldsLeftOut).toBool()) {
    return new ContainerAccessible(widget);
  }
  return nullptr;
}

}  // namespace

int board_cell_index(int column, int row) {
  return row * kCells + column;
}

void install_board_accessibility() {
  static const bool installed = [] {
    QAccessible::installFactory(board_factory);
    return true;
  }();
  (void)installed;
}

void retire_board_accessibility(BoardGrid& board) {
  BoardAccessible* table = BoardAccessible::tables().value(&board);
  if (table != nullptr) QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(table));
}

void send_accessible_event(QAccessibleEvent& event) {
  if (event_listener()) {
    event_listener()(event);
  } else {
    QAccessible::updateAccessibility(&event);
  }
}

void set_accessible_event_listener(std::function<void(QAccessibleEvent&)> listener) {
  event_listener() = std::move(listener);
}

QString board_cell_name(const BoardGrid& board, int column, int row) {
  const bool english = board.english();
  static const BoardState kNoGame{};
  const BoardState& state = board.game() != nullptr ? *board.game() : kNoGame;
  if (column == 0 && row == 0) return text_in(kCorner, english);
  if (row == 0) return utf8(column_header_text(state, english, column));
  if (column == 0) return utf8(row_header_text(state, english, row));
  const SquareReading reading = square_reading(state, board.given(column, row), column, row);
  return utf8(square_text(reading, english, column, row));
}

QString board_cell_description(const BoardGrid& board, int column, int row) {
  const BoardState* game = board.game();
  if (column < 1 || row < 1 || game == nullptr || !game->game_started) return {};
  const BoardCursor from = board.came_from();
  const bool cursor = board.cursor_shown() && board.cursor() == BoardCursor{column, row};
  // Put there by a hint: its reason, announced next, says why; the clues before it would
  // keep the player waiting for it. The same when the keys come back from another window,
  // shown or not: the square, and the next key says more.
  if (board.cursor() == BoardCursor{column, row} && board.cursor_pointed()) return {};
  const bool judged = board.clue_states_shown();
  if (cursor && from.column > 0 && from.row == row) {
    return utf8(left_in_column_text(*game, board.english(), column, judged));
  }
  if (cursor && from.row > 0 && from.column == column) {
    return utf8(left_in_row_text(*game, board.english(), row, judged));
  }
  return utf8(clue_text(*game, board.english(), column, row, judged));
}

void announce(BoardGrid& board, const QString& text) {
  auto* table = static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&board));
  if (table == nullptr) return;
  AnnouncerAccessible* announcer = table->announcer();
  announcer->set_text(utf8(spoken_form(text.toStdString())));
  QAccessibleEvent renamed(announcer, QAccessible::NameChanged);
  send_accessible_event(renamed);
  QAccessibleEvent shown(announcer, QAccessible::ObjectShow);
  send_accessible_event(shown);
}

namespace {

// Holds the one announcement that waits for assistive technology to listen.
class AnnouncementInWaiting : public QAccessible::ActivationObserver {
 public:
  static AnnouncementInWaiting& instance() {
    static AnnouncementInWaiting waiting;
    return waiting;
  }

  void hold(BoardGrid& board, const QString& text) {
    if (board_.isNull()) QAccessible::installActivationObserver(this);
    board_ = &board;
    text_ = text;
  }

  void accessibilityActiveChanged(bool active) override {
    if (!active || board_.isNull()) return;
    QAccessible::removeActivationObserver(this);
    // From the event loop, once the bridge has finished connecting.
    QPointer<BoardGrid> board = board_;
    const QString text = text_;
    board_.clear();
    QTimer::singleShot(0, board, [board, text] {
      if (board) announce(*board, text);
    });
  }

 private:
  QPointer<BoardGrid> board_;
  QString text_;
};

}  // namespace

void announce_when_heard(BoardGrid& board, const QString& text) {
  announce(board, text);
  // Qt drops events while no assistive technology listens: said again once one does.
  if (!QAccessible::isActive() && !event_listener()) {
    AnnouncementInWaiting::instance().hold(board, text);
  }
}

QString last_announcement(BoardGrid& board) {
  auto* table = static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&board));
  return table != nullptr ? table->announcer()->text(QAccessible::Name) : QString();
}

void tell_changed_cell(BoardGrid& board, int column, int row) {
  auto* table = static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&board));
  if (table != nullptr) table->tell(board_cell_index(column, row));
}

int tell_changed_cells(BoardGrid& board, int max_events) {
  auto* table = static_cast<BoardAccessible*>(QAccessible::queryAccessibleInterface(&board));
  return table != nullptr ? table->tell_changed(max_events) : 0;
}

void report_table_reset(BoardGrid& board) {
  QAccessibleTableModelChangeEvent reset(&board, QAccessibleTableModelChangeEvent::ModelReset);
  send_accessible_event(reset);
  QAccessibleEvent renamed(&board, QAccessible::NameChanged);
  send_accessible_event(renamed);
  QAccessibleEvent described(&board, QAccessible::DescriptionChanged);
  send_accessible_event(described);
}

QString ship_mark_action() {
  return QStringLiteral("shipMark");
}

void leave_out_of_accessible_tree(QWidget& widget) {
  widget.setProperty(kLeftOut, true);
  if (widget.parentWidget() != nullptr) widget.parentWidget()->setProperty(kHoldsLeftOut, true);
}

void name_for_screen_readers(QWidget& panel, QWidget& ok, QWidget& menu_bar, bool english) {
  panel.setAccessibleName(QString::fromUtf8(kWinPanel));
  // The words the win is announced with.
  panel.setAccessibleDescription(utf8(win_text(english)));
  ok.setAccessibleName(QString::fromUtf8(kOk));
  menu_bar.setAccessibleName(text_in(kMenuBar, english));
}

}  // namespace korvelix
