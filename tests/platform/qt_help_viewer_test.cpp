// The help viewer: the file's contents in a window owned by the asking window, the format's
// blocks, a missing file reported by name, and one viewer window however often it is asked.
#include "qt_help_viewer.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextList>
#include <QWidget>

#include "modal_box_watcher.h"
#include "qt_printers.h"
#include "temp_folder.h"

namespace korvelix {
namespace {

using test::TempFolder;
using test::write_bytes;

// Byte-order mark, CR LF line ends, trailing blanks, text that looks like markup, and
// every kind of block.
const char kHelpFile[] =
    "\xEF\xBB\xBF# Korvelix - Aide   \r\n"
    "\r\n"
    "Une flotte de dix navires\r\n"
    "se cache dans la mer.\r\n"
    "\r\n"
    "## Les navires\r\n"
    "- 1 porte-avions de 4 cases\r\n"
    "- 2 destroyers\r\n"
    "  de 3 cases\r\n"
    "- <b>3</b> fr\xC3\xA9gates & co\r\n"
    "\r\n"
    "Fin.\r\n";

struct Block {
  QString text;
  int heading = 0;
  bool in_list = false;
};

std::vector<Block> blocks_of(const QTextBrowser& browser) {
  std::vector<Block> blocks;
  for (QTextBlock b = browser.document()->begin(); b.isValid(); b = b.next()) {
    if (b.text().isEmpty()) continue;
    blocks.push_back({b.text(), b.blockFormat().headingLevel(), b.textList() != nullptr});
  }
  return blocks;
}

class QtHelpViewerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(QString::fromStdString(folder_.path().string())));
    write_bytes(folder_.path() / "KORVELIX_FR.HLP", kHelpFile);
    write_bytes(folder_.path() / "KORVELIX_EN.HLP", "# Korvelix - Help\n\nTen ships.\n");
  }
  void TearDown() override { QDir::setCurrent(previous_); }

  QTextBrowser* browser() const {
    return viewer_.window() ? viewer_.window()->findChild<QTextBrowser*>() : nullptr;
  }

  TempFolder folder_;
  QString previous_;
  QWidget owner_;
  QtHelpViewer viewer_;
};

TEST_F(QtHelpViewerTest, ShowsTheFileInAWindowOfItsOwner) {
  const auto box =
      test::watch_message_box([&] { viewer_.show_contents(&owner_, "KORVELIX_FR.HLP"); });
  EXPECT_FALSE(box.has_value());
  ASSERT_NE(viewer_.window(), nullptr);
  EXPECT_TRUE(viewer_.window()->isVisible());
  EXPECT_TRUE(viewer_.window()->isWindow());
  EXPECT_EQ(viewer_.window()->parentWidget(), &owner_);
  EXPECT_FALSE(viewer_.window()->isModal());
  EXPECT_EQ(viewer_.window()->windowTitle(), "Korvelix - Aide");

  ASSERT_NE(browser(), nullptr);
  EXPECT_TRUE(browser()->isReadOnly());
  const std::vector<Block> blocks = blocks_of(*browser());
  const std::vector<Block> expected = {
      {"Korvelix - Aide", 1, false},
      {"Une flotte de dix navires se cache dans la mer.", 0, false},
      {"Les navires", 2, false},
      {"1 porte-avions de 4 cases", 0, true},
      {"2 destroyers de 3 cases", 0, true},
      {QString::fromUtf8("<b>3</b> fr\xC3\xA9gates & co"), 0, true},
      {"Fin.", 0, false},
  };
  ASSERT_EQ(blocks.size(), expected.size());
  for (std::size_t i = 0; i < blocks.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(blocks[i].text, expected[i].text);
    EXPECT_EQ(blocks[i].heading, expected[i].heading);
    EXPECT_EQ(blocks[i].in_list, expected[i].in_list);
  }
}

// The language switch asks for the other file: the same window shows it, from the top.
TEST_F(QtHelpViewerTest, LaterRequestsReuseTheWindow) {
  viewer_.show_contents(&owner_, "KORVELIX_FR.HLP");
  QWidget* first = viewer_.window();
  viewer_.window()->hide();
  viewer_.show_contents(&owner_, "KORVELIX_EN.HLP");
  EXPECT_EQ(viewer_.window(), first);
  EXPECT_TRUE(viewer_.window()->isVisible());
  EXPECT_EQ(viewer_.window()->windowTitle(), "Korvelix - Help");
  EXPECT_EQ(browser()->toPlainText(), "Korvelix - Help\nTen ships.");
  EXPECT_EQ(browser()->textCursor().position(), 0);
  viewer_.show_contents(&owner_, "KORVELIX_EN.HLP");
  EXPECT_EQ(owner_.findChildren<QTextBrowser*>().size(), 1);
}

// A missing file: a message that names it and the folder it was looked for in, modal to the
// owner; no viewer window opens, and one already open keeps what it showed.
TEST_F(QtHelpViewerTest, MissingFileIsReportedByName) {
  const auto missing = test::watch_message_box([&] { viewer_.show_contents(&owner_, "NOPE.HLP"); });
  ASSERT_TRUE(missing.has_value());
  EXPECT_TRUE(missing->text.contains("\"NOPE.HLP\"")) << missing->text.toStdString();
  EXPECT_TRUE(missing->text.contains(QDir::toNativeSeparators(QDir::currentPath())));
  EXPECT_TRUE(missing->modal);
  EXPECT_EQ(viewer_.window(), nullptr);

  viewer_.show_contents(&owner_, "KORVELIX_EN.HLP");
  std::filesystem::remove(folder_.path() / "KORVELIX_FR.HLP");
  const auto removed =
      test::watch_message_box([&] { viewer_.show_contents(&owner_, "KORVELIX_FR.HLP"); });
  ASSERT_TRUE(removed.has_value());
  EXPECT_TRUE(removed->text.contains("\"KORVELIX_FR.HLP\""));
  EXPECT_EQ(viewer_.window()->windowTitle(), "Korvelix - Help");
}

// A folder where the file should be is named in the message too.
TEST_F(QtHelpViewerTest, UnreadableFileIsReportedByName) {
  std::filesystem::create_directory(folder_.path() / "FOLDER.HLP");
  const auto seen = test::watch_message_box([&] { viewer_.show_contents(&owner_, "FOLDER.HLP"); });
  ASSERT_TRUE(seen.has_value());
  EXPECT_TRUE(seen->text.contains("\"FOLDER.HLP\"")) << seen->text.toStdString();
}

TEST(QtHelpViewerFormatTest, TitleIsTheFirstTopHeading) {
  EXPECT_EQ(QtHelpViewer::title_of("## Not this\n#Nor this\n# Korvelix\n# Later"), "Korvelix");
  EXPECT_EQ(QtHelpViewer::title_of("No heading at all"), "");
}

}  // namespace
}  // namespace korvelix
