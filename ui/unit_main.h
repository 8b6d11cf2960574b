// The main window TForm1: the board, the ship panel, the congratulation and credit panels,
// the menu with its two radio groups (level and language), the start-up timer, and the
// wiring of New, the moves, the level and language commands and the settings file.
// Its members are defined by concern: the events and handlers in unit_main.cpp, the look in
// main_window_look.cpp, the controls and menu in main_window_controls.cpp, the settings file
// in main_window_settings.cpp, the record of play of the single solution mode (its clock,
// statistics and kept game) in main_window_record.cpp.
//
// Level, language and the single solution mode are the check marks of the menu, nowhere
// else. Every command runs through the trigger of its menu item (MenuNouveau->trigger() for
// New), so the start-up timer, the level handlers and the settings reader run the same
// handler as the player. The one exception is the settings file's single solution line,
// which only sets its item's check: the start-up timer builds the first game anyway.
#pragma once

#include <QFont>
#include <QList>
#include <QMainWindow>
#include <QSize>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "board_state.h"
#include "daily_puzzle.h"
#include "hint.h"
#include "moves.h"
#include "platform.h"
#include "program_version.h"
#include "random_source.h"
#include "settings_location.h"
#include "step_solver.h"
#include "water_fill.h"

class QAction;
class QKeyEvent;
class QActionGroup;
class QGroupBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTimer;

namespace korvelix {

class BevelPanel;
class HintBalloon;
class PlayRecordKeeper;
class BoardGrid;
class TLabelUrl;

// Appended to the window title after " KORVELIX ".
inline const QString version_text = QStringLiteral(" V ") + QLatin1StringView(kProgramVersion);

class TForm1 : public QMainWindow, private GameFeedback {
  Q_OBJECT

 public:
  // `location` is where the settings live and whether the file was there at start-up.
  // FormCreate runs at the end of construction: centring and the settings file.
  TForm1(Platform& platform, SettingsLocation location, RandomSource& random,
         QWidget* parent = nullptr);
  ~TForm1() override;

  // Loads the fonts of the window's first frame: fontconfig's look-ups of their families,
  // none of which may be installed under its own name, and their font engines, kept by Qt
  // for the window to find. Touches no widget, so it can run while the session bus is still
  // being reached, before the first widget asks for it (start_up_work.h). Needs the
  // application object.
  static void load_first_frame_fonts();
  // Those fonts: every text of the window's first frame is in one of them.
  static QList<QFont> first_frame_fonts();

  // The about window that Info shows; the window does not own it.
  void set_info_window(QWidget* info_window);
  // Or the maker of the about window, called the first time Info is chosen; what it makes
  // belongs to whoever it gives it to (the program's maker parents it to this window).
  void set_info_window_maker(std::function<QWidget*()> make);
  // The about window, made now if it has a maker and was not made yet; null without either.
  QWidget* info_window();

  BoardState& board_state() { return state_; }
  // The help file of the current language, a name relative to the current directory.
  const QString& help_file() const { return help_file_; }
  // 1, 2 or 3, read from the check marks of the Level menu.
  int level() const;
  bool english() const;
  // The check mark of MenuSolutionUnique: New keeps only puzzles with one answer.
  bool single_solution() const;

  // Controls, named as the program has always named them.
  QWidget* client = nullptr;
  BoardGrid* StringGridGame = nullptr;
  QGroupBox* GroupBoxArsenal = nullptr;
  QGroupBox* GroupBoxPA = nullptr;
  QLabel* ImagePAH1 = nullptr;
  QGroupBox* GroupBoxDE = nullptr;
  QLabel* ImageDEH1 = nullptr;
  QLabel* ImageDEH2 = nullptr;
  QGroupBox* GroupBoxFR = nullptr;
  QLabel* ImageFRH1 = nullptr;
  QLabel* ImageFRH2 = nullptr;
  QGroupBox* GroupBoxSM = nullptr;
  QLabel* ImageSM1 = nullptr;
  QLabel* ImageSM2 = nullptr;
  QLabel* ImageSM3 = nullptr;
  BevelPanel* PanelReussi = nullptr;
  QPushButton* BitBtnOK = nullptr;
  BevelPanel* Panel1 = nullptr;
  QLabel* Label3 = nullptr;
  TLabelUrl* LabelUrl1 = nullptr;
  QPlainTextEdit* MemoFileInit = nullptr;
  QLabel* Label1 = nullptr;
  QTimer* Timerdebut = nullptr;

  QAction* MenuNouveau = nullptr;
  // On the menu bar after Nouveau only while the single solution mode is on.
  QAction* MenuIndice = nullptr;
  // After Indice, also only while the mode is on.
  QAction* MenuStatistiques = nullptr;
  // After Statistiques, also only while the mode is on: the code of the puzzle under way
  // and the commands of codes and the daily puzzle (main_window_codes.cpp).
  QMenu* MenuPuzzle = nullptr;
  QAction* MenuCode = nullptr;
  QAction* MenuOuvrirPuzzle = nullptr;
  QAction* MenuCopierCode = nullptr;
  QAction* MenuPuzzleDuJour = nullptr;
  // Undo (Ctrl+Z) and redo (Ctrl+Y, Ctrl+Shift+Z), after Statistiques, also only while the
  // mode is on, greyed when there is nothing to take back or to play again.
  QAction* MenuAnnuler = nullptr;
  QAction* MenuRetablir = nullptr;
  QMenu* menuNiveau = nullptr;
  QAction* MenuFacile = nullptr;
  QAction* MenuDifficile = nullptr;
  QAction* MenuExpert = nullptr;
  QAction* MenuSolutionUnique = nullptr;
  QMenu* MenuLangue = nullptr;
  QAction* MenuEnglish = nullptr;
  QAction* MenuFrancais = nullptr;
  QAction* MenuInfo = nullptr;
  QAction* MenuAide = nullptr;

  // Event handlers.
  void FormCreate();
  void FormShow();
  void FormPaint();
  void FormActivate();
  void FormClose();
  void TimerdebutTimer();
  void MenuNouveauClick();
  void MenuIndiceClick();
  void MenuStatistiquesClick();
  void MenuOuvrirPuzzleClick();
  void MenuCopierCodeClick();
  void MenuPuzzleDuJourClick();
  void MenuAnnulerClick();
  void MenuRetablirClick();
  void MenuFacileClick();
  void MenuDifficileClick();
  void MenuExpertClick();
  void MenuSolutionUniqueClick();
  void MenuFrancaisClick();
  void MenuEnglishClick();
  void MenuInfoClick();
  void MenuAideClick();
  void StringGridGameMouseUp(Qt::MouseButton button, int x, int y);
  // A move asked for by square: a key or a screen reader's action on the board.
  void StringGridGameSquarePlayed(MouseButton button, int column, int row);
  // The board's cursor came onto a square: a hint on another square goes.
  void StringGridGameCursorMoved(int column, int row);
  void BitBtnOKClick();

  void save_configuration();

  // The code of the puzzle of the mode on the board, grouped; empty when the game on the
  // board is not one the mode follows (the mode was off at its New) or has no code.
  QString puzzle_code_now() const;
  // Starts the puzzle a typed code holds, at its level, as New would leave it. A bad code
  // gets its refusal in the window's language and the game on the board stays as it was.
  // Returns whether the puzzle started.
  bool open_puzzle_code(const QString& typed);
  // A code given on the command line: once the window has started, the single solution mode
  // is turned on and the code opened instead of the first New.
  void set_start_code(const QString& typed) { start_code_ = typed; }
  // How the window asks for a code (nothing when the player cancels), tells a refusal, and
  // learns the local date; a dialog, a message box and the clock unless a test puts its own.
  void set_code_asker(std::function<std::optional<QString>()> ask) { ask_code_ = std::move(ask); }
  void set_refusal_teller(std::function<void(const QString& text)> tell) {
    tell_refusal_ = std::move(tell);
  }
  void set_today(std::function<CalendarDate()> today);

  // The record of play of the single solution mode: clock, statistics, kept game.
  PlayRecordKeeper& play_record() { return *play_record_; }

  // The hint's reason while it shows beside the board, hidden otherwise.
  QLabel* hint_balloon() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void play_sound(const std::string& file_name) override;
  void show_win_panel() override;

  void build_controls();
  void build_menu();
  // The level handlers' common steps; `item` is the handler's own menu item.
  void change_level(QAction* item, int level);
  void set_level_panel(int level);
  // The ship boxes' and pictures' names for screen readers, in the window's language.
  void name_ship_panel();
  void switch_language(bool to_english);
  void read_settings();
  // Shows `text` in an error box titled "Korvelix" over the window. A message found while
  // the window is made (a settings file or record that could not be read) waits until the
  // window is on screen, so it shows over it, in the event loop where a signal still saves.
  void report_file_problem(const QString& text);
  void show_waiting_reports();
  // Centres the window on the screen by its outer size as known now.
  void centre_on_screen();
  // Centres the window again once the window manager's frame has changed its outer size.
  void centre_when_framed();

  // Puts Indice on the menu bar after Nouveau, or takes it off, as the mode's check says.
  void show_hint_command(bool shown);
  void show_hint_text();
  void clear_hint();
  // After the hinted square was played as the hint said: the same reason on its next square.
  void follow_hint(const Hint& shown);

  void build_puzzle_menu();
  void name_puzzle_menu(bool in_english);
  // Puts a puzzle on the board as New leaves it, and has the record follow it.
  // Where a puzzle started by start_puzzle came from, which the screen reader is told.
  enum class PuzzleSource { code, daily };
  void start_puzzle(const Puzzle& puzzle, PuzzleSource source);
  // After a win in the mode: when the puzzle was today's or yesterday's daily, the record
  // counts it for its date.
  void note_daily_win();
  // The comfort of the single solution mode (main_window_comfort.cpp): undo and redo, the
  // clues and the ship panel that show what is done, water in one stroke.
  void build_comfort_commands();
  // Puts undo and redo on the bar after Statistiques, or takes them off.
  void show_comfort_commands(bool shown);
  void name_comfort_commands(bool to_english);
  // After anything that changes the marks or the game: greys undo and redo, draws the
  // clues' states and crosses off the found ships while the mode is on, nothing otherwise.
  void update_comfort();
  // Ctrl+Z, Ctrl+Y or Ctrl+Shift+Z while its command is greyed (so its shortcut did not
  // run): a screen reader hears that there is nothing to do. False for any other key.
  bool comfort_key(const QKeyEvent& event);
  // The fill of a clicked clue or of the cursor's square, played as water moves.
  void fill_water(const WaterFill& fill);
  // After a move, a fill or a redo: the record of play learns of it, and a win says how it
  // went.
  void report_move(const Grid& marks_before);

  void build_play_record();
  // Puts the game kept at the last close on the board instead of a new puzzle; false when
  // there is none.
  bool restore_kept_game();
  // Keeps the game under way and the statistics (at close and at the session's end).
  void keep_play_record();
  // What a screen reader hears as a game starts: the game, its level and the keys for the
  // run's first game, the level afterwards.
  QString new_game_announcement(int level);
  // Active and not minimised: the clock runs only then.
  void tell_window_activity();

  Platform& platform_;
  SettingsLocation location_;
  RandomSource& random_;
  BoardState state_;
  QString help_file_;
  QWidget* info_window_ = nullptr;
  bool first_frame_painted_ = false;
  // The run's greeting, with the keys, has been said as the window first showed; the level
  // it named until the first game starts (0 after).
  bool greeted_ = false;
  int greeted_level_ = 0;
  std::function<QWidget*()> make_info_window_;
  // The level item that the current trigger has just checked. Qt checks a radio item before
  // its triggered signal, so this is how a level handler tells a new level from the one
  // already checked. Set by the item's toggled signal, consumed by its handler.
  QAction* level_item_just_checked_ = nullptr;
  // The outer size the window was last centred by.
  QSize centred_size_;
  // From the first show until the frame has arrived: a change of the outer size then
  // centres the window again, once. Later shows never move it.
  bool awaiting_frame_ = false;
  bool shown_before_ = false;
  // The messages that wait for the window's first show, in the order they came.
  QStringList waiting_reports_;
  // The hint shown until the next move, Hint or New (a move on its square as it says keeps
  // it on the next square of its reason).
  std::optional<Hint> hint_;
  // The link of a trial's chain that shows: 0 the whole trial, 1..n a link, n + 1 the
  // conclusion.
  int hint_link_ = 0;
  HintBalloon* hint_balloon_ = nullptr;
  PlayRecordKeeper* play_record_ = nullptr;
  QString start_code_;
  std::function<std::optional<QString>()> ask_code_;
  std::function<void(const QString&)> tell_refusal_;
  std::function<CalendarDate()> today_;
  // The ship panel's pictures, each with the mark that crosses it off when its ship is found.
  std::vector<std::pair<QLabel*, QWidget*>> cross_offs_;
};

}  // namespace korvelix
