// Wave playback on QSoundEffect: one effect per file, kept for the next request so a
// repeated sound does not load its file again.
#include "qt_sound_player.h"

#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>
#include <QtEndian>

namespace korvelix {
namespace {

// Larger files are no sound effect; they are not read at all.
constexpr qint64 kLargestWave = 16 * 1024 * 1024;

quint32 u32_at(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint32>(bytes.constData() + at);
}
quint16 u16_at(const QByteArray& bytes, qsizetype at) {
  return qFromLittleEndian<quint16>(bytes.constData() + at);
}

// Whether the file is a whole RIFF/WAVE file of PCM samples whose data chunk is all there.
// Qt's wave loader waits for the missing bytes of a cut-off file forever, and while it
// waits, deleting any sound effect blocks; such files therefore never reach it.
bool is_complete_wave(const QString& path) {
  QFile file(path);
  if (file.size() > kLargestWave || !file.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = file.readAll();
  if (bytes.size() < 12 || !bytes.startsWith("RIFF") || bytes.mid(8, 4) != "WAVE") return false;
  bool format_ok = false;
  qsizetype at = 12;
  while (at + 8 <= bytes.size()) {
    const QByteArray id = bytes.mid(at, 4);
    const qint64 size = u32_at(bytes, at + 4);
    const qsizetype body = at + 8;
    if (size > bytes.size() - body) return false;
    if (id == "fmt ") {
      if (size < 16) return false;
      const quint16 format = u16_at(bytes, body);
      const quint16 channels = u16_at(bytes, body + 2);
      const quint32 rate = u32_at(bytes, body + 4);
      const quint16 bits = u16_at(bytes, body + 14);
      format_ok = format == 1 && channels >= 1 && channels <= 8 && rate > 0 &&
                  (bits == 8 || bits == 16 || bits == 24 || bits == 32);
    } else if (id == "data") {
      return format_ok && size > 0;
    }
    at = body + size + (size % 2);  // chunks are padded to an even length
  }
  return false;
}

// `file_name` in the current directory, as a path Qt can open. The current directory's
// name need not be valid UTF-8 (a program folder named in Latin-1), and such a name does
// not survive the QString: the kernel's link to the current directory stands in for it.
QString in_current_directory(const QString& file_name) {
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) != nullptr) {
    const QByteArray native(buffer);
    const QString decoded = QFile::decodeName(native);
    if (QFile::encodeName(decoded) == native) return QDir(decoded).absoluteFilePath(file_name);
  }
  return QStringLiteral("/proc/self/cwd/") + file_name;
}

}  // namespace

QtSoundPlayer::QtSoundPlayer() = default;
QtSoundPlayer::~QtSoundPlayer() = default;

void QtSoundPlayer::play_async(const QString& file_name) {
  if (file_name.isEmpty()) return;
  const QString path = in_current_directory(file_name);
  // A missing or broken file is silent. The file is checked at every request, so one that
  // appears or is repaired later plays.
  if (!QFileInfo(path).isFile() || !is_complete_wave(path)) {
    effects_.erase(path);
    return;
  }
  std::unique_ptr<QSoundEffect>& effect = effects_[path];
  // One that Qt could not decode after all gets a fresh effect, in case the file changed.
  if (!effect || effect->status() == QSoundEffect::Error) {
    effect = std::make_unique<QSoundEffect>();
    effect->setSource(QUrl::fromLocalFile(path));
  }
  // play() returns at once; while the file is still loading Qt plays it as soon as it is
  // ready. stop() first makes a repeated request start the sound from its beginning.
  effect->stop();
  effect->play();
}

QSoundEffect::Status QtSoundPlayer::status(const QString& file_name) const {
  const auto found = effects_.find(in_current_directory(file_name));
  return found == effects_.end() ? QSoundEffect::Null : found->second->status();
}

}  // namespace korvelix
