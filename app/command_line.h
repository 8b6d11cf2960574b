// The command line: --help and --version, answered without a window, and --puzzle CODE,
// which starts the window on the puzzle of a code. Qt's own options (-platform, -display,
// -style ...) belong to the application object, which takes them out of the arguments as
// it is made, so the arguments are read twice:
//
//   if (const auto status = answer_before_application(argc, argv)) return *status;
//   QApplication application(argc, argv);
//   if (const auto status = answer_after_application()) return *status;
//
// The first reading needs no display: `korvelix --help` works over a plain terminal.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace korvelix {

struct CommandLineAnswer {
  int exit_status = 0;
  QString standard_output;
  QString standard_error;
};

// What the arguments (the program's path first) ask for; nothing when the game is to
// start. Until `qt_options_taken`, an option the program does not know may be one of Qt's,
// and the arguments are left for the reading after the application object is made.
std::optional<CommandLineAnswer> read_command_line(const QStringList& arguments,
                                                   bool qt_options_taken);

// read_command_line on main()'s arguments before any application object exists; prints
// the answer and returns the exit status when there is one.
std::optional<int> answer_before_application(int argc, char** argv);

// read_command_line on what the application object left of the arguments.
std::optional<int> answer_after_application();

// The code given with --puzzle, as typed; empty without one. Once the application object is
// made and answer_after_application found nothing to answer.
QString puzzle_code_argument();

}  // namespace korvelix
