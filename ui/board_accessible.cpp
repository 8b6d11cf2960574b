// The board's table and cell interfaces for assistive technology, and the texts they read.
#include "board_accessible.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QWidget>
#include <array>

#include "bilingual.h"
#include "board_grid.h"
#include "board_painting.h"
#include "moves.h"

namespace korvelix {
namespace {

// ---- Every text a screen reader hears from the board, French and English side by side.

const Bilingual kBoardName{"Plateau", "Board"};
const Bilingual kBoardHelp{
    "Flèches, Origine, Fin : déplacer. E ou W : eau. N ou S : navire, ou l'enlever.",
    "Arrows, Home, End: move. W or E: water. S or N: ship mark, or take it back."};
const Bilingual kCorner{"Indices", "Clues"};
const Bilingual kColumn{"Colonne", "Column"};
const Bilingual kRow{"Ligne", "Row"};
// Between a cell's place and what it holds: French sets a blank before the colon.
const Bilingual kColon{" : ", ": "};
const Bilingual kEmpty{"vide", "empty"};
const Bilingual kWater{"eau", "water"};
const Bilingual kShip{"navire", "ship"};
const Bilingual kGivenShip{"navire donné", "given ship"};
const Bilingual kLostHere{"navire, partie perdue ici", "ship, game lost here"};
const Bilingual kWrongMark{"eau, marque fausse", "water, wrong mark"};
const Bilingual kWaterAction{"Eau", "Water"};
const Bilingual kShipAction{"Navire", "Ship mark"};
const Bilingual kWaterActionHelp{"Déclarer cette case eau", "Declare this square water"};
const Bilingual kShipActionHelp{"Marquer un navire ici, ou enlever la marque",
                                "Mark a ship here, or take the mark back"};
const char* const kWinPanel = "Bravo !";
const Bilingual kWinPanelHelp{"Partie gagnée", "Game won"};
const Bilingual kMenuBar{"Menu", "Menu"};
const char* const kOk = "OK";

constexpr int kCells = 11;

QString column_letter(int column) {
  return QString(QChar('A' + column - 1));
}

// What sea square (column, row) holds, as the player can know it: the marks while the game
// runs, the solution once it is lost or won.
QString square_content(const BoardState* state, bool english, int column, int row) {
  if (state == nullptr || !state->game_started) return kEmpty.in(english);
  const bool ship = is_ship_code(state->solution_grid(column, row));
  const std::uint8_t mark = state->mark_grid(column, row);
  const bool locked = state->open_grid(column, row) == kLocked;
  if (state->game_over) {
    if (ship && mark == kMarkWater) return kLostHere.in(english);
    if (ship) return (locked ? kGivenShip : kShip).in(english);
    return (mark == kMarkShip ? kWrongMark : kWater).in(english);
  }
  if (board_won(*state)) return (ship ? kShip : kWater).in(english);
  if (mark == kMarkShip) return (locked ? kGivenShip : kShip).in(english);
  if (mark == kMarkWater) return kWater.in(english);
  return kEmpty.in(english);
}

class BoardAccessible;

class BoardCellAccessible : public QAccessibleInterface,
                            public QAccessibleTableCellInterface,
                            public QAccessibleActionInterface {
 public:
  BoardCellAccessible(BoardGrid* board, int column, int row)
      : board_(board), column_(column), row_(row) {}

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

  QString text(QAccessible::Text t) const override {
    if (!board_) return {};
    // The hint's reason, while it names this square.
    if (t == QAccessible::Description) return board_->square_note(column_, row_);
    if (t != QAccessible::Name) return {};
    return board_cell_name(*board_, column_, row_);
  }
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

  QStringList actionNames() const override { return {pressAction(), ship_mark_action()}; }
  QString localizedActionName(const QString& name) const override {
    const bool english = board_ && board_->english();
    if (name == pressAction()) return kWaterAction.in(english);
    if (name == ship_mark_action()) return kShipAction.in(english);
    return {};
  }
  QString localizedActionDescription(const QString& name) const override {
    const bool english = board_ && board_->english();
    if (name == pressAction()) return kWaterActionHelp.in(english);
    if (name == ship_mark_action()) return kShipActionHelp.in(english);
    return {};
  }
  void doAction(const QString& name) override {
    if (!board_ || !sea()) return;
    if (name == pressAction()) board_->play(MouseButton::left, column_, row_);
    if (name == ship_mark_action()) board_->play(MouseButton::right, column_, row_);
  }
  QStringList keyBindingsForAction(const QString& name) const override {
    if (name == pressAction()) return {QStringLiteral("W"), QStringLiteral("E")};
    if (name == ship_mark_action()) return {QStringLiteral("S"), QStringLiteral("N")};
    return {};
  }

 private:
  bool sea() const { return column_ > 0 && row_ > 0; }
  BoardAccessible* board_table() const;

  QPointer<BoardGrid> board_;
  int column_;
  int row_;
};

class BoardAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  explicit BoardAccessible(BoardGrid* board) : QAccessibleWidget(board, QAccessible::Table) {
    cell_ids_.fill(0);
  }
  ~BoardAccessible() override {
    for (const QAccessible::Id id : cell_ids_) {
      if (id != 0) QAccessible::deleteAccessibleInterface(id);
    }
  }

  BoardGrid* board() const { return static_cast<BoardGrid*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Name) return kBoardName.in(board()->english());
    if (t == QAccessible::Description) return kBoardHelp.in(board()->english());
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
  mutable std::array<QAccessible::Id, kCells * kCells> cell_ids_;
};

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

QAccessibleInterface* board_factory(const QString&, QObject* object) {
  if (auto* board = qobject_cast<BoardGrid*>(object)) return new BoardAccessible(board);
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
  const BoardState* state = board.game();
  const bool started = state != nullptr && state->game_started;
  if (column == 0 && row == 0) return kCorner.in(english);
  if (row == 0) {
    QString name = kColumn.in(english) + ' ' + column_letter(column);
    if (started) name += kColon.in(english) + QString::number(column_clue(*state, column));
    return name;
  }
  if (column == 0) {
    QString name = kRow.in(english) + ' ' + QString::number(row);
    if (started) name += kColon.in(english) + QString::number(row_clue(*state, row));
    return name;
  }
  return column_letter(column) + QString::number(row) + kColon.in(english) +
         square_content(state, english, column, row);
}

QString ship_mark_action() {
  return QStringLiteral("shipMark");
}

void name_for_screen_readers(QWidget& panel, QWidget& ok, QWidget& menu_bar, bool english) {
  panel.setAccessibleName(QString::fromUtf8(kWinPanel));
  panel.setAccessibleDescription(kWinPanelHelp.in(english));
  ok.setAccessibleName(QString::fromUtf8(kOk));
  menu_bar.setAccessibleName(kMenuBar.in(english));
}

}  // namespace korvelix
