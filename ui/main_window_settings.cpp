// The main window's settings file: read at start-up into the menu's check marks, written
// from them when the window closes.
#include "unit_main.h"

#include <QFile>
#include <QPlainTextEdit>

#include "main_window_texts.h"
#include "settings_file.h"
#include "settings_save.h"

namespace korvelix {

void TForm1::read_settings() {
  const SettingsReadResult read = read_settings_file(location_.settings_file());
  MemoFileInit->clear();
  if (read.error) {
    platform_.errors.show_error(this, QString::fromLatin1(kApplicationTitle),
                                QString::fromStdString(*read.error));
    return;
  }
  for (const std::string& line : split_settings_lines(read.bytes)) {
    MemoFileInit->appendPlainText(QString::fromLatin1(line));
  }
  for (const SettingAction action : read.actions) {
    switch (action) {
      case SettingAction::english:
        MenuEnglish->trigger();
        break;
      case SettingAction::french:
        MenuFrancais->trigger();
        break;
      case SettingAction::level1:
        MenuFacile->trigger();
        break;
      case SettingAction::level2:
        MenuDifficile->trigger();
        break;
      case SettingAction::level3:
        MenuExpert->trigger();
        break;
      // Only the check: the start-up timer's New builds the first game in the mode.
      case SettingAction::single_solution_on:
        MenuSolutionUnique->setChecked(true);
        break;
      case SettingAction::single_solution_off:
        MenuSolutionUnique->setChecked(false);
        break;
    }
  }
}

void TForm1::save_configuration() {
  const bool in_english = english();
  const int current_level = level();
  const bool unique = single_solution();
  MemoFileInit->clear();
  for (const std::string& line : settings_lines(in_english, current_level, unique)) {
    MemoFileInit->appendPlainText(QString::fromStdString(line));
  }
  const SaveResult saved = save_settings(location_.folder, in_english, current_level, unique);
  if (saved.outcome == SaveOutcome::temp_not_written) {
    // The message, then what failed: the path and the system's reason (a folder at the
    // temporary file's name, a full disk ...). The path is raw bytes, decoded as file
    // names are.
    platform_.errors.show_error(this, QString::fromLatin1(kSettingsErrorTitle),
                                QString::fromLatin1(kSettingsError) + QStringLiteral("\n\n") +
                                    QFile::decodeName(QByteArray::fromStdString(saved.detail)));
  }
}

}  // namespace korvelix
