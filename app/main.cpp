// Start-up of Korvelix: the program's folder as current directory, where the settings
// live, the application's title and icon, the main window, the about window, the loop.
#include <QApplication>
#include <QDir>
#include <QIcon>
#include <filesystem>

#include "info_window_wiring.h"
#include "qt_error_reporter.h"
#include "qt_help_viewer.h"
#include "qt_sound_player.h"
#include "qt_url_opener.h"
#include "random_source.h"
#include "settings_location.h"
#include "unit_main.h"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  // Sounds and help files are looked up by name in the program's own folder.
  const QString program_folder = QCoreApplication::applicationDirPath();
  QDir::setCurrent(program_folder);
  const korvelix::SettingsLocation location =
      korvelix::locate_settings(std::filesystem::path(program_folder.toStdString()));

  QApplication::setApplicationName(QStringLiteral("Korvelix"));
  QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/korvelix.png")));

  korvelix::QtSoundPlayer sound;
  korvelix::QtUrlOpener url;
  korvelix::QtHelpViewer help;
  korvelix::QtErrorReporter errors;
  korvelix::Platform platform{sound, url, help, errors};
  korvelix::ClockRandom random;

  korvelix::TForm1 form(platform, location, random);
  form.show();
  // Made hidden; the main window owns it and shows it from Info.
  korvelix::attach_info_window(form, url);
  return QApplication::exec();
}
