// Starting, watching, clicking and closing the program under test.
#include "running_game.h"

#include <signal.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPixmap>
#include <QProcessEnvironment>
#include <QScreen>
#include <QThread>

#include "board_on_screen.h"
#include "x_close.h"

namespace korvelix::e2e {
namespace {

namespace fs = std::filesystem;

// The program and the files it looks up beside itself (sounds, help files).
bool belongs_to_program(const fs::path& file) {
  const std::string name = file.filename().string();
  const std::string extension = file.extension().string();
  return name == "korvelix" || extension == ".WAV" || extension == ".HLP";
}

// Its wave player, in the folder of its own that it has beside the program.
constexpr const char* kSoundModule = "modules/korvelix_sound.so";

QImage grab_screen(QRect area) {
  return QGuiApplication::primaryScreen()
      ->grabWindow(0, area.x(), area.y(), area.width(), area.height())
      .toImage()
      .convertToFormat(QImage::Format_RGB32);
}

void pause_ms(int ms) {
  QThread::msleep(static_cast<unsigned long>(ms));
}

}  // namespace

std::optional<QString> run(const QString& program, const QStringList& arguments, int timeout_ms) {
  QProcess process;
  process.start(program, arguments);
  if (!process.waitForFinished(timeout_ms)) {
    process.kill();
    process.waitForFinished(1000);
    return std::nullopt;
  }
  if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
    return std::nullopt;
  }
  return QString::fromLocal8Bit(process.readAllStandardOutput());
}

void press(const QStringList& keys) {
  if (keys.isEmpty()) return;
  if (!run(QStringLiteral("xdotool"), QStringList{"key", "--delay", "20"} + keys)) {
    ADD_FAILURE() << "xdotool could not press " << keys.join(' ').toStdString();
  }
}

QStringList path(int from_column, int from_row, int to_column, int to_row) {
  QStringList keys;
  for (int c = from_column; c < to_column; ++c) keys << "Right";
  for (int c = from_column; c > to_column; --c) keys << "Left";
  for (int r = from_row; r < to_row; ++r) keys << "Down";
  for (int r = from_row; r > to_row; --r) keys << "Up";
  return keys;
}

QString save_for_inspection(const QImage& image, const QString& name) {
  const QString path = QDir::current().absoluteFilePath(name + QStringLiteral(".png"));
  image.save(path);
  return path;
}

void save_shot(const QImage& window, const QString& name) {
  const QString folder = qEnvironmentVariable("KORVELIX_E2E_SHOTS");
  if (folder.isEmpty()) return;
  QDir().mkpath(folder);
  window.save(QDir(folder).absoluteFilePath(name + QStringLiteral(".png")));
}

RunningGame::RunningGame() : program_folder_(folder_.path() / "program") {
  process_.setProcessChannelMode(QProcess::MergedChannels);
}

RunningGame::~RunningGame() {
  // A test that failed may leave the program running, hung or waiting in a box, and a
  // program that hung may have a child that would outlive it: the whole group goes. (The
  // group's id is the program's, which stays taken until the program is waited for.)
  if (process_.state() == QProcess::NotRunning) return;
  ::kill(-static_cast<pid_t>(process_.processId()), SIGKILL);
  process_.waitForFinished(3000);
}

testing::AssertionResult RunningGame::start(const std::optional<std::string>& settings) {
  Layout layout;
  if (settings) {
    layout.prepare = [&settings](const fs::path& folder) {
      test::write_bytes(folder / "korvelix.ini", *settings);
    };
  }
  if (auto launched = launch(layout); !launched) return launched;
  if (auto found = find_window(); !found) return found;
  return wait_for_board();
}

testing::AssertionResult RunningGame::launch(const Layout& layout) {
  program_folder_ = folder_.path() / layout.folder_name;
  fs::create_directories(program_folder_);
  for (const auto& entry : fs::directory_iterator(KORVELIX_PROGRAM_FOLDER)) {
    if (entry.is_regular_file() && belongs_to_program(entry.path())) {
      fs::copy_file(entry.path(), program_folder_ / entry.path().filename());
    }
  }
  if (const fs::path module = fs::path(KORVELIX_PROGRAM_FOLDER) / kSoundModule;
      fs::exists(module)) {
    fs::create_directories((program_folder_ / kSoundModule).parent_path());
    fs::copy_file(module, program_folder_ / kSoundModule);
  }
  if (!fs::exists(program_folder_ / "korvelix")) {
    return testing::AssertionFailure() << "no korvelix program in " KORVELIX_PROGRAM_FOLDER;
  }
  if (layout.prepare) layout.prepare(program_folder_);
  // The kernel resolves the link: the program sees its real folder in /proc/self/exe.
  const fs::path link = folder_.path() / "start-korvelix";
  fs::create_symlink(program_folder_ / "korvelix", link);

  // The program must not read or write the settings of the person running the tests.
  const fs::path runtime = folder_.path() / "runtime";
  fs::create_directories(home());
  fs::create_directories(runtime);
  fs::permissions(runtime, fs::perms::owner_all);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert(QStringLiteral("HOME"), QString::fromStdString(home().string()));
  environment.insert(QStringLiteral("XDG_CONFIG_HOME"),
                     QString::fromStdString((home() / ".config").string()));
  environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(runtime.string()));
  environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
  // In the sanitizer build: the leak checker's table of the suppressions it used is no
  // output of the program, and into a closed pipe its failed write would end it with 1.
  if (environment.contains(QStringLiteral("LSAN_OPTIONS"))) {
    environment.insert(QStringLiteral("LSAN_OPTIONS"),
                       environment.value(QStringLiteral("LSAN_OPTIONS")) +
                           QStringLiteral(":print_suppressions=0"));
  }
  for (const auto& [name, value] : layout.environment) environment.insert(name, value);
  process_.setProcessEnvironment(environment);
  // A folder elsewhere, so only the program's own start-up can make its folder current.
  process_.setWorkingDirectory(QString::fromStdString(folder_.path().string()));
  // The program leads a process group of its own, so that whatever it starts (a child
  // forked for dbus-launch, say) can be ended with it; and it ends should this test
  // program be killed before it could end it.
  const bool closed_pipe = layout.output_to_closed_pipe;
  process_.setChildProcessModifier([closed_pipe] {
    ::setpgid(0, 0);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (!closed_pipe) return;
    int ends[2];
    if (::pipe(ends) != 0) return;
    ::close(ends[0]);
    ::dup2(ends[1], STDOUT_FILENO);
    ::dup2(ends[1], STDERR_FILENO);
    ::close(ends[1]);
  });
  process_.start(QString::fromStdString(link.string()), layout.arguments);
  if (!process_.waitForStarted(5000)) {
    return testing::AssertionFailure()
           << "korvelix did not start: " << process_.errorString().toStdString();
  }
  // The pointer out of the way, at a known place: the X server is shared by every test.
  run(QStringLiteral("xdotool"), {"mousemove", "0", "0"});
  pointer_ = QPoint(0, 0);
  return testing::AssertionSuccess();
}

testing::AssertionResult RunningGame::restart() {
  if (process_.state() != QProcess::NotRunning) {
    return testing::AssertionFailure() << "the program is still running";
  }
  output();
  process_.start(QString::fromStdString((folder_.path() / "start-korvelix").string()), {});
  if (!process_.waitForStarted(5000)) {
    return testing::AssertionFailure()
           << "korvelix did not start again: " << process_.errorString().toStdString();
  }
  if (auto found = find_window(); !found) return found;
  return wait_for_board();
}

std::optional<std::uint64_t> RunningGame::wait_for_window(const QString& title, int timeout_ms) {
  const QString pid = QString::number(process_.processId());
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeout_ms) {
    const std::optional<QString> ids =
        run(QStringLiteral("xdotool"),
            {"search", "--all", "--onlyvisible", "--pid", pid, "--name", title});
    if (ids && !ids->trimmed().isEmpty()) {
      return ids->split('\n', Qt::SkipEmptyParts).first().trimmed().toULongLong();
    }
    if (process_.state() == QProcess::NotRunning) return std::nullopt;
    pause_ms(50);
  }
  return std::nullopt;
}

bool RunningGame::wait_until_gone(std::uint64_t id, int timeout_ms) {
  const QString pid = QString::number(process_.processId());
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeout_ms) {
    const std::optional<QString> ids =
        run(QStringLiteral("xdotool"), {"search", "--all", "--onlyvisible", "--pid", pid});
    // xdotool fails when it finds no window at all.
    if (!ids || !ids->split(QLatin1Char('\n'), Qt::SkipEmptyParts).contains(QString::number(id))) {
      return true;
    }
    pause_ms(50);
  }
  return false;
}

testing::AssertionResult RunningGame::find_window() {
  const QString pid = QString::number(process_.processId());
  const std::optional<QString> ids =
      run(QStringLiteral("xdotool"),
          {"search", "--sync", "--all", "--onlyvisible", "--pid", pid, "--name", "KORVELIX"});
  if (!ids || ids->trimmed().isEmpty()) {
    return testing::AssertionFailure()
           << "no visible KORVELIX window; program said: " << output().toStdString();
  }
  window_id_ = ids->split('\n', Qt::SkipEmptyParts).first().trimmed().toULongLong();
  const std::optional<QString> shell =
      run(QStringLiteral("xdotool"), {"getwindowgeometry", "--shell", QString::number(window_id_)});
  if (!shell) return testing::AssertionFailure() << "xdotool getwindowgeometry failed";
  int values[4] = {-1, -1, -1, -1};
  const char* const keys[4] = {"X", "Y", "WIDTH", "HEIGHT"};
  for (const QString& line : shell->split('\n', Qt::SkipEmptyParts)) {
    const QString key = line.section('=', 0, 0);
    for (int k = 0; k < 4; ++k) {
      if (key == QLatin1String(keys[k])) values[k] = line.section('=', 1).toInt();
    }
  }
  window_ = QRect(values[0], values[1], values[2], values[3]);
  if (window_.width() <= 0 || window_.height() <= 0) {
    return testing::AssertionFailure() << "unreadable window geometry: " << shell->toStdString();
  }
  return testing::AssertionSuccess();
}

testing::AssertionResult RunningGame::wait_for_board() {
  // The first game comes from a 200 ms timer after the window shows; give a slow,
  // shared machine a few seconds.
  QElapsedTimer clock;
  clock.start();
  QImage shot;
  while (clock.elapsed() < 8000) {
    shot = window_shot();
    if (const std::optional<QPoint> origin = find_board_origin(shot)) {
      board_origin_ = window_.topLeft() + *origin;
      // The header appears first; New draws the ships in the same pass, so wait for the
      // painting to settle before the tests look at the board.
      QImage last = board();
      for (int settle = 0; settle < 20; ++settle) {
        pause_ms(100);
        QImage now = board();
        if (now == last) return testing::AssertionSuccess();
        last = now;
      }
      return testing::AssertionSuccess();
    }
    pause_ms(50);
  }
  return testing::AssertionFailure() << "no aqua header strip after 8 s; window saved to "
                                     << save_for_inspection(shot, "no_board").toStdString();
}

QImage RunningGame::window_shot() const {
  return grab_screen(window_);
}

QImage RunningGame::board() const {
  return grab_screen(QRect(board_origin_, QSize(kBoardPixels, kBoardPixels)));
}

void RunningGame::click_at(QPoint screen, Button button) {
  const QString click = QString::number(static_cast<int>(button));
  // "mousemove --sync" waits for the pointer to move, and would wait forever (here until
  // run() gives up) when the pointer is there already.
  if (pointer_ == screen) {
    run(QStringLiteral("xdotool"), {"click", click});
    return;
  }
  run(QStringLiteral("xdotool"), {"mousemove", "--sync", QString::number(screen.x()),
                                  QString::number(screen.y()), "click", click});
  pointer_ = screen;
}

void RunningGame::click_new() {
  // The menu bar is what the window holds above its 495-pixel client area; its first
  // item starts a few pixels from the left edge.
  const int menu_bar = window_.height() - 495;
  click_at(window_.topLeft() + QPoint(20, menu_bar / 2), Button::left);
}

void RunningGame::click_square(int column, int row, Button button) {
  click_at(on_screen(kPitch * column + kSquare / 2, kPitch * row + kSquare / 2), button);
}

QImage RunningGame::board_after_change(const QImage& before, int timeout_ms) const {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < timeout_ms) {
    QImage now = board();
    if (now != before) {
      // A move may paint more than one square (the solution overlay): wait until two
      // looks in a row agree.
      for (;;) {
        pause_ms(40);
        QImage later = board();
        if (later == now) return now;
        now = std::move(later);
      }
    }
    pause_ms(30);
  }
  return before;
}

std::optional<int> RunningGame::close(int timeout_ms) {
  const std::string failure = request_window_close(window_id_);
  if (!failure.empty()) {
    ADD_FAILURE() << failure;
    return std::nullopt;
  }
  if (!process_.waitForFinished(timeout_ms)) return std::nullopt;
  if (process_.exitStatus() != QProcess::NormalExit) return std::nullopt;
  return process_.exitCode();
}

std::optional<int> RunningGame::end_with_signal(int signal, int timeout_ms) {
  if (::kill(static_cast<pid_t>(process_.processId()), signal) != 0) {
    ADD_FAILURE() << "cannot send signal " << signal;
    return std::nullopt;
  }
  if (!process_.waitForFinished(timeout_ms)) return std::nullopt;
  // QProcess gives the signal's number as the exit code of a process a signal ended.
  return process_.exitStatus() == QProcess::CrashExit ? process_.exitCode() : 0;
}

QString RunningGame::output() {
  output_ += QString::fromLocal8Bit(process_.readAll());
  return output_;
}

}  // namespace korvelix::e2e
