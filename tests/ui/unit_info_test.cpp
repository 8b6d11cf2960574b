// The about window wired to the real main window: its design, its title in both
// languages, where it appears, and what the main window's Info and the OK button do, with
// the browser replaced by a recorder.
#include "unit_info.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include "author_url.h"
#include "bevel_panel.h"
#include "info_window_wiring.h"
#include "label_url.h"
#include "recording_url_opener.h"
#include "ui_test_support.h"
#include "unit_main.h"

namespace korvelix {
namespace {

using test::RecordingUrlOpener;

const QString kVersion = QStringLiteral(" V 1.5.0");

// The real main window with the about window wired to it as the program wires it; Info is
// the main window's own command.
class TFormInfoTest : public ::testing::Test {
 protected:
  TFormInfoTest() {
    attach_info_window(window_.form(), opener_);
    form_ = qobject_cast<TFormInfo*>(main_window().info_window());
    main_window().move(100, 50);
    main_window().show();
    // The first game is not needed here.
    main_window().Timerdebut->stop();
  }

  TForm1& main_window() { return window_.form(); }
  TFormInfo& form() { return *form_; }
  // The main window's Info command.
  void info() { main_window().MenuInfo->trigger(); }

  RecordingUrlOpener opener_;
  test::WindowUnderTest window_;
  TFormInfo* form_ = nullptr;
};

TEST_F(TFormInfoTest, IsMadeHiddenWithoutFrameAndOwnedByTheMainWindow) {
  EXPECT_FALSE(form().isVisible());
  EXPECT_EQ(form().size(), QSize(290, 282));
  EXPECT_EQ(form().minimumSize(), form().maximumSize());
  EXPECT_TRUE(form().windowFlags().testFlag(Qt::FramelessWindowHint));
  EXPECT_TRUE(form().isWindow());
  EXPECT_EQ(form().parentWidget(), &main_window());
}

// Nothing of the about window is built before Info asks for it; the first Info builds it,
// every later one shows the same window.
TEST(InfoWindowWiring, BuildsTheAboutWindowAtTheFirstInfo) {
  RecordingUrlOpener opener;
  test::WindowUnderTest window;
  TForm1& main_window = window.form();
  attach_info_window(main_window, opener);
  main_window.show();
  main_window.Timerdebut->stop();
  EXPECT_TRUE(main_window.findChildren<TFormInfo*>().isEmpty());
  main_window.MenuInfo->trigger();
  const QList<TFormInfo*> made = main_window.findChildren<TFormInfo*>();
  ASSERT_EQ(made.size(), 1);
  EXPECT_TRUE(made.front()->isVisible());
  EXPECT_EQ(main_window.info_window(), made.front());
  made.front()->hide();
  main_window.MenuInfo->trigger();
  EXPECT_EQ(main_window.findChildren<TFormInfo*>(), made);
  EXPECT_TRUE(made.front()->isVisible());
}

// Every control at its design place, relative to Panel2's client area (inside its 2-pixel
// single border).
TEST_F(TFormInfoTest, ControlsSitAtTheirDesignPlaces) {
  EXPECT_EQ(form().Panel2->geometry(), QRect(8, 8, 273, 257));
  ASSERT_EQ(form().Panel2->edge(), 2);
  struct Place {
    QWidget* control;
    QRect design;
  };
  const Place places[] = {
      {form().Panel1, {8, 8, 257, 65}},     {form().Image1, {16, 80, 41, 41}},
      {form().Label1, {72, 96, 193, 17}},   {form().Label2, {80, 128, 137, 17}},
      {form().BitBtn1, {104, 208, 75, 25}},
  };
  for (const Place& place : places) {
    SCOPED_TRACE(place.control->objectName().toStdString());
    EXPECT_EQ(place.control->parentWidget(), form().Panel2);
    EXPECT_EQ(place.control->geometry(), place.design.translated(2, 2));
  }
  // The link labels keep their design rows; they are as wide as their address needs.
  const Place links[] = {{form().LabelUrl1, {82, 151, 134, 18}},
                         {form().LabelUrl2, {82, 175, 131, 18}}};
  for (const Place& link : links) {
    SCOPED_TRACE(link.control->objectName().toStdString());
    const QRect design = link.design.translated(2, 2);
    const QRect actual = link.control->geometry();
    EXPECT_EQ(actual.top(), design.top());
    EXPECT_EQ(actual.height(), design.height());
    EXPECT_GE(actual.width(), design.width());
    EXPECT_GE(actual.left(), 0);
    EXPECT_LE(actual.right(), form().Panel2->width() - 1);
    const auto* label = static_cast<QLabel*>(link.control);
    EXPECT_GE(actual.width(), label->fontMetrics().horizontalAdvance(label->text()));
  }
  // Both show the same address, one above the other and in line.
  EXPECT_EQ(form().LabelUrl1->x(), form().LabelUrl2->x());
  EXPECT_EQ(form().LabelUrl1->width(), form().LabelUrl2->width());
}

TEST_F(TFormInfoTest, TextsFontsAndColoursOfTheDesign) {
  EXPECT_EQ(form().Panel2->color(), QColor(166, 202, 240));
  EXPECT_EQ(form().Panel1->caption(), "QORNA");
  const QFont logo = form().Panel1->font();
  EXPECT_EQ(logo.families().value(0), "Arial Black");
  EXPECT_EQ(logo.pixelSize(), 53);
  EXPECT_TRUE(logo.italic());
  EXPECT_GE(logo.weight(), QFont::Bold);
  EXPECT_EQ(form().Panel1->palette().color(QPalette::WindowText), QColor(128, 128, 128));

  EXPECT_EQ(form().Label1->text(), "KORVELIX");
  EXPECT_EQ(form().Label2->text(), "Pellacor");
  for (QLabel* label : {form().Label1, form().Label2}) {
    EXPECT_EQ(label->font().family(), "Arial");
    EXPECT_EQ(label->font().pixelSize(), 15);
    EXPECT_TRUE(label->font().bold());
    EXPECT_TRUE(label->alignment().testFlag(Qt::AlignHCenter));
  }
  EXPECT_FALSE(form().Image1->pixmap().isNull());
  EXPECT_EQ(form().Image1->pixmap().size(), QSize(41, 41));

  for (TLabelUrl* link : {form().LabelUrl1, form().LabelUrl2}) {
    SCOPED_TRACE(link->objectName().toStdString());
    EXPECT_EQ(link->Url(), QString::fromUtf8(kAuthorUrl));
    EXPECT_EQ(link->text(), link->Url());
    EXPECT_EQ(link->font().family(), "Arial");
    EXPECT_EQ(link->font().pixelSize(), 15);
    EXPECT_TRUE(link->font().bold());
    EXPECT_TRUE(link->font().underline());
    EXPECT_EQ(link->palette().color(QPalette::WindowText), QColor(0, 0, 255));
    EXPECT_EQ(link->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_FALSE(link->OnClick);
  }

  EXPECT_EQ(form().BitBtn1->text(), "OK");
  EXPECT_TRUE(form().BitBtn1->isDefault());
  EXPECT_FALSE(form().BitBtn1->icon().isNull());
}

// Both links open the author's page; nothing else is opened.
TEST_F(TFormInfoTest, LinksOpenTheAuthorsPage) {
  info();
  QTest::mouseClick(form().LabelUrl1, Qt::LeftButton);
  QTest::mouseClick(form().LabelUrl2, Qt::LeftButton);
  const QString page = QString::fromUtf8(kAuthorUrl);
  EXPECT_EQ(opener_.opened, (QStringList{page, page}));
}

// The title label is built at each show from the main window's English check mark at that
// moment; both languages give the same text, with two blanks before the V.
TEST_F(TFormInfoTest, TitleIsBuiltAtEachShowFromTheEnglishCheckMark) {
  const QString expected = QStringLiteral(" KORVELIX  V 1.5.0");
  for (bool english : {true, false, true}) {
    SCOPED_TRACE(english ? "English" : "French");
    (english ? main_window().MenuEnglish : main_window().MenuFrancais)->trigger();
    EXPECT_EQ(form().english_checked(), english);
    form().Label1->setText(QStringLiteral("stale"));
    info();
    EXPECT_EQ(form().Label1->text(), expected);
    form().BitBtn1->click();
  }
}

// First show: centred over the main window, halves dropped, even where that is partly off
// the screen (the offscreen screen is 800 x 600). Later shows keep that place even after
// the main window moved.
TEST_F(TFormInfoTest, FirstShowIsCentredOverTheMainWindowLaterShowsStay) {
  main_window().move(600, 450);
  const QRect main_frame = main_window().frameGeometry();
  info();
  const QPoint first = form().pos();
  EXPECT_EQ(first, QPoint(main_frame.left() + (main_frame.width() - 290) / 2,
                          main_frame.top() + (main_frame.height() - 282) / 2));
  form().BitBtn1->click();
  main_window().move(400, 300);
  info();
  EXPECT_EQ(form().pos(), first);
}

TEST(InfoWindowPositionTest, CentresDropsHalvesAndRaisesNegativesToZero) {
  struct Case {
    QRect main_frame;
    QSize own;
    QPoint expected;
  };
  const Case cases[] = {
      {{100, 50, 702, 495}, {290, 282}, {306, 156}},  // 412/2 and 213/2 = 106
      {{0, 0, 391, 383}, {290, 282}, {50, 50}},       // 101 gives 50, not 51
      {{10, 20, 393, 385}, {290, 282}, {61, 71}},     // 103 gives 51
      {{-400, -300, 702, 495}, {290, 282}, {0, 0}},   // off the screen's top left
      {{5, 5, 200, 100}, {290, 282}, {0, 0}},         // main window smaller than the box
      {{-30, 40, 350, 320}, {290, 282}, {0, 59}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.main_frame.x() << "," << c.main_frame.y());
    EXPECT_EQ(info_window_position(c.main_frame, c.own), c.expected);
  }
}

// Info while the window is shown brings it to the front: still one about window, shown,
// where it was, with its title.
TEST_F(TFormInfoTest, SecondInfoLeavesOneWindowInFront) {
  info();
  const QPoint place = form().pos();
  info();
  int about_windows = 0;
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (qobject_cast<TFormInfo*>(widget) != nullptr) ++about_windows;
  }
  EXPECT_EQ(about_windows, 1);
  EXPECT_TRUE(form().isVisible());
  EXPECT_EQ(form().pos(), place);
  EXPECT_EQ(form().Label1->text(), " KORVELIX  V 1.5.0");
}

// OK, its default-button Enter key, and Escape each hide the window, which shows again.
TEST_F(TFormInfoTest, OkEnterAndEscapeHideTheWindowWhichShowsAgain) {
  info();
  QTest::mouseClick(form().BitBtn1, Qt::LeftButton);
  EXPECT_FALSE(form().isVisible());
  info();
  EXPECT_TRUE(form().isVisible());

  QTest::keyClick(&form(), Qt::Key_Escape);
  EXPECT_FALSE(form().isVisible());
  info();
  EXPECT_TRUE(form().isVisible());
  // A key pressed on the OK button reaches the window the same way.
  QTest::keyClick(form().BitBtn1, Qt::Key_Escape);
  EXPECT_FALSE(form().isVisible());
  info();
  QTest::keyClick(&form(), Qt::Key_Return);
  EXPECT_FALSE(form().isVisible());
  EXPECT_TRUE(opener_.opened.isEmpty());
}

// What the window looks like: the sky-blue panel around the controls on the window's face.
TEST_F(TFormInfoTest, PanelsArePaintedInTheirColours) {
  info();
  const QImage pixels = form().grab().toImage();
  EXPECT_EQ(pixels.pixelColor(20, 140), QColor(166, 202, 240));
  EXPECT_EQ(pixels.pixelColor(270, 250), QColor(166, 202, 240));
  EXPECT_EQ(pixels.pixelColor(3, 3), form().palette().color(QPalette::Button));
  EXPECT_EQ(pixels.pixelColor(20 + 8, 20 + 8), form().Panel1->color());
}

}  // namespace
}  // namespace korvelix
