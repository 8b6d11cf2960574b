// The wave player on the window's thread, offscreen and without a sound device: how long a
// request keeps the window busy (a new sound, a repeat of a loaded one, a broken file) and
// how long the player takes to go away while a sound plays.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

#include "qt_sound_player.h"
#include "run_events.h"
#include "tone_wave.h"

namespace {

using korvelix::QtSoundPlayer;

using korvelix::test::run_events_for;
using korvelix::test::tone_wave;

void write_file(const QString& name, const std::string& bytes) {
  QFile file(name);
  file.open(QIODevice::WriteOnly);
  file.write(bytes.data(), static_cast<qint64>(bytes.size()));
}


// A first request: the file is checked and handed to a new Qt sound effect.
void BM_PlayNewSound(benchmark::State& bench) {
  for (auto _ : bench) {
    bench.PauseTiming();
    auto player = std::make_unique<QtSoundPlayer>();
    bench.ResumeTiming();
    player->play_async(QStringLiteral("LONG.WAV"));
    bench.PauseTiming();
    player.reset();
    bench.ResumeTiming();
  }
}
BENCHMARK(BM_PlayNewSound)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A sound already loaded and playing, asked for again: it starts over.
void BM_PlayAgain(benchmark::State& bench) {
  QtSoundPlayer player;
  player.play_async(QStringLiteral("LONG.WAV"));
  run_events_for(300);
  for (auto _ : bench) player.play_async(QStringLiteral("LONG.WAV"));
}
BENCHMARK(BM_PlayAgain)->Unit(benchmark::kMicrosecond)->UseRealTime();

// A wave cut off in its samples: read, found incomplete, never given to Qt.
void BM_PlayCutFile(benchmark::State& bench) {
  QtSoundPlayer player;
  for (auto _ : bench) player.play_async(QStringLiteral("CUT.WAV"));
}
BENCHMARK(BM_PlayCutFile)->Unit(benchmark::kMicrosecond)->UseRealTime();

// The player goes away (the program ends) while both sounds play.
void BM_EndWhilePlaying(benchmark::State& bench) {
  for (auto _ : bench) {
    bench.PauseTiming();
    auto player = std::make_unique<QtSoundPlayer>();
    player->play_async(QStringLiteral("LONG.WAV"));
    player->play_async(QStringLiteral("SHORT.WAV"));
    run_events_for(200);
    bench.ResumeTiming();
    player.reset();
  }
}
BENCHMARK(BM_EndWhilePlaying)->Unit(benchmark::kMicrosecond)->UseRealTime()->Iterations(20);

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QCoreApplication app(argc, argv);
  char pattern[] = "/tmp/korvelix-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) return 1;
  const QString folder = QString::fromLocal8Bit(pattern);
  QDir::setCurrent(folder);
  write_file(QStringLiteral("LONG.WAV"), tone_wave(3.0));
  write_file(QStringLiteral("SHORT.WAV"), tone_wave(0.3));
  write_file(QStringLiteral("CUT.WAV"), tone_wave(3.0).substr(0, 1000));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  QDir(folder).removeRecursively();
  return 0;
}
