// The built korvelix program's command line, run as a player runs it from a terminal:
// --help and --version answer without a window (and, before any other option, without a
// display); an unknown option or an argument is refused on standard error; Qt's own
// options still work. A program that opened its window would not end by itself, so every
// case here must end within the time allowed.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <ostream>
#include <string>

namespace korvelix::test {
namespace {

enum class Display {
  none,       // the X platform with no display to connect to: any window would fail
  offscreen,  // Qt's offscreen platform
};

struct CommandLineCase {
  const char* name;
  QStringList arguments;
  Display display;
  int exit_status;
  const char* output_start;  // standard output begins with this; "": see error_part
  const char* error_part;    // standard error holds this and standard output is empty;
                             // "": standard error is empty
};
void PrintTo(const CommandLineCase& c, std::ostream* os) {
  *os << c.name;
}

struct ProgramRun {
  bool finished = false;
  int exit_status = -1;
  QString output;
  QString error;
};

ProgramRun run_program(const QStringList& arguments, Display display) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.remove(QStringLiteral("DISPLAY"));
  environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), display == Display::none
                                                            ? QStringLiteral("xcb")
                                                            : QStringLiteral("offscreen"));
  QProcess process;
  process.setProcessEnvironment(environment);
  process.start(QStringLiteral(KORVELIX_PROGRAM), arguments);
  ProgramRun run;
  run.finished = process.waitForFinished(20000);
  if (!run.finished) {
    process.kill();
    process.waitForFinished();
    return run;
  }
  run.exit_status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
  run.output = QString::fromUtf8(process.readAllStandardOutput());
  run.error = QString::fromUtf8(process.readAllStandardError());
  return run;
}

// Lines Qt itself may print on any platform, which say nothing about the options.
QString without_qt_notes(const QString& error) {
  QStringList kept;
  for (const QString& line : error.split(QLatin1Char('\n'), Qt::SkipEmptyParts)) {
    if (!line.startsWith(QStringLiteral("QStandardPaths: "))) kept.append(line);
  }
  return kept.join(QLatin1Char('\n'));
}

const std::string kVersionLine = std::string("Korvelix ") + KORVELIX_EXPECTED_VERSION + "\n";

class CommandLine : public ::testing::TestWithParam<CommandLineCase> {};

TEST_P(CommandLine, AnswersAndEndsWithoutAWindow) {
  const CommandLineCase& c = GetParam();
  const ProgramRun run = run_program(c.arguments, c.display);
  ASSERT_TRUE(run.finished) << "the program kept running, as if its window had opened";
  EXPECT_EQ(run.exit_status, c.exit_status) << run.error.toStdString();
  if (*c.output_start != '\0') {
    EXPECT_TRUE(run.output.startsWith(QString::fromUtf8(c.output_start)))
        << run.output.toStdString();
  }
  const QString error = without_qt_notes(run.error);
  if (*c.error_part == '\0') {
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
  } else {
    EXPECT_TRUE(error.contains(QString::fromUtf8(c.error_part))) << error.toStdString();
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(
    All, CommandLine,
    ::testing::Values(
        CommandLineCase{"help", {"--help"}, Display::none, 0, "Usage: korvelix [options]\n", ""},
        CommandLineCase{"short_help", {"-h"}, Display::none, 0, "Usage: korvelix [options]\n", ""},
        CommandLineCase{"version", {"--version"}, Display::none, 0, kVersionLine.c_str(), ""},
        CommandLineCase{"short_version", {"-v"}, Display::none, 0, kVersionLine.c_str(), ""},
        CommandLineCase{"argument",
                        {"puzzle.txt"},
                        Display::none,
                        1,
                        "",
                        "korvelix: Unexpected argument 'puzzle.txt'."},
        // Unknown to the program, an option may still be Qt's: it is judged once the
        // application object has taken Qt's options out.
        CommandLineCase{"unknown_option",
                        {"--bogus"},
                        Display::offscreen,
                        1,
                        "",
                        "korvelix: Unknown option 'bogus'."},
        CommandLineCase{"unknown_before_help",
                        {"--bogus", "--help"},
                        Display::offscreen,
                        1,
                        "",
                        "Unknown option 'bogus'."},
        // Qt's options work and are not reported: -platform chooses the platform that
        // lets the version be printed with no display at all.
        CommandLineCase{"qt_platform_option",
                        {"-platform", "offscreen", "--version"},
                        Display::none,
                        0,
                        kVersionLine.c_str(),
                        ""},
        CommandLineCase{"puzzle_without_code",
                        {"--puzzle"},
                        Display::offscreen,
                        1,
                        "",
                        "korvelix: Missing value after '--puzzle'."},
        CommandLineCase{"qt_style_option_and_unknown",
                        {"-style", "fusion", "-x"},
                        Display::offscreen,
                        1,
                        "",
                        "korvelix: Unknown option 'x'."}),
    [](const ::testing::TestParamInfo<CommandLineCase>& info) { return info.param.name; });

TEST(CommandLineHelp, ListsBothOptionsAndQtsOwn) {
  const ProgramRun run = run_program({QStringLiteral("--help")}, Display::none);
  ASSERT_TRUE(run.finished);
  EXPECT_TRUE(run.output.contains(QStringLiteral("-h, --help"))) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("-v, --version"))) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("--puzzle <code>"))) << run.output.toStdString();
  EXPECT_TRUE(run.output.contains(QStringLiteral("-platform"))) << run.output.toStdString();
}

}  // namespace
}  // namespace korvelix::test

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  QCoreApplication application(argc, argv);
  return RUN_ALL_TESTS();
}
