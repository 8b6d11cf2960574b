// The link label: what a label made without a design looks like, how address and caption
// relate, and what a click does, with the browser replaced by a recorder.
#include "label_url.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QSignalSpy>
#include <QTest>

#include "recording_url_opener.h"

namespace korvelix {
namespace {

using test::RecordingUrlOpener;

const QString kPage = QStringLiteral("https://pellacor.example.org/");

bool has_pixel_of(const QImage& image, QColor colour) {
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixelColor(x, y) == colour) return true;
    }
  }
  return false;
}

TEST(TLabelUrlTest, WithoutDesignShowsHttpInBlueUnderlinedWithHandPointer) {
  RecordingUrlOpener opener;
  TLabelUrl label(opener);
  EXPECT_EQ(label.text(), "Http://");
  EXPECT_EQ(label.Url(), "");
  EXPECT_EQ(label.palette().color(QPalette::WindowText), QColor(0, 0, 255));
  EXPECT_TRUE(label.font().underline());
  EXPECT_FALSE(label.font().bold());
  EXPECT_FALSE(label.font().italic());
  EXPECT_FALSE(label.font().strikeOut());
  EXPECT_EQ(label.cursor().shape(), Qt::PointingHandCursor);

  label.resize(80, 20);
  const QImage pixels = label.grab().toImage();
  EXPECT_TRUE(has_pixel_of(pixels, QColor(0, 0, 255)));

  // Its address is empty: the click asks the opener for the empty text, which opens nothing
  // (the Qt opener drops it, see its tests).
  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_EQ(opener.opened, QStringList{QString()});
}

TEST(TLabelUrlTest, UrlSetsTheCaptionButNotTheOtherWayRound) {
  RecordingUrlOpener opener;
  TLabelUrl label(opener);
  label.setUrl(kPage);
  EXPECT_EQ(label.text(), kPage);
  EXPECT_EQ(label.Url(), kPage);

  label.setText(QStringLiteral("Mon site"));
  EXPECT_EQ(label.text(), "Mon site");
  EXPECT_EQ(label.Url(), kPage);
  QTest::mouseClick(&label, Qt::LeftButton);
  EXPECT_EQ(opener.opened, QStringList{kPage});
}

// A window design sets the label's own caption first and its address after, through the
// property: whatever caption the design holds, the label shows its address.
TEST(TLabelUrlTest, DesignOrderShowsTheUrl) {
  RecordingUrlOpener opener;
  TLabelUrl label(opener);
  label.setText(QStringLiteral("LabelUrl1"));
  ASSERT_TRUE(label.setProperty("Url", kPage));
  EXPECT_EQ(label.text(), kPage);
  EXPECT_EQ(label.property("Url").toString(), kPage);
}

TEST(TLabelUrlTest, OnClickRunsFirstWithTheLabelAsSender) {
  RecordingUrlOpener opener;
  TLabelUrl label(opener);
  label.setUrl(kPage);
  std::vector<QObject*> senders;
  qsizetype opened_before_on_click = -1;
  label.OnClick = [&](QObject* sender) {
    senders.push_back(sender);
    opened_before_on_click = opener.opened.size();
  };
  int url_clicks = 0;
  label.OnUrlClick = [&](QObject*) { ++url_clicks; };

  QTest::mouseClick(&label, Qt::LeftButton);
  ASSERT_EQ(senders.size(), 1u);
  EXPECT_EQ(senders.front(), &label);
  EXPECT_EQ(opened_before_on_click, 0);
  EXPECT_EQ(opener.opened, QStringList{kPage});
  EXPECT_EQ(url_clicks, 0);
}

// Only a left button pressed and released on the label is a click.
TEST(TLabelUrlTest, OnlyALeftClickOnTheLabelOpens) {
  RecordingUrlOpener opener;
  TLabelUrl label(opener);
  label.setUrl(kPage);
  label.resize(200, 20);
  QSignalSpy clicks(&label, &TLabelUrl::clicked);

  QTest::mouseClick(&label, Qt::RightButton);
  QTest::mouseClick(&label, Qt::MiddleButton);
  QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(10, 10));
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(250, 10));
  QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(10, 10));
  EXPECT_TRUE(opener.opened.isEmpty());
  EXPECT_EQ(clicks.count(), 0);

  QTest::mouseClick(&label, Qt::LeftButton, {}, QPoint(190, 15));
  EXPECT_EQ(opener.opened, QStringList{kPage});
  EXPECT_EQ(clicks.count(), 1);
}

TEST(TLabelUrlTest, OpenerCanBeReplaced) {
  RecordingUrlOpener first;
  RecordingUrlOpener second;
  TLabelUrl label(first);
  label.setUrl(kPage);
  label.set_opener(second);
  label.url_click(&label);
  EXPECT_TRUE(first.opened.isEmpty());
  EXPECT_EQ(second.opened, QStringList{kPage});
}

// A design box made for a short address grows about its centre to show a long one, but
// stays inside its parent; a caption that fits leaves the box alone.
TEST(TLabelUrlTest, WidensAboutItsCentreWithinItsParent) {
  RecordingUrlOpener opener;
  QWidget parent;
  parent.resize(269, 253);
  TLabelUrl label(opener, &parent);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(15);
  font.setBold(true);
  label.setFont(font);

  label.setGeometry(82, 151, 134, 18);
  label.setUrl(QStringLiteral("http://a.fr/"));
  label.widen_to_caption();
  EXPECT_EQ(label.geometry(), QRect(82, 151, 134, 18));

  label.setUrl(kPage);
  label.widen_to_caption();
  const QRect wide = label.geometry();
  EXPECT_GE(wide.width(), label.fontMetrics().horizontalAdvance(kPage));
  EXPECT_NEAR(wide.center().x(), QRect(82, 151, 134, 18).center().x(), 1);
  EXPECT_EQ(wide.top(), 151);
  EXPECT_EQ(wide.height(), 18);

  label.setGeometry(200, 10, 40, 18);
  label.widen_to_caption();
  EXPECT_GE(label.geometry().left(), 0);
  EXPECT_LE(label.geometry().right(), parent.width() - 1);

  label.setUrl(QString(200, QLatin1Char('x')));
  label.widen_to_caption();
  EXPECT_EQ(label.geometry().left(), 0);
  EXPECT_EQ(label.geometry().width(), parent.width());
}

}  // namespace
}  // namespace korvelix
