// The board as a screen reader meets it: a table of 11 x 11 cells named in the window's
// language, the header cells reading their clues, actions that play moves, the names after
// a loss and a win, focus events that follow the cursor, and the names of the win panel.
#include "board_accessible.h"

#include <gtest/gtest.h>

#include <QAccessible>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLoggingCategory>
#include <QMenuBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "bevel_panel.h"
#include "board_grid.h"
#include "core_fixtures.h"
#include "spoken_texts.h"
#include "ui_test_support.h"

namespace korvelix {
namespace {

class BoardAccessibility : public ::testing::Test {
 protected:
  void SetUp() override {
    form().show();
    form().Timerdebut->stop();
    state() = testing::board_from_text(testing::kSampleFleet);
    // The carrier, A1 to D1, was given.
    for (int column = 1; column <= 4; ++column) {
      state().mark_grid(column, 1) = kMarkShip;
      state().open_grid(column, 1) = kLocked;
    }
    table_ = QAccessible::queryAccessibleInterface(form().StringGridGame);
    ASSERT_NE(table_, nullptr);
    ASSERT_NE(table_->tableInterface(), nullptr);
    // Clients are told of the board as set up here before each test begins.
    tell_changed_cells(*form().StringGridGame, 121);
  }
  BoardState& state() { return window_.form().board_state(); }
  TForm1& form() { return window_.form(); }
  QAccessibleInterface* cell(int column, int row) {
    return table_->tableInterface()->cellAt(row, column);
  }
  QString name(int column, int row) { return cell(column, row)->text(QAccessible::Name); }

  test::WindowUnderTest window_;
  QAccessibleInterface* table_ = nullptr;
};

TEST_F(BoardAccessibility, AGridOf121CellsWithTheHeaderStripInRowAndColumnZero) {
  // The table interface without the table role: a screen reader that meets a table reads
  // the whole new row each time the focus moves down.
  EXPECT_EQ(table_->role(), QAccessible::Grouping);
  QAccessibleTableInterface* table = table_->tableInterface();
  EXPECT_EQ(table->rowCount(), 11);
  EXPECT_EQ(table->columnCount(), 11);
  EXPECT_EQ(table_->childCount(), 121);
  QSet<QAccessibleInterface*> cells;
  for (int row = 0; row <= 10; ++row) {
    for (int column = 0; column <= 10; ++column) {
      QAccessibleInterface* c = cell(column, row);
      ASSERT_NE(c, nullptr);
      cells.insert(c);
      EXPECT_EQ(c->parent(), table_);
      EXPECT_EQ(table_->child(board_cell_index(column, row)), c);
      EXPECT_EQ(table_->indexOfChild(c), board_cell_index(column, row));
      QAccessibleTableCellInterface* place = c->tableCellInterface();
      ASSERT_NE(place, nullptr);
      EXPECT_EQ(place->rowIndex(), row);
      EXPECT_EQ(place->columnIndex(), column);
      const QAccessible::Role role = row == 0 && column > 0   ? QAccessible::ColumnHeader
                                     : column == 0 && row > 0 ? QAccessible::RowHeader
                                                              : QAccessible::Cell;
      EXPECT_EQ(c->role(), role) << column << "," << row;
      // Only sea cells can be played.
      EXPECT_EQ(c->actionInterface() != nullptr, row > 0 && column > 0) << column << "," << row;
    }
  }
  EXPECT_EQ(cells.size(), 121);
  EXPECT_EQ(table->cellAt(11, 0), nullptr);
  // A sea cell names its header cells.
  QAccessibleTableCellInterface* c5 = cell(3, 5)->tableCellInterface();
  EXPECT_EQ(c5->columnHeaderCells(), QList<QAccessibleInterface*>{cell(3, 0)});
  EXPECT_EQ(c5->rowHeaderCells(), QList<QAccessibleInterface*>{cell(0, 5)});
  // A cell covers its square on the screen.
  const QPoint square =
      form().StringGridGame->mapToGlobal(BoardGrid::drawing_origin() + QPoint(41 * 3, 41 * 5));
  EXPECT_EQ(cell(3, 5)->rect(), QRect(square, QSize(40, 40)));
  EXPECT_EQ(table_->childAt(square.x() + 20, square.y() + 20), cell(3, 5));
}

TEST_F(BoardAccessibility, CellsAreNamedInTheWindowsLanguage) {
  state().mark_grid(5, 5) = kMarkWater;
  state().mark_grid(9, 2) = kMarkShip;
  struct Case {
    int column, row;
    const char* french;
    const char* english;
  };
  const Case cases[] = {
      {5, 5, "E5 eau", "E5 water"},          {9, 2, "I2 navire", "I2 ship"},
      {3, 5, "C5 vide", "C5 empty"},         {2, 1, "B1 navire donné", "B1 given ship"},
      {10, 10, "J10 vide", "J10 empty"},     {1, 0, "Colonne A, 4", "Column A, 4"},
      {3, 0, "Colonne C, 2", "Column C, 2"}, {0, 1, "Ligne 1, 5", "Row 1, 5"},
      {0, 9, "Ligne 9, 0", "Row 9, 0"},      {0, 0, "Indices", "Clues"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(name(c.column, c.row), QString::fromUtf8(c.french));
  }
  EXPECT_EQ(table_->text(QAccessible::Name), "");
  form().MenuEnglish->trigger();
  for (const Case& c : cases) {
    EXPECT_EQ(name(c.column, c.row), QString::fromUtf8(c.english));
  }
  EXPECT_EQ(table_->text(QAccessible::Name), "");
  EXPECT_EQ(
      cell(4, 4)->actionInterface()->localizedActionName(QAccessibleActionInterface::pressAction()),
      "Water");

  // Before the first game the header reads no clue and the sea is empty.
  state().game_started = false;
  EXPECT_EQ(name(1, 0), "Column A");
  EXPECT_EQ(name(5, 5), "E5 empty");
}

TEST_F(BoardAccessibility, ActionsPlayMovesAndALossReadsTheSolution) {
  QAccessibleActionInterface* e5 = cell(5, 5)->actionInterface();
  ASSERT_NE(e5, nullptr);
  // Named in the window's language, for Qt's bridge passes no other name to clients.
  EXPECT_EQ(e5->actionNames(), QStringList({"Eau", "Navire"}));
  e5->doAction(ship_mark_action());
  EXPECT_EQ(state().mark_grid(5, 5), kMarkShip);
  EXPECT_EQ(name(5, 5), "E5 navire");
  e5->doAction(ship_mark_action());
  EXPECT_EQ(state().mark_grid(5, 5), kMarkBlank);
  e5->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(state().mark_grid(5, 5), kMarkWater);
  EXPECT_EQ(name(5, 5), "E5 eau");
  // A given ship ignores both actions, as it ignores clicks.
  cell(2, 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_FALSE(state().game_over);
  EXPECT_TRUE(window_.recorder().calls.isEmpty());

  // A wrong ship mark on water, then water on a submarine: lost.
  cell(7, 1)->actionInterface()->doAction(ship_mark_action());
  cell(3, 5)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(state().game_over);
  EXPECT_EQ(window_.recorder().calls, QStringList({"sound WAT.WAV"}));
  EXPECT_EQ(name(3, 5), "C5 navire, partie perdue ici");
  EXPECT_EQ(name(9, 2), QString::fromUtf8("I2 navire manqué"));  // framed on the screen
  EXPECT_EQ(name(7, 1), "G1 eau, marque fausse");
  EXPECT_EQ(name(10, 10), QString::fromUtf8("J10 eau non marquée"));  // still blank
  EXPECT_EQ(name(1, 1), QString::fromUtf8("A1 navire donné"));
  form().MenuEnglish->trigger();
  EXPECT_EQ(name(3, 5), "C5 ship, game lost here");
  EXPECT_EQ(name(7, 1), "G1 water, wrong mark");
  // Nothing plays after the loss.
  cell(10, 10)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_EQ(state().mark_grid(10, 10), kMarkBlank);
}

TEST_F(BoardAccessibility, TheWinningActionShowsThePanelAndTheBoardReadsTheFleet) {
  for (int column = 1; column <= kSeaSize; ++column) {
    for (int row = 1; row <= kSeaSize; ++row) {
      if (state().open_grid(column, row) == kLocked) continue;
      if (column == 10 && row == 10) continue;
      const bool ship = is_ship_code(state().solution_grid(column, row));
      cell(column, row)
          ->actionInterface()
          ->doAction(ship ? ship_mark_action() : QAccessibleActionInterface::pressAction());
    }
  }
  EXPECT_FALSE(form().PanelReussi->isVisible());
  EXPECT_EQ(name(10, 10), "J10 vide");
  cell(10, 10)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(form().PanelReussi->isVisible());
  EXPECT_EQ(window_.recorder().calls, QStringList({"sound APP.WAV"}));
  EXPECT_EQ(name(10, 10), "J10 eau");
  EXPECT_EQ(name(9, 2), "I2 navire");
  // The win locks the found ships too; the given carrier still reads as given.
  EXPECT_EQ(name(1, 1), QString::fromUtf8("A1 navire donné"));

  // The panel and its OK button have names; the tick alone says nothing.
  QAccessibleInterface* panel = QAccessible::queryAccessibleInterface(form().PanelReussi);
  QAccessibleInterface* ok = QAccessible::queryAccessibleInterface(form().BitBtnOK);
  EXPECT_EQ(panel->text(QAccessible::Name), "Bravo !");
  EXPECT_EQ(panel->text(QAccessible::Description), QString::fromUtf8("Partie gagnée"));
  EXPECT_EQ(ok->text(QAccessible::Name), "OK");
  form().MenuEnglish->trigger();
  EXPECT_EQ(panel->text(QAccessible::Description), "Game won");
  ok->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
  EXPECT_TRUE(QTest::qWaitFor([&] { return !form().PanelReussi->isVisible(); }, 10000));
}

TEST_F(BoardAccessibility, TheMenusHaveNames) {
  QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(form().menuBar());
  EXPECT_EQ(bar->text(QAccessible::Name), "Menu");
  QStringList items;
  for (int i = 0; i < bar->childCount(); ++i) items << bar->child(i)->text(QAccessible::Name);
  EXPECT_EQ(items, QStringList({"Nouveau", "Niveau", "Langue", "Info", "?"}));
  form().MenuEnglish->trigger();
  items.clear();
  for (int i = 0; i < bar->childCount(); ++i) items << bar->child(i)->text(QAccessible::Name);
  EXPECT_EQ(items, QStringList({"New", "Level", "Language", "Info", "?"}));
}

TEST_F(BoardAccessibility, MovingTheCursorSendsAFocusEventForTheNewCell) {
  // Every focus event the board sends, with the name of the cell it names.
  std::vector<std::pair<QAccessible::Event, QString>> events;
  set_accessible_event_listener([&](QAccessibleEvent& event) {
    if (event.type() != QAccessible::Focus) return;
    QAccessibleInterface* target = event.accessibleInterface();
    events.emplace_back(event.type(), target ? target->text(QAccessible::Name) : QString());
  });
  QTest::keyClick(form().StringGridGame, Qt::Key_Right);  // shows the cursor on A1
  QTest::keyClick(form().StringGridGame, Qt::Key_Right);
  QTest::keyClick(form().StringGridGame, Qt::Key_Down);
  QTest::keyClick(form().StringGridGame, Qt::Key_Up);
  QTest::keyClick(form().StringGridGame, Qt::Key_Up);  // at the edge: no move, no event
  set_accessible_event_listener({});
  const std::vector<std::pair<QAccessible::Event, QString>> expected = {
      {QAccessible::Focus, "A1 navire donné"},
      {QAccessible::Focus, "B1 navire donné"},
      {QAccessible::Focus, "B2 vide"},
      {QAccessible::Focus, "B1 navire donné"},
  };
  EXPECT_EQ(events, expected);

  // The cell under the cursor is the table's focused child while the board has the focus.
  form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  ASSERT_TRUE(form().StringGridGame->hasFocus());
  EXPECT_EQ(table_->focusChild(), cell(2, 1));
  EXPECT_TRUE(cell(2, 1)->state().focused);
  EXPECT_FALSE(cell(3, 1)->state().focused);

  // A key's move tells a reader that read the cell its new name.
  (void)name(2, 2);
  std::vector<QString> renamed;
  set_accessible_event_listener([&](QAccessibleEvent& event) {
    if (event.type() == QAccessible::NameChanged &&
        event.accessibleInterface()->role() == QAccessible::Cell) {
      renamed.push_back(event.accessibleInterface()->text(QAccessible::Name));
    }
  });
  QTest::keyClick(form().StringGridGame, Qt::Key_Down);
  QTest::keyClick(form().StringGridGame, Qt::Key_E);
  set_accessible_event_listener({});
  EXPECT_NE(std::find(renamed.begin(), renamed.end(), "B2 eau"), renamed.end());
}

// Every event the board sends, as a client would see it: its kind, the role and the name
// of what it names (read when it is sent, as a screen reader reads it).
struct SentEvent {
  QAccessible::Event type;
  QAccessible::Role role;
  QString name;
  QString description;
  int model_change = -1;
  int child = -1;
  // The roles of the target's parent and of that parent's parent.
  QAccessible::Role parent_role = QAccessible::NoRole;
  QAccessible::Role grandparent_role = QAccessible::NoRole;
};

// Every cell's name and description, as a client that read them all would keep them.
using ClientView = std::array<std::pair<QString, QString>, 121>;

// Every cell's name and description as the board has them now.
ClientView board_now(QAccessibleInterface* table) {
  ClientView view;
  for (int i = 0; i < 121; ++i) {
    view[static_cast<std::size_t>(i)] = {table->child(i)->text(QAccessible::Name),
                                         table->child(i)->text(QAccessible::Description)};
  }
  return view;
}

// The same, worked out without asking the cells, which would count as a client's reading.
ClientView texts_of_cells(const BoardGrid& board) {
  ClientView view;
  for (int row = 0; row < 11; ++row) {
    for (int column = 0; column < 11; ++column) {
      view[static_cast<std::size_t>(board_cell_index(column, row))] = {
          board_cell_name(board, column, row), board_cell_description(board, column, row)};
    }
  }
  return view;
}

class EventRecorder {
 public:
  // With a table, the board's cells are also read as each announcement goes out.
  explicit EventRecorder(QAccessibleInterface* table = nullptr) {
    set_accessible_event_listener([this, table](QAccessibleEvent& event) {
      if (table != nullptr && event.type() == QAccessible::ObjectShow &&
          event.accessibleInterface()->role() == QAccessible::Notification) {
        auto* board = static_cast<BoardGrid*>(table->object());
        at_announcement.push_back({events.size(), texts_of_cells(*board),
                                   board_cell_index(board->cursor().column, board->cursor().row)});
      }
      SentEvent sent{event.type(), QAccessible::NoRole, {}, {}, -1, event.child()};
      if (QAccessibleInterface* target = event.accessibleInterface()) {
        sent.role = target->role();
        sent.name = target->text(QAccessible::Name);
        sent.description = target->text(QAccessible::Description);
        if (QAccessibleInterface* parent = target->parent()) {
          sent.parent_role = parent->role();
          if (QAccessibleInterface* grandparent = parent->parent()) {
            sent.grandparent_role = grandparent->role();
          }
        }
      }
      if (event.type() == QAccessible::TableModelChanged) {
        sent.model_change = static_cast<QAccessibleTableModelChangeEvent&>(event).modelChangeType();
      }
      events.push_back(sent);
    });
  }
  ~EventRecorder() { set_accessible_event_listener({}); }
  // The texts a screen reader speaks: each time the notification shows.
  QStringList spoken() const {
    QStringList texts;
    for (const SentEvent& e : events) {
      if (e.type == QAccessible::ObjectShow && e.role == QAccessible::Notification) texts << e.name;
    }
    return texts;
  }
  // The cells whose names a client was told to read again.
  QSet<QString> renamed_cells() const {
    QSet<QString> names;
    for (const SentEvent& e : events) {
      if (e.type == QAccessible::NameChanged &&
          (e.role == QAccessible::Cell || e.role == QAccessible::ColumnHeader ||
           e.role == QAccessible::RowHeader)) {
        names << e.name;
      }
    }
    return names;
  }
  // What a client that kept `view` holds after these events: it reads a cell anew when told.
  void apply(ClientView& view) const {
    for (const SentEvent& e : events) {
      if (e.child < 0 || e.role == QAccessible::Notification) continue;
      auto& kept = view[static_cast<std::size_t>(e.child)];
      if (e.type == QAccessible::NameChanged) kept.first = e.name;
      if (e.type == QAccessible::DescriptionChanged) kept.second = e.description;
    }
  }
  std::vector<SentEvent> events;
  // For each announcement: the number of events before it, the board's cells and the
  // cursor's cell then.
  struct Moment {
    std::size_t before;
    ClientView cells;
    int cursor;
  };
  std::vector<Moment> at_announcement;
};

// Waits until the board has told clients of every changed cell (a few at a time).
bool all_told(BoardGrid& board) {
  return QTest::qWaitFor([&] { return tell_changed_cells(board, 0) == 0; }, 20000);
}

TEST_F(BoardAccessibility, EveryMoveIsSpokenByKeyClickOrActionAndSoAreTheEnds) {
  QWidget& board = *form().StringGridGame;
  const auto click = [&](Qt::MouseButton button, int column, int row) {
    QTest::mouseClick(&board, button, {},
                      BoardGrid::drawing_origin() + QPoint(41 * column + 20, 41 * row + 20));
  };
  {
    EventRecorder recorder;
    QTest::keyClick(&board, Qt::Key_Home);  // shows the cursor on A1: nothing played
    QTest::keyClick(&board, Qt::Key_Right);
    QTest::keyClick(&board, Qt::Key_E);  // B1, given: nothing changes, it still says so
    click(Qt::LeftButton, 5, 5);
    click(Qt::RightButton, 9, 2);
    cell(9, 2)->actionInterface()->doAction(QStringLiteral("Navire"));
    cell(7, 1)->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    click(Qt::MiddleButton, 7, 1);
    EXPECT_EQ(recorder.spoken(), QStringList({QString::fromUtf8("Navire donné"), "Eau", "Navire",
                                              "Vide", "Eau", "Eau"}));
    // The notification is no cell and no child of the table. It hangs from a status bar
    // under the board, as Orca wants it to speak the text without the word
    // "notification" first.
    EXPECT_EQ(table_->childCount(), 121);
    for (int i = 0; i < table_->childCount(); ++i) {
      EXPECT_NE(table_->child(i)->role(), QAccessible::Notification);
      EXPECT_NE(table_->child(i)->role(), QAccessible::StatusBar);
    }
    for (const SentEvent& e : recorder.events) {
      if (e.role != QAccessible::Notification) continue;
      EXPECT_EQ(e.parent_role, QAccessible::StatusBar);
      EXPECT_EQ(e.grandparent_role, table_->role());
    }
  }
  form().MenuEnglish->trigger();
  ASSERT_TRUE(all_told(*form().StringGridGame));
  {
    (void)board_now(table_);  // a client that read every cell
    EventRecorder recorder;
    click(Qt::LeftButton, 3, 5);    // a submarine
    click(Qt::LeftButton, 10, 10);  // after the loss: nothing plays
    EXPECT_EQ(recorder.spoken(), QStringList({"Game lost, C5 was a ship", "Unmarked water"}));
    ASSERT_TRUE(all_told(*form().StringGridGame));
    // Every name changed with the solution: the loss tells every cell.
    EXPECT_TRUE(recorder.renamed_cells().contains("I2 missed ship"));
    EXPECT_TRUE(recorder.renamed_cells().contains("J10 unmarked water"));
  }
}

TEST_F(BoardAccessibility, TheWinIsSpokenInTheWindowsLanguage) {
  for (const bool english : {false, true}) {
    SCOPED_TRACE(english ? "English" : "French");
    test::WindowUnderTest window;
    TForm1& form = window.form();
    form.show();
    form.Timerdebut->stop();
    if (english) form.MenuEnglish->trigger();
    form.board_state() = testing::board_from_text(testing::kSampleFleet);
    BoardState& state = form.board_state();
    for (int column = 1; column <= kSeaSize; ++column) {
      for (int row = 1; row <= kSeaSize; ++row) {
        state.mark_grid(column, row) =
            is_ship_code(state.solution_grid(column, row)) ? kMarkShip : kMarkWater;
      }
    }
    state.mark_grid(10, 10) = kMarkBlank;
    EventRecorder recorder;
    form.StringGridGame->play(MouseButton::left, 10, 10);
    ASSERT_TRUE(form.PanelReussi->isVisible());
    EXPECT_EQ(recorder.spoken(),
              QStringList{QString::fromUtf8(english ? "Water. Game won" : "Eau. Partie gagnée")});
    EXPECT_EQ(last_announcement(*form.StringGridGame), recorder.spoken().value(0));
  }
}

TEST_F(BoardAccessibility, AfterNewAndTheLanguageSwitchAListeningClientReadsEveryCellAnew) {
  state().game_started = true;
  BoardGrid& board = *form().StringGridGame;
  const auto now = [&] {
    ClientView view;
    for (int i = 0; i < 121; ++i) {
      view[static_cast<std::size_t>(i)] = {table_->child(i)->text(QAccessible::Name),
                                           table_->child(i)->text(QAccessible::Description)};
    }
    return view;
  };
  // Water everywhere but on the ships: a board unlike any new one.
  for (int c = 1; c <= kSeaSize; ++c) {
    for (int r = 1; r <= kSeaSize; ++r) {
      if (!is_ship_code(state().solution_grid(c, r))) {
        cell(c, r)->actionInterface()->doAction(QStringLiteral("Eau"));
      }
    }
  }
  ASSERT_TRUE(all_told(board));
  struct Step {
    const char* what;
    std::function<void()> act;
    QStringList spoken;
  };
  // The window's first game (its timer stopped here) comes after the greeting said as the
  // window showed, which named level 1: at another level it says so.
  const Step steps[] = {
      {"a new level", [&] { form().MenuDifficile->trigger(); }, {"Nouvelle partie, niveau 2"}},
      {"English", [&] { form().MenuEnglish->trigger(); }, {"Language, English"}},
      {"F2", [&] { QTest::keyClick(&board, Qt::Key_F2); }, {"New game, level 2"}},
      {"French", [&] { form().MenuFrancais->trigger(); }, {QString::fromUtf8("Langue, français")}},
      {"a new level", [&] { form().MenuExpert->trigger(); }, {"Nouvelle partie, niveau 3"}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    ClientView client = now();
    EventRecorder recorder;
    step.act();
    // At once: the table's reset, the cursor's cell and the announcement, never behind a
    // flood of events that a screen reader would drop along with it; the rest in groups.
    EXPECT_LE(recorder.events.size(), 8u);
    std::size_t before = recorder.events.size();
    int groups = 0;
    while (tell_changed_cells(board, 0) > 0) {
      ASSERT_TRUE(QTest::qWaitFor([&] { return recorder.events.size() > before; }, 3000));
      EXPECT_LE(recorder.events.size() - before, static_cast<std::size_t>(kEventsPerGroup));
      before = recorder.events.size();
      ++groups;
    }
    EXPECT_GT(groups, 5) << "every cell was read: each changed";
    EXPECT_EQ(recorder.spoken(), step.spoken);
    bool reset = false;
    for (const SentEvent& e : recorder.events) {
      reset |= e.model_change == QAccessibleTableModelChangeEvent::ModelReset;
    }
    EXPECT_TRUE(reset);
    ASSERT_TRUE(all_told(board));
    recorder.apply(client);
    EXPECT_TRUE(client == now()) << "a listening client keeps names the board no longer shows";
  }
}

// A screen reader that hears "Water" after W on C5 and reads C5 must find it water: every
// cell an announcement speaks of, and the cursor's cell, is told of before the announcement
// goes out.
TEST_F(BoardAccessibility, AnnouncementsReachClientsAfterTheNamesTheySpeakOf) {
  state().game_started = true;
  BoardGrid& board = *form().StringGridGame;
  ClientView client = board_now(table_);  // a client that has read every cell
  EventRecorder recorder(table_);
  QTest::keyClick(&board, Qt::Key_Home);  // shows the cursor on A1
  for (int step = 0; step < 4; ++step) QTest::keyClick(&board, Qt::Key_Right);  // E1
  QTest::keyClick(&board, Qt::Key_W);
  QTest::keyClick(&board, Qt::Key_Down);
  QTest::keyClick(&board, Qt::Key_S);
  QTest::keyClick(&board, Qt::Key_S);
  cell(9, 2)->actionInterface()->doAction(QStringLiteral("Navire"));
  QTest::keyClick(&board, Qt::Key_F2);
  form().MenuEnglish->trigger();
  state() = testing::board_from_text(testing::kSampleFleet);
  ASSERT_TRUE(all_told(board));
  cell(9, 4)->actionInterface()->doAction(QStringLiteral("Water"));  // a submarine: lost
  ASSERT_TRUE(all_told(board));
  // Each announcement, with the square it speaks of (none for the news): a move's result
  // names no square, it speaks of the one just played.
  const struct {
    const char* text;
    int played;  // the square's cell, or -1
  } heard[] = {
      {"Eau", board_cell_index(5, 1)},
      {"Navire", board_cell_index(5, 2)},
      {"Vide", board_cell_index(5, 2)},
      {"Navire", board_cell_index(9, 2)},
      // F2, the window's first game, at the level the greeting named as the window showed:
      // nothing more to say.
      {"Language, English", -1},
      {"Game lost, I4 was a ship", board_cell_index(9, 4)},
  };
  ASSERT_EQ(recorder.at_announcement.size(), std::size(heard));
  std::size_t applied = 0;
  for (std::size_t n = 0; n < std::size(heard); ++n) {
    const auto& [before, truth, cursor] = recorder.at_announcement[n];
    // The client as the events before the announcement left it.
    for (; applied < before; ++applied) {
      const SentEvent& e = recorder.events[applied];
      if (e.child < 0 || e.role == QAccessible::Notification) continue;
      auto& kept = client[static_cast<std::size_t>(e.child)];
      if (e.type == QAccessible::NameChanged) kept.first = e.name;
      if (e.type == QAccessible::DescriptionChanged) kept.second = e.description;
    }
    const QString text = recorder.events[before].name;
    SCOPED_TRACE(text.toStdString());
    EXPECT_EQ(text, QString::fromUtf8(heard[n].text));
    QList<int> cells{cursor};
    if (heard[n].played >= 0) cells << heard[n].played;
    for (const int c : cells) {
      const auto i = static_cast<std::size_t>(c);
      EXPECT_EQ(client[i].first, truth[i].first) << "told after the announcement";
      EXPECT_EQ(client[i].second, truth[i].second) << "told after the announcement";
    }
  }
}

// Along a row only the column changes, along a column only the row: the square the cursor
// lands on says its name and state, then only what is left in the line that changed, with
// no line name ("2 to find"); a reader that read the square before is told before the focus
// moves there.
TEST_F(BoardAccessibility, TheCursorsSquareDescribesOnlyTheLineThatChanged) {
  BoardGrid& board = *form().StringGridGame;
  const auto text = [](const std::string& s) { return QString::fromStdString(s); };
  const QString b1_full = cell(2, 1)->text(QAccessible::Description);  // a client reads B1
  EXPECT_EQ(b1_full, text(clue_text(state(), false, 2, 1)));
  QTest::keyClick(&board, Qt::Key_Home);  // the cursor appears on A1: both lines
  EXPECT_EQ(cell(1, 1)->text(QAccessible::Description), text(clue_text(state(), false, 1, 1)));
  EventRecorder recorder;
  QTest::keyClick(&board, Qt::Key_Right);
  const QString b1 = text(left_in_column_text(state(), false, 2));
  EXPECT_EQ(cell(2, 1)->text(QAccessible::Description), b1);
  ASSERT_GE(recorder.events.size(), 2u);
  EXPECT_EQ(recorder.events[0].type, QAccessible::DescriptionChanged);
  EXPECT_EQ(recorder.events[0].description, b1);
  EXPECT_EQ(recorder.events[1].type, QAccessible::Focus);
  QTest::keyClick(&board, Qt::Key_Down);
  EXPECT_EQ(cell(2, 2)->text(QAccessible::Description), text(left_in_row_text(state(), false, 2)));
  QTest::keyClick(&board, Qt::Key_End);
  EXPECT_EQ(cell(10, 2)->text(QAccessible::Description),
            text(left_in_column_text(state(), false, 10)));
  // The squares the cursor left read both lines again.
  EXPECT_EQ(cell(2, 1)->text(QAccessible::Description), b1_full);
  EXPECT_EQ(cell(2, 2)->text(QAccessible::Description), text(clue_text(state(), false, 2, 2)));
  EXPECT_EQ(b1.count(QLatin1Char('.')), 0);
  EXPECT_EQ(b1_full.count(QLatin1Char('.')), 1);
}

TEST_F(BoardAccessibility, ACellDescribesWhatIsLeftInItsColumnAndRow) {
  // Column C holds two ship squares, row 5 one; the given carrier marks C1.
  EXPECT_EQ(cell(3, 5)->text(QAccessible::Description),
            QString::fromUtf8("Colonne C, 1 à trouver. Ligne 5, 1 à trouver"));
  // A client that has read every cell's description, once the board has settled after
  // taking the focus (its square says only its name until the cursor moves).
  QCoreApplication::processEvents();
  for (int i = 0; i < 121; ++i) (void)table_->child(i)->text(QAccessible::Description);
  EventRecorder recorder;
  cell(3, 5)->actionInterface()->doAction(ship_mark_action());
  ASSERT_TRUE(all_told(*form().StringGridGame));
  // The cells of its column and row are told that their lines are complete. The action
  // gives the board the focus, so the square the hidden cursor stands on says only its
  // name until the cursor moves, and is told so.
  int described = 0;
  for (const SentEvent& e : recorder.events) {
    if (e.type == QAccessible::DescriptionChanged && e.name.startsWith("A1 ")) {
      EXPECT_EQ(e.description, "");
      continue;
    }
    if (e.type == QAccessible::DescriptionChanged) {
      ++described;
      EXPECT_TRUE(e.description.startsWith(QString::fromUtf8("Colonne C, complète")) ||
                  e.description.endsWith(QString::fromUtf8("Ligne 5, complète")))
          << e.description.toStdString();
    }
  }
  EXPECT_EQ(described, 19);
  form().MenuEnglish->trigger();
  EXPECT_EQ(cell(3, 5)->text(QAccessible::Description), "Column C, complete. Row 5, complete");
  EXPECT_EQ(cell(3, 0)->text(QAccessible::Description), "");
}

// A cell no client has read needs no news: after New nothing is sent for it, and a client
// that reads it later reads it fresh.
TEST_F(BoardAccessibility, CellsNoClientReadAreNotToldOf) {
  state().game_started = true;
  BoardGrid& board = *form().StringGridGame;
  cell(5, 5)->actionInterface()->doAction(QStringLiteral("Eau"));
  ASSERT_TRUE(all_told(board));
  // A client reads E5 only.
  const std::pair<QString, QString> read{name(5, 5), cell(5, 5)->text(QAccessible::Description)};
  ASSERT_EQ(read.first, "E5 eau");
  EventRecorder recorder;
  QTest::keyClick(&board, Qt::Key_F2);
  ASSERT_TRUE(all_told(board));
  // The window's first game, at the level its greeting named: nothing is said.
  ASSERT_EQ(recorder.spoken().size(), 0);
  const std::pair<QString, QString> now = texts_of_cells(board)[board_cell_index(5, 5)];
  int told = 0;
  for (const SentEvent& e : recorder.events) {
    if ((e.type == QAccessible::NameChanged || e.type == QAccessible::DescriptionChanged) &&
        e.role != QAccessible::Notification && e.child >= 0) {
      EXPECT_EQ(e.child, board_cell_index(5, 5)) << "a cell no client read";
      ++told;
    }
  }
  // E5's name unless the new game shows water there too, and its description unless its
  // lines read as before.
  EXPECT_EQ(told, int{now.first != read.first} + int{now.second != read.second});
  EXPECT_GE(told, 1);
  // A cell read for the first time reads fresh.
  EXPECT_EQ(name(1, 1), board_cell_name(board, 1, 1));
}

TEST_F(BoardAccessibility, ActionsCarryTheirNamesAndKeysInTheWindowsLanguage) {
  QAccessibleActionInterface* e5 = cell(5, 5)->actionInterface();
  EXPECT_EQ(e5->actionNames(), QStringList({"Eau", "Navire"}));
  EXPECT_EQ(e5->localizedActionName("Eau"), "Eau");
  EXPECT_EQ(e5->localizedActionDescription("Navire"),
            QString::fromUtf8("Marquer un navire ici, ou enlever la marque"));
  // AT-SPI's form: mnemonic;sequence;shortcut.
  EXPECT_EQ(e5->keyBindingsForAction("Eau"), QStringList{";;E"});
  EXPECT_EQ(e5->keyBindingsForAction("Navire"), QStringList{";;N"});
  form().MenuEnglish->trigger();
  EXPECT_EQ(e5->actionNames(), QStringList({"Water", "Ship mark"}));
  EXPECT_EQ(e5->keyBindingsForAction("Water"), QStringList{";;W"});
  EXPECT_EQ(e5->keyBindingsForAction(ship_mark_action()), QStringList{";;S"});
  // Any of the names plays, whatever the language.
  e5->doAction(QStringLiteral("Navire"));
  EXPECT_EQ(state().mark_grid(5, 5), kMarkShip);
  e5->doAction(QStringLiteral("Ship mark"));
  EXPECT_EQ(state().mark_grid(5, 5), kMarkBlank);
  e5->doAction(QStringLiteral("Water"));
  EXPECT_EQ(state().mark_grid(5, 5), kMarkWater);
}

// Qt tells of the table's focus itself once setFocus has run the board's focus-in handler:
// the cell's focus event must come after that, or a screen reader ends on "Board, table".
// (Qt passes its own event on only to a real bridge; the end-to-end test sees the order.)
TEST_F(BoardAccessibility, FocusReturnsToTheCursorsCellAfterTheTable) {
  form().activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&form()));
  QPushButton elsewhere(form().client);
  elsewhere.show();
  elsewhere.setFocus();
  ASSERT_TRUE(elsewhere.hasFocus());
  EventRecorder recorder;
  form().StringGridGame->setFocus(Qt::OtherFocusReason);
  EXPECT_TRUE(recorder.events.empty()) << "told before Qt's own focus event";
  QTest::qWait(20);
  ASSERT_EQ(recorder.events.size(), 1u);
  EXPECT_EQ(recorder.events[0].type, QAccessible::Focus);
  EXPECT_EQ(recorder.events[0].name, QString::fromUtf8("A1 navire donné"));
}
TEST_F(BoardAccessibility, ShipBoxesCarryTheirCaptionsAndHiddenStoresAreLeftOut) {
  const auto name_of = [](QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
  };
  EXPECT_EQ(name_of(form().GroupBoxArsenal), QString::fromUtf8("Navires restant à placer"));
  EXPECT_EQ(name_of(form().GroupBoxFR), QString::fromUtf8("2 Frégates, 2 cases"));
  EXPECT_EQ(name_of(form().GroupBoxSM), "3 Sous-marins, 1 case");
  EXPECT_EQ(name_of(form().ImageSM2), "Sous-marin");
  form().MenuDifficile->trigger();
  form().MenuEnglish->trigger();
  EXPECT_EQ(name_of(form().GroupBoxPA), "1 Aircraft carrier, 4 squares");
  EXPECT_EQ(name_of(form().GroupBoxDE), "1 Destroyer, 3 squares");
  EXPECT_EQ(name_of(form().ImagePAH1), "Aircraft carrier");
  EXPECT_EQ(name_of(form().ImageFRH1), "Frigate");

  // The hidden text store and trace label are no children of the client area; the board,
  // the ship panel, the credits and the win panel are, in order.
  QAccessibleInterface* client = QAccessible::queryAccessibleInterface(form().client);
  QList<QObject*> children;
  for (int i = 0; i < client->childCount(); ++i) {
    children << client->child(i)->object();
    EXPECT_EQ(client->indexOfChild(client->child(i)), i);
  }
  EXPECT_EQ(children, QList<QObject*>({form().StringGridGame, form().GroupBoxArsenal, form().Panel1,
                                       form().PanelReussi}));
}

// While a board is being deleted: the board, and for each message of Qt's accessibility
// cache, whether the board was still whole then (its own destructor not yet over).
QObject* board_going = nullptr;
QList<bool>& whole_at_each_message() {
  static QList<bool> whole;
  return whole;
}

// Qt's accessibility cache describes each interface it deletes, its name included, when its
// debug log is on: a cell asked for its name once the board was half destroyed read a board
// that was no longer there, and the program crashed at every close. Every interface of the
// board must go while the board is whole.
TEST(BoardAccessibilityAtClose, EveryInterfaceGoesWhileTheBoardIsWhole) {
  QLoggingCategory::setFilterRules(QStringLiteral("qt.accessibility.cache.debug=true"));
  const QtMessageHandler previous =
      qInstallMessageHandler([](QtMsgType, const QMessageLogContext& context, const QString&) {
        if (board_going == nullptr || context.category == nullptr ||
            std::string_view(context.category) != "qt.accessibility.cache") {
          return;
        }
        // Within BoardGrid's destructor the object is still a BoardGrid; once that is over,
        // in QWidget's, it is only a QWidget.
        whole_at_each_message() << (qobject_cast<BoardGrid*>(board_going) != nullptr);
      });
  BoardState state = testing::board_from_text(testing::kSampleFleet);
  state.game_started = true;
  auto board = std::make_unique<BoardGrid>();
  board->set_game(&state, [] { return false; });
  board->show();
  QList<QAccessible::Id> ids;
  QAccessibleInterface* table = QAccessible::queryAccessibleInterface(board.get());
  ASSERT_NE(table, nullptr);
  ids << QAccessible::uniqueId(table);
  for (int row = 0; row <= 10; ++row) {
    for (int column = 0; column <= 10; ++column) {
      QAccessibleInterface* cell = table->tableInterface()->cellAt(row, column);
      ASSERT_NE(cell, nullptr);
      EXPECT_FALSE(cell->text(QAccessible::Name).isEmpty());
      ids << QAccessible::uniqueId(cell);
    }
  }
  announce(*board, QStringLiteral("Nouvelle partie"));
  board_going = board.get();
  board.reset();
  board_going = nullptr;
  qInstallMessageHandler(previous);
  QLoggingCategory::setFilterRules(QString());
  // The table, its 121 cells and the announcer: each deleted, each while the board was whole.
  EXPECT_GE(whole_at_each_message().size(), ids.size());
  EXPECT_EQ(whole_at_each_message().count(false), 0)
      << whole_at_each_message().count(false) << " of " << whole_at_each_message().size()
      << " deleted once the board was half gone";
  for (const QAccessible::Id id : ids) EXPECT_EQ(QAccessible::accessibleInterface(id), nullptr);
}

}  // namespace
}  // namespace korvelix
