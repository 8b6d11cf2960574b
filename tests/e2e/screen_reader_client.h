// The end-to-end tests' AT-SPI client: atspi_listener.py started on the program's process,
// its records (one JSON object a line) read back as a screen reader would act on them.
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

  testing::AssertionResult start(qint64 pid) {
    process_.setProcessChannelMode(QProcess::SeparateChannels);
    process_.start(
        QStringLiteral(KORVELIX_SYSTEM_PYTHON),
        {QStringLiteral(KORVELIX_E2E_SOURCE_DIR "/atspi_listener.py"), QString::number(pid)});
    if (!process_.waitForStarted(5000)) return testing::AssertionFailure() << "no listener";
    const std::optional<QJsonObject> ready = next("ready", 30000);
    if (!ready) {
      return testing::AssertionFailure()
             << "the listener found no board: " << process_.readAllStandardError().toStdString();
    }
    return testing::AssertionSuccess();
  }

  void send(const char* command) {
    process_.write(command);
    process_.write("\n");
    process_.waitForBytesWritten(1000);
  }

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
      process_.waitForReadyRead(std::min(left, 200));
      buffer_ += process_.readAllStandardOutput();
      for (int end = buffer_.indexOf('\n'); end >= 0; end = buffer_.indexOf('\n')) {
        const QJsonDocument line = QJsonDocument::fromJson(buffer_.left(end));
        buffer_.remove(0, end + 1);
        if (line.isObject()) records_.push_back(line.object());
      }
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
  // after two seconds: the board tells clients of changed cells a few dozen at a time.
  QStringList cells_once(const std::function<bool(const QStringList&)>& done) {
    QElapsedTimer clock;
    clock.start();
    QStringList names = cells();
    while (!done(names) && clock.elapsed() < 2000) {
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
};

}  // namespace korvelix::e2e
