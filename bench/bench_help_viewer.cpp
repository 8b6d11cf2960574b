// The help viewer on the window's thread, offscreen: how long the window is kept busy by a
// help file at the size cap, from the request to the text laid out and painted, for the
// three shapes that cost the most (many short list items, one word without a break point)
// and for ordinary prose. The line-count steps show how the cost grows with the file.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextDocument>
#include <QWidget>
#include <string>

#include "qt_help_viewer.h"

namespace {

using korvelix::QtHelpViewer;

constexpr std::size_t kCap = QtHelpViewer::largest_help_file;

// `lines` list items of one letter each: "- a".
std::string short_items(std::size_t lines) {
  std::string text;
  for (std::size_t i = 0; i < lines; ++i) text += "- a\n";
  return text;
}

// A title and one word filling the file up to the cap.
std::string one_word() {
  std::string text = "# Big\n\n";
  text += std::string(kCap - text.size(), 'a');
  return text;
}

// The game's English help, repeated up to the cap.
std::string prose() {
  QFile file(QStringLiteral(KORVELIX_APP_DIR "/KORVELIX_EN.HLP"));
  if (!file.open(QIODevice::ReadOnly)) return {};
  const std::string help = file.readAll().toStdString();
  std::string text;
  while (text.size() + help.size() + 2 <= kCap) text += help + "\n\n";
  return text;
}

// Shows `text` as a help file again and again in one viewer, each time until the window
// has laid out the whole text and painted it. The viewer may lay out part of a long text
// later, on the event loop; the layout is forced here to the last block, so the figure is
// the most the window can be kept busy, even if it were all in one go.
void show_help(benchmark::State& bench, const std::string& text) {
  if (text.empty()) {
    bench.SkipWithError("no help text");
    return;
  }
  char pattern[] = "/tmp/korvelix-bench-XXXXXX";
  if (::mkdtemp(pattern) == nullptr) {
    bench.SkipWithError("no temporary folder");
    return;
  }
  const QString folder = QString::fromLocal8Bit(pattern);
  const QString previous = QDir::currentPath();
  QDir::setCurrent(folder);
  {
    QFile file(QStringLiteral("BENCH.HLP"));
    file.open(QIODevice::WriteOnly);
    file.write(text.data(), static_cast<qint64>(text.size()));
  }
  QWidget owner;
  QtHelpViewer viewer;
  for (auto _ : bench) {
    viewer.show_contents(&owner, QStringLiteral("BENCH.HLP"), true);
    QTextDocument* document = viewer.window()->findChild<QTextEdit*>()->document();
    benchmark::DoNotOptimize(document->documentLayout()->blockBoundingRect(document->lastBlock()));
    QCoreApplication::processEvents();
    benchmark::DoNotOptimize(viewer.window()->grab());
  }
  bench.SetBytesProcessed(static_cast<std::int64_t>(bench.iterations() * text.size()));
  QDir::setCurrent(previous);
  QDir(folder).removeRecursively();
}

void BM_HelpShortItems(benchmark::State& bench) {
  show_help(bench, short_items(static_cast<std::size_t>(bench.range(0))));
}
// 16,250 lines are 65,000 bytes, just under the cap.
BENCHMARK(BM_HelpShortItems)
    ->Arg(2000)
    ->Arg(4000)
    ->Arg(8000)
    ->Arg(16250)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The most blocks a file at the cap can make: paragraphs of one letter, "a" and a blank
// line, 21,845 of them.
void BM_HelpShortParagraphs(benchmark::State& bench) {
  std::string text;
  while (text.size() + 3 <= kCap) text += "a\n\n";
  show_help(bench, text);
}
BENCHMARK(BM_HelpShortParagraphs)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HelpOneWord(benchmark::State& bench) {
  show_help(bench, one_word());
}
BENCHMARK(BM_HelpOneWord)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_HelpProse(benchmark::State& bench) {
  show_help(bench, prose());
}
BENCHMARK(BM_HelpProse)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
