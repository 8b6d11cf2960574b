// Recorders of the platform services and a main window made for a test: its settings in a
// fresh temporary folder, a seeded random source, every platform call written down.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform.h"
#include "random_source.h"
#include "temp_folder.h"
#include "unit_main.h"

namespace korvelix::test {

// Every request as one line of text: "sound WAT.WAV", "url <address>",
// "help KORVELIX_FR.HLP in French", "error Korvelix: <text>".
class RecordingPlatform : public SoundPlayer,
                          public UrlOpener,
                          public HelpViewer,
                          public ErrorReporter {
 public:
  void play_async(const QString& file_name) override { calls << "sound " + file_name; }
  void open_url(const QString& url) override { calls << "url " + url; }
  void show_contents(QWidget*, const QString& help_file, bool english) override {
    calls << "help " + help_file + (english ? " in English" : " in French");
  }
  void show_error(QWidget* parent, const QString& title, const QString& text) override {
    calls << "error " + title + ": " + text;
    error_parents.push_back({parent, parent != nullptr && parent->isVisible()});
    if (on_error) on_error();
  }

  Platform platform() { return Platform{*this, *this, *this, *this}; }
  QStringList calls;
  // Each error box's parent window, and whether that window was on screen as the box came.
  struct ErrorParent {
    QWidget* window;
    bool shown;
  };
  std::vector<ErrorParent> error_parents;
  // Runs while an error box would wait on the player, to look at the files at that moment.
  std::function<void()> on_error;
};

struct WindowOptions {
  // The settings file's contents, written before the window is made and read by it.
  std::optional<std::string> settings;
  // A folder named "korvelix.ini" stands where the settings file should be, so reading it
  // fails although it "existed" at start-up.
  bool settings_unreadable = false;
  // Settings folder below the temporary folder ("" for the temporary folder itself).
  std::string subfolder;
  // Or a folder of the test's own, kept from one window to the next.
  std::optional<std::filesystem::path> folder;
  std::uint64_t seed = 7;
  // Plays the window's sounds instead of the recorder when set.
  SoundPlayer* sound = nullptr;
};

// A main window whose settings folder is a fresh temporary folder.
class WindowUnderTest {
 public:
  explicit WindowUnderTest(WindowOptions options = {});
  ~WindowUnderTest();

  TForm1& form() { return *form_; }
  TForm1* operator->() { return form_.get(); }
  RecordingPlatform& recorder() { return recorder_; }
  const TempFolder& folder() const { return folder_; }
  // Where the window keeps its settings.
  std::filesystem::path settings_folder() const { return settings_folder_; }

 private:
  TempFolder folder_;
  std::filesystem::path settings_folder_;
  RecordingPlatform recorder_;
  Platform platform_;
  ClockRandom random_;
  std::unique_ptr<TForm1> form_;
};

// The board control's drawing area as shown on screen (surface, grid lines), read back
// with grab(): pixel (x, y) of the drawing area.
QImage shown_board(TForm1& form);

// The captions of the menu bar's items, left to right.
QStringList bar_texts(TForm1& form);

// Plays every square of the board its right mark, as the player would, up to the win.
void play_to_the_win(TForm1& form);

// The frames, in the client area's coordinates, of every square and clue the hint that
// shows marks, the hinted square among them; none while no hint shows.
std::vector<QRect> marked_rects(TForm1& form);
// The row of column clues and the column of row clues, in the client area's coordinates.
std::vector<QRect> clue_strips(TForm1& form);

}  // namespace korvelix::test
