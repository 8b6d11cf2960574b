// Start-up of Korvelix: the program's folder as current directory, where the settings
// live, the application's title and icon, the main window, the about window, the loop.
// The command line (--help, --version, --puzzle) is read in command_line.cpp; what another thread
// does meanwhile, and until when, is in start_up_work.h.
#include <QApplication>
#include <QFile>
#include <QIcon>
#include <filesystem>

#include "close_on_signal.h"
#include "command_line.h"
#include "info_window_wiring.h"
#include "lazy_sound_player.h"
#include "program_folder.h"
#include "qt_error_reporter.h"
#include "qt_help_viewer.h"
#include "qt_url_opener.h"
#include "random_source.h"
#include "screen_scale.h"
#include "settings_location.h"
#include "sound_module.h"
#include "start_up_work.h"
#include "unit_main.h"

int main(int argc, char** argv) {
  if (const auto status = korvelix::answer_before_application(argc, argv)) return *status;
  // A standard error nobody reads (a closed pipe) must not end a game at Qt's first warning.
  korvelix::survive_broken_pipes();
  // Qt reads the scale factor as the application object is made.
  korvelix::keep_scale_factor_at_least_one();
  // Started early only for a plain start, as from the desktop: any argument may make the
  // program answer and end without a window (--help, --version, an unknown option).
  korvelix::FontconfigSetUp fontconfig(argc == 1);
  QApplication application(argc, argv);
  if (const auto status = korvelix::answer_after_application()) return *status;
  // Sounds and help files are looked up by name in the program's own folder. The folder
  // is kept as native bytes, since its name need not survive a QString.
  const std::filesystem::path program_folder =
      korvelix::executable_folder().value_or(std::filesystem::path(
          QFile::encodeName(QCoreApplication::applicationDirPath()).toStdString()));
  // fontconfig's set-up is over before the first widget, the first fork and this chdir.
  fontconfig.finish_then_enter(program_folder);
  const korvelix::SettingsLocation location = korvelix::locate_settings(program_folder);

  QApplication::setApplicationName(QStringLiteral("Korvelix"));
  // The icon of every window of the program, decoded once.
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/korvelix.png")));
  korvelix::TForm1::load_first_frame_fonts();

  // The wave player's module is loaded once the first game is on screen, or at the first
  // sound should that come sooner: see platform/sound_module.h.
  korvelix::LazySoundPlayer sound(
      [&program_folder] { return korvelix::load_sound_module(program_folder); });
  korvelix::QtUrlOpener url;
  korvelix::QtHelpViewer help;
  korvelix::QtErrorReporter errors;
  korvelix::Platform platform{sound, url, help, errors};
  korvelix::ClockRandom random;

  korvelix::TForm1 form(platform, location, random);
  form.set_start_code(korvelix::puzzle_code_argument());
  // A logout, kill or Ctrl+C saves the settings as the close button does.
  korvelix::close_on_signals(form);
  // Made hidden the first time Info is chosen; the main window owns it.
  korvelix::attach_info_window(form, url);
  form.show();
  const int status = QApplication::exec();
  korvelix::end_signal_handling();
  return status;
}
