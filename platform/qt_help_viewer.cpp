// The help viewer window and the reading of the help file format described in the header.
#include "qt_help_viewer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QStringList>
#include <QTextBrowser>
#include <QTextCursor>
#include <QVBoxLayout>
#include <QWidget>

namespace korvelix {
namespace {

constexpr int kViewerWidth = 560;
constexpr int kViewerHeight = 620;
constexpr int kTextMargin = 16;

QStringList help_lines(const QString& help_text) {
  QString text = help_text;
  if (text.startsWith(QChar(0xFEFF))) text.remove(0, 1);
  QStringList lines = text.split(QLatin1Char('\n'));
  for (QString& line : lines) {
    while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
  }
  return lines;
}

// Every text the viewer shows of its own, French and English side by side.
struct HelpTexts {
  const char* missing;  // %1 the file, %2 the folder it was looked for in
  const char* unreadable;
  const char* too_large;  // %2 the largest size in KiB
  const char* title;      // of the message box when the application has no name
};
constexpr HelpTexts kFrench{
    "Impossible de trouver le fichier d'aide \"%1\" dans le dossier %2.",
    "Le fichier d'aide \"%1\" ne peut pas être lu.",
    "Le fichier d'aide \"%1\" dépasse %2 Kio : il n'est pas affiché.",
    "Aide",
};
constexpr HelpTexts kEnglish{
    "Cannot find the help file \"%1\" in the folder %2.",
    "The help file \"%1\" cannot be read.",
    "The help file \"%1\" is larger than %2 KiB and is not shown.",
    "Help",
};

enum class Problem { missing, unreadable, too_large };

// The help file could not be shown: says so, naming the file and, when it is missing, the
// folder it was looked for in.
void report_unshown(QWidget* owner, const QString& help_file, Problem problem, bool english) {
  const HelpTexts& texts = english ? kEnglish : kFrench;
  QString text;
  switch (problem) {
    case Problem::missing:
      text = QString::fromUtf8(texts.missing)
                 .arg(help_file, QDir::toNativeSeparators(QDir::currentPath()));
      break;
    case Problem::unreadable:
      text = QString::fromUtf8(texts.unreadable).arg(help_file);
      break;
    case Problem::too_large:
      text = QString::fromUtf8(texts.too_large)
                 .arg(help_file, QString::number(QtHelpViewer::largest_help_file / 1024));
      break;
  }
  QString title = QGuiApplication::applicationDisplayName();
  if (title.isEmpty()) title = QString::fromUtf8(texts.title);
  QMessageBox::warning(owner, title, text);
}

}  // namespace

QtHelpViewer::QtHelpViewer() = default;

QtHelpViewer::~QtHelpViewer() {
  // A window with an owner goes with its owner; one without is ours.
  if (window_ && window_->parentWidget() == nullptr) delete window_.data();
}

QString QtHelpViewer::title_of(const QString& help_text) {
  for (const QString& line : help_lines(help_text)) {
    if (line.startsWith(QLatin1String("# "))) return line.mid(2).trimmed();
  }
  return {};
}

QString QtHelpViewer::to_html(const QString& help_text) {
  enum class Open { nothing, paragraph, item };
  QString html;
  QString block;
  Open open = Open::nothing;
  bool in_list = false;

  const auto close_block = [&] {
    if (open == Open::paragraph) html += QStringLiteral("<p>%1</p>").arg(block.toHtmlEscaped());
    if (open == Open::item) html += QStringLiteral("<li>%1</li>").arg(block.toHtmlEscaped());
    block.clear();
    open = Open::nothing;
  };
  const auto close_list = [&] {
    close_block();
    if (in_list) html += QStringLiteral("</ul>");
    in_list = false;
  };
  const auto heading = [&](const char* tag, const QString& text) {
    close_list();
    html += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), text.toHtmlEscaped());
  };

  for (const QString& line : help_lines(help_text)) {
    const QString text = line.trimmed();
    if (text.isEmpty()) {
      close_list();
    } else if (line.startsWith(QLatin1String("# "))) {
      heading("h1", line.mid(2).trimmed());
    } else if (line.startsWith(QLatin1String("## "))) {
      heading("h2", line.mid(3).trimmed());
    } else if (line.startsWith(QLatin1String("- "))) {
      close_block();
      if (!in_list) html += QStringLiteral("<ul>");
      in_list = true;
      open = Open::item;
      block = line.mid(2).trimmed();
    } else if (open == Open::nothing) {
      close_list();
      open = Open::paragraph;
      block = text;
    } else {
      block += QLatin1Char(' ') + text;
    }
  }
  close_list();
  return html;
}

void QtHelpViewer::make_window(QWidget* owner) {
  if (window_) window_->deleteLater();
  // A window of its own that stays with its owner, above it and closed with it.
  window_ = new QWidget(owner, Qt::Window);
  window_->setObjectName(QStringLiteral("help_viewer"));
  browser_ = new QTextBrowser(window_);
  browser_->setObjectName(QStringLiteral("help_text"));
  browser_->setOpenLinks(false);
  browser_->setOpenExternalLinks(false);
  // The text fills the window: a margin of its own keeps it off the window's edges.
  browser_->setFrameShape(QFrame::NoFrame);
  browser_->document()->setDocumentMargin(kTextMargin);
  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  window_->resize(kViewerWidth, kViewerHeight);
  if (owner != nullptr) {
    const QRect over = owner->frameGeometry();
    window_->move(over.center() - QPoint(kViewerWidth / 2, kViewerHeight / 2));
  }
}

void QtHelpViewer::show_contents(QWidget* owner, const QString& help_file, bool english) {
  // The name stays relative: the kernel resolves it against the current directory, whose
  // name need not be valid UTF-8 and so may not survive a round trip through a QString.
  const QFileInfo info(help_file);
  if (help_file.isEmpty() || !info.exists()) {
    report_unshown(owner, help_file, Problem::missing, english);
    return;
  }
  // Only a regular file is opened: a named pipe would keep the window waiting.
  QFile file(help_file);
  if (!info.isFile() || !file.open(QIODevice::ReadOnly)) {
    report_unshown(owner, help_file, Problem::unreadable, english);
    return;
  }
  // At most one byte over the cap is read, whatever size the file claims.
  const QByteArray bytes = file.read(largest_help_file + 1);
  if (bytes.size() > largest_help_file) {
    report_unshown(owner, help_file, Problem::too_large, english);
    return;
  }
  const QString text = QString::fromUtf8(bytes);

  if (!window_ || window_->parentWidget() != owner) make_window(owner);
  const QString title = title_of(text);
  window_->setWindowTitle(title.isEmpty() ? info.fileName() : title);
  browser_->setHtml(to_html(text));
  browser_->moveCursor(QTextCursor::Start);
  window_->show();
  window_->raise();
  window_->activateWindow();
}

}  // namespace korvelix
