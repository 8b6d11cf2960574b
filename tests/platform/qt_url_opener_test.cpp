// The address opener hands only real web addresses to the desktop; the desktop's handlers
// are replaced by a recorder so nothing is really opened.
#include "qt_url_opener.h"

#include <gtest/gtest.h>

#include <QDesktopServices>
#include <QObject>
#include <QUrl>

namespace korvelix {
namespace {

// Receives what QDesktopServices::openUrl would have opened.
class OpenedUrls : public QObject {
  Q_OBJECT
 public:
  QList<QUrl> opened;
 public slots:
  void open(const QUrl& url) { opened << url; }
};

class QtUrlOpenerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(scheme, &urls_, "open");
  }
  void TearDown() override {
    for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(scheme);
  }

  static constexpr const char* kSchemes[] = {"http",   "https",      "file",    "ftp",
                                             "mailto", "javascript", "korvelix"};
  OpenedUrls urls_;
  QtUrlOpener opener_;
};

TEST_F(QtUrlOpenerTest, WebAddressesAreOpenedAsGiven) {
  struct Case {
    const char* text;
    const char* opened;
  };
  const Case cases[] = {
      {"https://pellacor.example.org/", "https://pellacor.example.org/"},
      {"http://pellacor.example.org", "http://pellacor.example.org"},
      {"HTTPS://pellacor.example.org/jeux/korvelix.html?v=1.5.0#top",
       "https://pellacor.example.org/jeux/korvelix.html?v=1.5.0#top"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    urls_.opened.clear();
    opener_.open_url(QString::fromLatin1(c.text));
    ASSERT_EQ(urls_.opened.size(), 1);
    EXPECT_EQ(urls_.opened.front().toString(), QString::fromLatin1(c.opened));
  }
}

// Empty or faulty text opens nothing and does not fail; nor does an address that is not a
// web page, which a shell would have run or opened as a file.
TEST_F(QtUrlOpenerTest, AnythingElseOpensNothing) {
  const char* const faulty[] = {
      "",
      "Http://",
      "https://",
      "http:///path-without-host",
      "pellacor.example.org",
      "//pellacor.example.org/",
      "not an address",
      "https://pellacor example.org/",
      "https://pellacor.example.org:99999999/",
      "file:///etc/passwd",
      "/usr/bin/xterm",
      "ftp://pellacor.example.org/",
      "mailto:pellacor@example.org",
      "javascript:alert(1)",
      "korvelix://pellacor.example.org/",
      "https://pellacor.example.org/; rm -rf ~",
  };
  for (const char* text : faulty) {
    SCOPED_TRACE(text);
    EXPECT_NO_THROW(opener_.open_url(QString::fromLatin1(text)));
  }
  EXPECT_TRUE(urls_.opened.isEmpty()) << urls_.opened.front().toString().toStdString();
}

}  // namespace
}  // namespace korvelix

#include "qt_url_opener_test.moc"
