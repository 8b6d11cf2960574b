// The committed pictures and sounds are what their generators make today: runs both
// generators into a scratch folder and compares with the compiled-in pictures and the
// committed wave files. A drawing changed without regenerating the files fails here.
#include <gtest/gtest.h>

#include <QImage>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdlib>

#include "picture_loading.h"
#include "wave_file.h"

namespace korvelix::test {
namespace {

// Each test runs one generator into a scratch folder of its own, loads what it wrote beside the
// committed counterpart and compares the two value by value. The run must succeed before anything
// is loaded, since the files under comparison come from it. Matching sizes and lengths are settled
// by fatal assertions before the values are compared, because the loops take their bounds from the
// fresh copy alone. A difference of up to 2 per channel or per sample passes.
bool run(const QString& program, const QString& folder) {
  QProcess process;
  process.start(program, {folder});
  // The wait gives up after 60 seconds and also fails when the program could not start. The exit
  // code means something only after a normal exit, so the order of the three conditions matters.
  return process.waitForFinished(60000) && process.exitStatus() == QProcess::NormalExit &&
         process.exitCode() == 0;
}

// Floating-point rounding may differ by a hair between builds; a redrawing would not.
int largest_difference(const QImage& a, const QImage& b) {
  int largest = 0;
  // The bounds come from a, so b must be at least as large. Pixels (10, 20, 30) and (12, 20, 27)
  // give 3, the largest channel gap and not the sum.
  for (int y = 0; y < a.height(); ++y) {
    for (int x = 0; x < a.width(); ++x) {
      const QRgb p = a.pixel(x, y);
      const QRgb q = b.pixel(x, y);
      largest = std::max({largest, std::abs(qRed(p) - qRed(q)), std::abs(qGreen(p) - qGreen(q)),
                          std::abs(qBlue(p) - qBlue(q))});
    }
  }
  return largest;
}

TEST(Generators, RedrawTheCommittedPictures) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  ASSERT_TRUE(run(KORVELIX_DRAW_PICTURES, scratch.path()));
  const char* names[] = {"Imagefondmer",   "ImageFondBlanc", "ImageEtrave", "ImageNoEtrave",
                         "ImageOuiEtrave", "ImageSOLetrave", "ImagePAH",    "ImagePAV",
                         "ImageDEH",       "ImageDEV",       "ImageFRH",    "ImageFRV",
                         "ImageSM",        "PanelPA",        "PanelDE",     "PanelFR",
                         "PanelSM",        "Tick",           "TickDisabled"};
  for (const char* name : names) {
    const QImage fresh(scratch.path() + "/pictures/" + name + ".png");
    const QImage compiled_in(picture_path(name));
    ASSERT_FALSE(fresh.isNull()) << name;
    // A picture missing from the resources loads as null with an empty size, so it fails here.
    ASSERT_EQ(fresh.size(), compiled_in.size()) << name;
    EXPECT_LE(largest_difference(fresh, compiled_in), 2) << name;
  }
  const QImage fresh_icon(scratch.path() + "/icons/korvelix.png");
  ASSERT_EQ(fresh_icon.size(), QSize(256, 256));
  EXPECT_LE(largest_difference(fresh_icon, QImage(":/icons/korvelix.png")), 2);
  for (const int size : {16, 32, 48, 64, 128}) {
    const QString name = QStringLiteral("/icons/korvelix-%1.png").arg(size);
    const QImage fresh_small(scratch.path() + name);
    // The smaller icons are compared with the files in the assets folder, not with compiled-in
    // resources.
    const QImage committed(QStringLiteral(KORVELIX_ASSETS_DIR) + name);
    ASSERT_EQ(fresh_small.size(), QSize(size, size)) << name.toStdString();
    ASSERT_EQ(committed.size(), QSize(size, size)) << name.toStdString();
    EXPECT_LE(largest_difference(fresh_small, committed), 2) << name.toStdString();
  }
}

TEST(Generators, RemakeTheCommittedSounds) {
  QTemporaryDir scratch;
  ASSERT_TRUE(scratch.isValid());
  ASSERT_TRUE(run(KORVELIX_MAKE_SOUNDS, scratch.path()));
  for (const char* name : {"WAT.WAV", "APP.WAV"}) {
    const WaveFile fresh = read_wave_file((scratch.path() + "/sounds/" + name).toStdString());
    const WaveFile committed = read_wave_file(std::string(KORVELIX_ASSETS_DIR) + "/sounds/" + name);
    ASSERT_EQ(fresh.error, "") << name;
    ASSERT_EQ(committed.error, "") << name;
    EXPECT_EQ(fresh.sample_rate, committed.sample_rate) << name;
    // Must stay fatal: the loop below indexes both lists by the fresh length.
    ASSERT_EQ(fresh.samples.size(), committed.samples.size()) << name;
    int largest = 0;
    for (std::size_t i = 0; i < fresh.samples.size(); ++i) {
      largest = std::max(largest, std::abs(fresh.samples[i] - committed.samples[i]));
    }
    EXPECT_LE(largest, 2) << name;
  }
}

}  // namespace
}  // namespace korvelix::test
