// The main window's settings file: read at start-up into the menu's check marks, written
// from them when the window closes.
#include <QFile>
#include <QPlainTextEdit>

#include "file_problem_texts.h"
#include "main_window_texts.h"
#include "settings_file.h"
#include "settings_save.h"
#include "unit_main.h"

namespace korvelix {

void TForm1::read_settings() {
  const SettingsReadResult read = read_settings_file(location_.settings_file());
  MemoFileInit->clear();
  if (read.problem) {
    report_file_problem(settings_unread_text(*read.problem, english()));
    return;
  }
  // The lines as one text, as appending them one by one would leave it, in one go.
  QStringList lines;
  for (const std::string& line : split_settings_lines(read.bytes)) {
    lines << QString::fromLatin1(line);
  }
  MemoFileInit->setPlainText(lines.join(QLatin1Char('\n')));
  // What the whole file comes to, one click per kind: a file that repeats its lines
  // thousands of times starts at most one game here, as a plain one does.
  const SettingsChoice choice = settings_choice(read.actions);
  if (choice.english) (*choice.english ? MenuEnglish : MenuFrancais)->trigger();
  if (choice.level) {
    (*choice.level == 1 ? MenuFacile : *choice.level == 2 ? MenuDifficile : MenuExpert)->trigger();
  }
  // Only the check, after the level's New: the start-up timer's New builds the first game
  // in the mode.
  if (choice.single_solution) MenuSolutionUnique->setChecked(*choice.single_solution);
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
