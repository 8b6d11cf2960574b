// The end-to-end tests' AT-SPI client: atspi_listener.py started on the program's process
// (or before it, then attached to it), its records (one JSON object a line) read back as a
// screen reader would act on them.
#pragma once

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <algorithm>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace korvelix::e2e {

class ScreenReaderClient {
 public:
  ~ScreenReaderClient() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.write("quit\n");
    process_.closeWriteChannel();
    if (!process_.waitForFinished(3000)) {
      process_.kill();
      process_.waitForFinished(3000);
    }
  }

  // Starts listening to the program `pid`, or to whatever starts next when none is given
  // (then attach gives the program).
  testing::AssertionResult start(std::optional<qint64> pid) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    QStringList arguments{QStringLiteral(KORVELIX_E2E_SOURCE_DIR "/atspi_listener.py")};
    if (pid) arguments << QString::number(*pid);
    process_.start(QStringLiteral(KORVELIX_SYSTEM_PYTHON), arguments);
    if (!process_.waitForStarted(5000)) return testing::AssertionFailure() << "no listener";
    const std::optional<QJsonObject> ready = next("ready", 30000);
    if (!ready) {
      return testing::AssertionFailure()
             << "the listener found no board: " << process_.readAllStandardError().toStdString();
    }
    return testing::AssertionSuccess();
  }

  testing::AssertionResult attach(qint64 pid) {
    send(("attach " + std::to_string(pid)).c_str());
    if (!next("attached", 30000))
      return testing::AssertionFailure() << "the listener found no board";
    return testing::AssertionSuccess();
  }

  void send(const char* command) {
    process_.write(command);
    process_.write("\n");
    process_.waitForBytesWritten(1000);
  }

  // Reads what the client prints for `ms` milliseconds.
  void listen_for(int ms) {
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < ms) read_some(static_cast<int>(ms - clock.elapsed()));
  }

  // Reads until no event has come for `quiet_ms`, for `at_most_ms` at the most.
  void wait_for_quiet(int quiet_ms, int at_most_ms) {
    QElapsedTimer clock;
    clock.start();
    std::size_t seen = event_times_.size();
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < quiet_ms && clock.elapsed() < at_most_ms) {
      read_some(50);
      if (event_times_.size() != seen) {
        seen = event_times_.size();
        quiet.restart();
      }
    }
  }

  // How many events reached the client from `from` for `seconds` (CLOCK_MONOTONIC), and
  // the time of the last one.
  int events_between(double from, double seconds) const {
    return static_cast<int>(std::count_if(event_times_.begin(), event_times_.end(), [&](double t) {
      return t >= from && t < from + seconds;
    }));
  }
  // The most events that reached the client in any one second from `from` on.
  int most_events_in_a_second(double from) const {
    int most = 0;
    auto first = std::lower_bound(event_times_.begin(), event_times_.end(), from);
    for (auto last = first; last != event_times_.end(); ++last) {
      while (*last - *first >= 1.0) ++first;
      most = std::max(most, static_cast<int>(last - first) + 1);
    }
    return most;
  }
  // Drops what was heard so far.
  void forget() { records_.clear(); }
  double last_event_time() const { return event_times_.empty() ? 0.0 : event_times_.back(); }

  // The next record of `kind`, dropping the records of other kinds before it.
  std::optional<QJsonObject> next(const QString& kind, int timeout_ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      while (!records_.empty()) {
        const QJsonObject record = records_.front();
        records_.pop_front();
        if (record.value("kind").toString() == kind) return record;
        if (record.value("kind").toString() == "error") {
          ADD_FAILURE() << "listener: " << record.value("text").toString().toStdString();
        }
      }
      const int left = timeout_ms - static_cast<int>(clock.elapsed());
      if (left <= 0 || process_.state() == QProcess::NotRunning) return std::nullopt;
      read_some(std::min(left, 200));
    }
  }

  // The next record of `kind` for which `wanted` holds, dropping the others before it.
  std::optional<QJsonObject> next_where(const QString& kind,
                                        const std::function<bool(const QJsonObject&)>& wanted,
                                        int timeout_ms = 5000) {
    QElapsedTimer clock;
    clock.start();
    for (;;) {
      const int left = timeout_ms - static_cast<int>(clock.elapsed());
      if (left <= 0) return std::nullopt;
      std::optional<QJsonObject> record = next(kind, left);
      if (!record || wanted(*record)) return record;
    }
  }

  // The next focus event of a table cell (the board's own and any other are dropped).
  std::optional<QJsonObject> next_cell_focus(int timeout_ms = 5000) {
    for (;;) {
      std::optional<QJsonObject> record = next("focus", timeout_ms);
      if (!record || record->value("role").toString() == "table cell") return record;
    }
  }

  // The next spoken text, or "(nothing)".
  QString spoken(int timeout_ms = 5000) {
    const std::optional<QJsonObject> record = next("spoken", timeout_ms);
    return record ? record->value("text").toString() : QStringLiteral("(nothing)");
  }

  // The 121 cell names as the client sees them once `done` holds for them, or as they are
  // after fifteen seconds: the board tells clients of changed cells a few at a time.
  QStringList cells_once(const std::function<bool(const QStringList&)>& done) {
    QElapsedTimer clock;
    clock.start();
    QStringList names = cells();
    while (!done(names) && clock.elapsed() < 15000) {
      QThread::msleep(50);
      names = cells();
    }
    return names;
  }

  // The cell that has the focus, read afresh: its index (row * 11 + column, -1 when none),
  // name and description.
  std::optional<QJsonObject> focused() {
    send("focused");
    return next("focused");
  }

  // The 121 cell names as the client sees them now, row by row.
  QStringList cells() {
    send("cells");
    const std::optional<QJsonObject> record = next("cells");
    QStringList names;
    if (record) {
      for (const QJsonValue& name : record->value("names").toArray()) names << name.toString();
    }
    return names;
  }

 private:
  QProcess process_;
  QByteArray buffer_;
  std::deque<QJsonObject> records_;
  // When each event reached the client; the events are kept apart from the other records.
  std::vector<double> event_times_;

  void read_some(int timeout_ms) {
    if (process_.state() == QProcess::NotRunning) return;
    process_.waitForReadyRead(std::max(timeout_ms, 1));
    buffer_ += process_.readAllStandardOutput();
    for (int end = buffer_.indexOf('\n'); end >= 0; end = buffer_.indexOf('\n')) {
      const QJsonDocument line = QJsonDocument::fromJson(buffer_.left(end));
      buffer_.remove(0, end + 1);
      if (!line.isObject()) continue;
      if (line.object().value("kind").toString() == "event") {
        event_times_.push_back(line.object().value("t").toDouble());
      } else {
        records_.push_back(line.object());
      }
    }
  }
};


}  // namespace korvelix::e2e
