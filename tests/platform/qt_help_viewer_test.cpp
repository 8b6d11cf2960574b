// The help viewer: the file's contents in a window owned by the asking window, the format's
// blocks, a missing file reported by name, and one viewer window however often it is asked.
#include "qt_help_viewer.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTextList>
#include <QWidget>
#include <filesystem>
#include <fstream>
#include <string>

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

std::vector<Block> blocks_of(const QTextEdit& browser) {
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

  QTextEdit* browser() const {
    return viewer_.window() ? viewer_.window()->findChild<QTextEdit*>() : nullptr;
  }

  TempFolder folder_;
  QString previous_;
  QWidget owner_;
  QtHelpViewer viewer_;
};

TEST_F(QtHelpViewerTest, ShowsTheFileInAWindowOfItsOwner) {
  const auto box =
      test::watch_message_box([&] { viewer_.show_contents(&owner_, "KORVELIX_FR.HLP", true); });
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
  viewer_.show_contents(&owner_, "KORVELIX_FR.HLP", true);
  QWidget* first = viewer_.window();
  viewer_.window()->hide();
  viewer_.show_contents(&owner_, "KORVELIX_EN.HLP", true);
  EXPECT_EQ(viewer_.window(), first);
  EXPECT_TRUE(viewer_.window()->isVisible());
  EXPECT_EQ(viewer_.window()->windowTitle(), "Korvelix - Help");
  EXPECT_EQ(browser()->toPlainText(), "Korvelix - Help\nTen ships.");
  // Each showing starts on the first paragraph after the title.
  EXPECT_EQ(browser()->textCursor().position(), QString("Korvelix - Help\n").size());
  viewer_.show_contents(&owner_, "KORVELIX_EN.HLP", true);
  EXPECT_EQ(owner_.findChildren<QTextEdit*>().size(), 1);
}

// Read by keys: the text takes the focus with a caret that the arrows move, a screen reader
// reads the text through the text interface (its say-all reads all of it), and Escape
// closes the window until the next request.
TEST_F(QtHelpViewerTest, TheTextIsReadByKeysAndEscapeClosesTheWindow) {
  viewer_.show_contents(&owner_, "KORVELIX_FR.HLP", true);
  ASSERT_NE(browser(), nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowActive(viewer_.window()));
  EXPECT_TRUE(browser()->hasFocus());
  EXPECT_TRUE(browser()->isReadOnly());
  // The caret starts after the title, which the window's name says.
  EXPECT_EQ(browser()->textCursor().block().text(),
            "Une flotte de dix navires se cache dans la mer.");
  // Up and Down go by paragraphs and list items, however the window wraps them.
  viewer_.window()->resize(160, 400);
  QCoreApplication::processEvents();
  ASSERT_GT(browser()->textCursor().block().layout()->lineCount(), 1);
  QTest::keyClick(browser(), Qt::Key_Down);
  EXPECT_EQ(browser()->textCursor().block().text(), "Les navires");
  QTest::keyClick(browser(), Qt::Key_Down);
  EXPECT_EQ(browser()->textCursor().block().text(), "1 porte-avions de 4 cases");
  QTest::keyClick(browser(), Qt::Key_Up);
  QTest::keyClick(browser(), Qt::Key_Up);
  EXPECT_EQ(browser()->textCursor().block().text(),
            "Une flotte de dix navires se cache dans la mer.");
  QTest::keyClick(browser(), Qt::Key_Up);
  EXPECT_EQ(browser()->textCursor().block().text(), "Korvelix - Aide");
  QTest::keyClick(browser(), Qt::Key_Down);
  QTest::keyClick(browser(), Qt::Key_A);
  EXPECT_EQ(blocks_of(*browser()).size(), 7u) << "the text took a key";

  QAccessibleInterface* reader = QAccessible::queryAccessibleInterface(browser());
  ASSERT_NE(reader, nullptr);
  EXPECT_TRUE(reader->state().focusable);
  EXPECT_TRUE(reader->state().focused);
  // The title is said once, as the window's name, with no dash read aloud; the text is
  // one to read by lines, not a label, and its lines are whole paragraphs.
  EXPECT_EQ(QAccessible::queryAccessibleInterface(viewer_.window())->text(QAccessible::Name),
            "Korvelix, Aide");
  EXPECT_EQ(reader->text(QAccessible::Name), "");
  EXPECT_EQ(reader->role(), QAccessible::EditableText);
  EXPECT_TRUE(reader->state().readOnly);
  QAccessibleTextInterface* text = reader->textInterface();
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text(0, text->characterCount()), browser()->toPlainText());
  EXPECT_TRUE(browser()->toPlainText().contains("2 destroyers de 3 cases"));
  EXPECT_EQ(text->cursorPosition(), browser()->textCursor().position());
  int start = 0;
  int end = 0;
  // Without the separator after it, as Qt gives a wrapped line; no attributes, over the
  // whole text (Orca speaks a line run by run of attributes).
  EXPECT_EQ(text->textAtOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
            "Une flotte de dix navires se cache dans la mer.");
  EXPECT_EQ(start, text->cursorPosition());
  EXPECT_EQ(text->textAfterOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
            "Les navires");
  EXPECT_EQ(text->textBeforeOffset(text->cursorPosition(), QAccessible::LineBoundary, &start, &end),
            "Korvelix - Aide");
  text->attributes(text->cursorPosition(), &start, &end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, text->characterCount());

  QTest::keyClick(browser(), Qt::Key_Escape);
  EXPECT_FALSE(viewer_.window()->isVisible());
  viewer_.show_contents(&owner_, "KORVELIX_FR.HLP", true);
  EXPECT_TRUE(viewer_.window()->isVisible());
  ASSERT_TRUE(QTest::qWaitForWindowActive(viewer_.window()));
  EXPECT_TRUE(browser()->hasFocus());
}

// A missing file: a message that names it and the folder it was looked for in, modal to the
// owner; no viewer window opens, and one already open keeps what it showed.
TEST_F(QtHelpViewerTest, MissingFileIsReportedByName) {
  const auto missing =
      test::watch_message_box([&] { viewer_.show_contents(&owner_, "NOPE.HLP", true); });
  ASSERT_TRUE(missing.has_value());
  EXPECT_TRUE(missing->text.contains("\"NOPE.HLP\"")) << missing->text.toStdString();
  EXPECT_TRUE(missing->text.contains(QDir::toNativeSeparators(QDir::currentPath())));
  EXPECT_TRUE(missing->modal);
  EXPECT_EQ(viewer_.window(), nullptr);

  viewer_.show_contents(&owner_, "KORVELIX_EN.HLP", true);
  std::filesystem::remove(folder_.path() / "KORVELIX_FR.HLP");
  const auto removed =
      test::watch_message_box([&] { viewer_.show_contents(&owner_, "KORVELIX_FR.HLP", true); });
  ASSERT_TRUE(removed.has_value());
  EXPECT_TRUE(removed->text.contains("\"KORVELIX_FR.HLP\""));
  EXPECT_EQ(viewer_.window()->windowTitle(), "Korvelix - Help");
}

// A folder where the file should be is named in the message too.
TEST_F(QtHelpViewerTest, UnreadableFileIsReportedByName) {
  std::filesystem::create_directory(folder_.path() / "FOLDER.HLP");
  const auto seen =
      test::watch_message_box([&] { viewer_.show_contents(&owner_, "FOLDER.HLP", true); });
  ASSERT_TRUE(seen.has_value());
  EXPECT_TRUE(seen->text.contains("\"FOLDER.HLP\"")) << seen->text.toStdString();
}

// Whatever stands at the help file's name, the viewer answers without waiting, in the
// caller's language, and reads no more than its cap: a huge file is refused as a missing
// one is. (How long an answer takes is measured in bench/bench_help_viewer.cpp.)
TEST_F(QtHelpViewerTest, ProblemsAreReportedInTheCallersLanguageWithoutWaiting) {
  namespace fs = std::filesystem;
  const fs::path folder = folder_.path();
  fs::create_directory(folder / "FOLDER.HLP");
  ASSERT_EQ(::mkfifo((folder / "PIPE.HLP").c_str(), 0644), 0);
  fs::create_symlink("/dev/zero", folder / "ZERO.HLP");
  write_bytes(folder / "OVER.HLP", std::string(QtHelpViewer::largest_help_file + 1, 'a'));
  // 200 MB that take no room: a viewer that read it whole would take seconds.
  { std::ofstream(folder / "HUGE.HLP"); }
  fs::resize_file(folder / "HUGE.HLP", 200'000'000);
  const QString here = QDir::toNativeSeparators(QDir::currentPath());

  struct Case {
    const char* file;
    bool english;
    QString text;
  };
  const Case cases[] = {
      {"NOPE.HLP", true, "Cannot find the help file \"NOPE.HLP\" in the folder " + here + "."},
      {"NOPE.HLP", false,
       "Impossible de trouver le fichier d'aide \"NOPE.HLP\" dans le dossier " + here + "."},
      {"FOLDER.HLP", true, "The help file \"FOLDER.HLP\" cannot be read."},
      {"FOLDER.HLP", false, "Le fichier d'aide \"FOLDER.HLP\" ne peut pas être lu."},
      {"PIPE.HLP", false, "Le fichier d'aide \"PIPE.HLP\" ne peut pas être lu."},
      {"ZERO.HLP", true, "The help file \"ZERO.HLP\" cannot be read."},
      {"OVER.HLP", true, "The help file \"OVER.HLP\" is larger than 64 KiB and is not shown."},
      {"HUGE.HLP", false, "Le fichier d'aide \"HUGE.HLP\" dépasse 64 Kio : il n'est pas affiché."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A read that waits for a writer, or reads /dev/zero on and on, ends the test program
    // instead of hanging it; an answer takes milliseconds.
    ::alarm(60);
    const auto seen = test::watch_message_box(
        [&] { viewer_.show_contents(&owner_, QString::fromLatin1(c.file), c.english); });
    ::alarm(0);
    ASSERT_TRUE(seen.has_value());
    EXPECT_EQ(seen->text, c.text);
    EXPECT_TRUE(seen->modal);
    EXPECT_EQ(viewer_.window(), nullptr);
  }
}

const QChar kBreakPoint(0x200B);

QString without_break_points(QString text) {
  return text.remove(kBreakPoint);
}

// A file at the cap is shown, even as one word without a break point: whole, and wrapped to
// the window's width. (How long it takes is measured in bench/bench_help_viewer.cpp.)
TEST_F(QtHelpViewerTest, AFileAtTheCapIsShown) {
  std::string text = "# Big\n\n";
  const std::string word(QtHelpViewer::largest_help_file - text.size(), 'a');
  text += word;
  write_bytes(folder_.path() / "BIG.HLP", text);
  const auto box =
      test::watch_message_box([&] { viewer_.show_contents(&owner_, "BIG.HLP", true); });
  EXPECT_FALSE(box.has_value());
  ASSERT_NE(viewer_.window(), nullptr);
  EXPECT_EQ(viewer_.window()->windowTitle(), "Big");

  const std::vector<Block> blocks = blocks_of(*browser());
  ASSERT_EQ(blocks.size(), 2u);
  EXPECT_EQ(without_break_points(blocks[1].text), QString::fromStdString(word));
  const QTextBlock shown = browser()->document()->lastBlock();
  ASSERT_NE(shown.layout(), nullptr);
  EXPECT_GT(shown.layout()->lineCount(), 100);
  const qreal room = browser()->document()->textWidth();
  for (int i = 0; i < shown.layout()->lineCount(); ++i) {
    ASSERT_LE(shown.layout()->lineAt(i).naturalTextWidth(), room) << "line " << i;
  }
}

// Break points go only into runs too long to lay out quickly, and never between the two
// halves of a character outside the basic plane nor before an accent that joins its letter.
TEST(QtHelpViewerFormatTest, OnlyLongRunsGetBreakPointsAndNoCharacterIsCut) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x98\x80");  // two halves
  const QString accented = QString::fromUtf8("e\xCC\x81");      // e and a joining accent
  struct Case {
    QString text;
    bool broken;
  };
  const Case cases[] = {
      {QStringLiteral("Une flotte de dix navires se cache dans la mer."), false},
      {QString(32, QLatin1Char('a')) + QStringLiteral(" ") + QString(32, QLatin1Char('b')), false},
      {QString(33, QLatin1Char('a')), true},
      {emoji.repeated(40), true},
      {accented.repeated(40), true},
      {QStringLiteral("a<b>&").repeated(20), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text.left(40).toStdString());
    QTextDocument document;
    document.setHtml(QtHelpViewer::to_html(c.text));
    const QString shown = document.toPlainText();
    EXPECT_EQ(shown.contains(kBreakPoint), c.broken);
    EXPECT_EQ(without_break_points(shown), c.text);
    for (qsizetype i = 0; i < shown.size(); ++i) {
      if (shown[i] != kBreakPoint) continue;
      EXPECT_GT(i, 0);
      EXPECT_FALSE(shown[i - 1].isHighSurrogate()) << i;
      if (i + 1 < shown.size()) {
        EXPECT_FALSE(shown[i + 1].isMark()) << i;
      }
    }
  }
}

// A long list is shown whole, every line an item in file order, and evenly spaced all
// the way down, with no gap where Qt's lists are joined.
TEST_F(QtHelpViewerTest, ALongListShowsEveryItemEvenlySpaced) {
  std::string text = "# List\n\n";
  constexpr int kItems = 200;
  for (int i = 1; i <= kItems; ++i) text += "- item " + std::to_string(i) + "\n";
  text += "\nAfter.\n";
  write_bytes(folder_.path() / "LIST.HLP", text);
  viewer_.show_contents(&owner_, "LIST.HLP", true);
  ASSERT_NE(browser(), nullptr);

  const std::vector<Block> blocks = blocks_of(*browser());
  ASSERT_EQ(blocks.size(), static_cast<std::size_t>(kItems + 2));
  for (int i = 1; i <= kItems; ++i) {
    EXPECT_EQ(blocks[i].text, QStringLiteral("item %1").arg(i));
    EXPECT_TRUE(blocks[i].in_list) << i;
  }
  EXPECT_FALSE(blocks.back().in_list);

  QAbstractTextDocumentLayout* layout = browser()->document()->documentLayout();
  std::vector<qreal> tops;
  for (QTextBlock b = browser()->document()->begin(); b.isValid(); b = b.next()) {
    if (b.textList() != nullptr) tops.push_back(layout->blockBoundingRect(b).top());
  }
  ASSERT_EQ(tops.size(), static_cast<std::size_t>(kItems));
  const qreal step = tops[1] - tops[0];
  EXPECT_GT(step, 0);
  for (std::size_t i = 1; i < tops.size(); ++i) {
    EXPECT_DOUBLE_EQ(tops[i] - tops[i - 1], step) << "before item " << i + 1;
  }
}

// The program's folder may have a name that is not UTF-8 (here Latin-1 "é"), which a
// QString cannot carry; the help file beside the program is found all the same.
TEST_F(QtHelpViewerTest, FoundInAFolderWhoseNameIsNotUtf8) {
  const std::filesystem::path latin1 = folder_.path() / "caf\xE9";
  std::filesystem::create_directory(latin1);
  write_bytes(latin1 / "KORVELIX_EN.HLP", "# In the Latin-1 folder\n");
  ASSERT_EQ(::chdir(latin1.c_str()), 0);
  const auto box =
      test::watch_message_box([&] { viewer_.show_contents(&owner_, "KORVELIX_EN.HLP", true); });
  EXPECT_FALSE(box.has_value()) << box->text.toStdString();
  ASSERT_NE(viewer_.window(), nullptr);
  EXPECT_EQ(viewer_.window()->windowTitle(), "In the Latin-1 folder");
}

TEST(QtHelpViewerFormatTest, TitleIsTheFirstTopHeading) {
  EXPECT_EQ(QtHelpViewer::title_of("## Not this\n#Nor this\n# Korvelix\n# Later"), "Korvelix");
  EXPECT_EQ(QtHelpViewer::title_of("No heading at all"), "");
}

}  // namespace
}  // namespace korvelix
