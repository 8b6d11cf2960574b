// The program's options, read with QCommandLineParser and answered on the terminal.
#include "command_line.h"

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFileInfo>
#include <cstdio>

#include "program_version.h"

namespace korvelix {
namespace {

// The parser's own wording for its help and version options.
const QCommandLineOption kHelp({QStringLiteral("h"), QStringLiteral("help")},
                               QStringLiteral("Displays help on commandline options."));
const QCommandLineOption kVersion({QStringLiteral("v"), QStringLiteral("version")},
                                  QStringLiteral("Displays version information."));
// The value name makes this option take a value, so a bare --puzzle fails the parse.
const QCommandLineOption kPuzzle(
    QStringList{QStringLiteral("puzzle")},
    QStringLiteral("Starts the puzzle of a code, in the single solution mode."),
    QStringLiteral("code"));

// Both places that parse set their parser up through this, so they agree on which options exist;
// an option added in one alone would make the other's parse fail.
void describe(QCommandLineParser& parser) {
  parser.setApplicationDescription(
      QStringLiteral("Korvelix, a hidden-fleet logic puzzle: find the ten ships hidden in\n"
                     "the sea from the numbers of each row and column.\n"
                     "--puzzle CODE starts the puzzle a code holds (copied from the game's\n"
                     "Puzzle menu) and turns the single solution mode on. Qt's own options,\n"
                     "such as -platform, -display or -style, are accepted."));
  parser.addOption(kHelp);
  parser.addOption(kVersion);
  parser.addOption(kPuzzle);
}

QString program_name(const QStringList& arguments) {
  // first() must not be called on an empty list, which an argc of 0 gives; a path ending in a
  // slash has an empty file name and takes the same fallback.
  const QString name = arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).fileName();
  return name.isEmpty() ? QStringLiteral("korvelix") : name;
}

// The parser's help with its usage line naming the program as the player typed it,
// whether or not an application object exists yet.
QString help_text(const QCommandLineParser& parser, const QString& program) {
  QString text = parser.helpText();
  // Only the text before the first newline is replaced, so the description and the option list
  // below it stay the parser's.
  const qsizetype usage_end = text.indexOf(QLatin1Char('\n'));
  text.replace(0, usage_end, QStringLiteral("Usage: %1 [options]").arg(program));
  return text;
}

CommandLineAnswer usage_error(const QString& program, const QString& message) {
  // One arg() call fills both places in a single pass, so a %1 inside the player's own argument is
  // printed as typed.
  return {1,
          {},
          QStringLiteral("%1: %2\nTry '%1 --help' for more information.\n").arg(program, message)};
}

int give(const CommandLineAnswer& answer) {
  std::fputs(answer.standard_output.toLocal8Bit().constData(), stdout);
  std::fputs(answer.standard_error.toLocal8Bit().constData(), stderr);
  std::fflush(stdout);
  return answer.exit_status;
}

}  // namespace

std::optional<CommandLineAnswer> read_command_line(const QStringList& arguments,
                                                   bool qt_options_taken) {
  QCommandLineParser parser;
  describe(parser);
  const QString program = program_name(arguments);

  if (!parser.parse(arguments)) {
    // With "-platform offscreen --help" the first parse fails and gives nothing; once the
    // application object has taken -platform and its value, the second parse sees --help alone and
    // answers with status 0.
    if (!qt_options_taken) return std::nullopt;
    return usage_error(program, parser.errorText());
  }
  // Help comes before version, and both before the check for stray arguments, so "--help --version
  // foo" prints the help with status 0.
  if (parser.isSet(kHelp)) return CommandLineAnswer{0, help_text(parser, program), {}};
  if (parser.isSet(kVersion)) {
    return CommandLineAnswer{
        0, QStringLiteral("Korvelix %1\n").arg(QLatin1StringView(kProgramVersion)), {}};
  }
  if (!parser.positionalArguments().isEmpty()) {
    return usage_error(
        program,
        QStringLiteral("Unexpected argument '%1'.").arg(parser.positionalArguments().first()));
  }
  // Also reached with --puzzle CODE; the code itself is not checked here.
  return std::nullopt;
}

std::optional<int> answer_before_application(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) {
    arguments.append(QString::fromLocal8Bit(argv[i]));
  }
  if (const auto answer = read_command_line(arguments, false)) return give(*answer);
  return std::nullopt;
}

QString puzzle_code_argument() {
  QCommandLineParser parser;
  describe(parser);
  // The parser in read_command_line was local to it, so the arguments are parsed again; --puzzle
  // has no default, so value() is empty without it.
  if (!parser.parse(QCoreApplication::arguments())) return {};
  return parser.value(kPuzzle);
}

std::optional<int> answer_after_application() {
  if (const auto answer = read_command_line(QCoreApplication::arguments(), true)) {
    return give(*answer);
  }
  return std::nullopt;
}

}  // namespace korvelix
