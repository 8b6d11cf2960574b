// The help viewer window and the reading of the help file format described in the header.
#include "qt_help_viewer.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMessageBox>
#include <QShortcut>
#include <QStringList>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>
#include <QWidget>
#include <algorithm>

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

// The items of one list in the HTML; a longer list is cut into lists of this many.
constexpr qsizetype kListPart = 16;
// The space Qt leaves above and below a list.
constexpr int kListMargin = 12;
// The longest run of characters without a break point that is shown as it is; a longer one
// gets an invisible break point (a zero-width space) after every kLongestRun characters.
// Qt looks for a line's break point through the rest of the word, so one long word costs
// the square of its length to lay out.
constexpr qsizetype kLongestRun = 32;

// A block's text as HTML: escaped, with break points in runs too long to lay out quickly.
QString shown_text(const QString& text) {
  QString broken;
  broken.reserve(text.size() + text.size() / kLongestRun);
  qsizetype run = 0;
  for (const QChar c : text) {
    if (c.isSpace()) {
      run = 0;
    } else if (run >= kLongestRun && !c.isLowSurrogate() && !c.isMark()) {
      // Never inside a character's pair of halves, nor before an accent that goes with
      // the letter before it.
      broken += QChar(0x200B);
      run = 0;
    }
    if (!c.isSpace()) ++run;
    broken += c;
  }
  return broken.toHtmlEscaped();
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

// The help's text as a screen reader reads it: its lines are the help's paragraphs (and
// list items), not the lines the window happens to wrap them into, so a reader that reads
// the line at the caret reads a whole paragraph; its say-all goes by sentences. Qt's own
// interface for a text edit gives the wrapped lines, cut mid-sentence.
class HelpTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
 public:
  explicit HelpTextAccessible(QTextEdit* edit)
      : QAccessibleWidget(edit, QAccessible::EditableText) {}

  QTextEdit* edit() const { return static_cast<QTextEdit*>(widget()); }

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }
  QAccessible::State state() const override {
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.multiLine = true;
    state.selectableText = true;
    return state;
  }
  QString text(QAccessible::Text t) const override {
    if (t == QAccessible::Value) return plain();
    return QAccessibleWidget::text(t);
  }

  // Paragraphs are parted by '\n', which the default line boundaries of the interface go by.
  QString plain() const { return edit()->document()->toPlainText(); }
  QString text(int start, int end) const override { return plain().mid(start, end - start); }
  int characterCount() const override { return static_cast<int>(plain().size()); }
  int cursorPosition() const override { return edit()->textCursor().position(); }
  void setCursorPosition(int position) override {
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(position);
    edit()->setTextCursor(cursor);
  }
  int selectionCount() const override { return edit()->textCursor().hasSelection() ? 1 : 0; }
  void selection(int index, int* start, int* end) const override {
    *start = *end = 0;
    const QTextCursor cursor = edit()->textCursor();
    if (index != 0 || !cursor.hasSelection()) return;
    *start = cursor.selectionStart();
    *end = cursor.selectionEnd();
  }
  void addSelection(int start, int end) override { setSelection(0, start, end); }
  void removeSelection(int index) override {
    if (index != 0) return;
    QTextCursor cursor = edit()->textCursor();
    cursor.clearSelection();
    edit()->setTextCursor(cursor);
  }
  void setSelection(int index, int start, int end) override {
    if (index != 0) return;
    QTextCursor cursor = edit()->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    edit()->setTextCursor(cursor);
  }
  QRect characterRect(int offset) const override {
    QTextCursor cursor(edit()->document());
    cursor.setPosition(std::clamp(offset, 0, characterCount()));
    QRect rect = edit()->cursorRect(cursor);
    rect.setWidth(edit()->fontMetrics().averageCharWidth());
    return rect.translated(edit()->viewport()->mapToGlobal(QPoint(0, 0)));
  }
  int offsetAtPoint(const QPoint& point) const override {
    return edit()->cursorForPosition(edit()->viewport()->mapFromGlobal(point)).position();
  }
  void scrollToSubstring(int start, int) override {
    setCursorPosition(start);
    edit()->ensureCursorVisible();
  }
  // A line is a paragraph, without the separator after it, as Qt gives a wrapped line.
  QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                       int* end) const override {
    if (boundary != QAccessible::LineBoundary && boundary != QAccessible::ParagraphBoundary) {
      return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
    }
    return paragraph(edit()->document()->findBlock(std::clamp(offset, 0, characterCount())), start,
                     end);
  }
  QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                           int* end) const override {
    if (boundary != QAccessible::LineBoundary && boundary != QAccessible::ParagraphBoundary) {
      return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
    }
    return paragraph(
        edit()->document()->findBlock(std::clamp(offset, 0, characterCount())).previous(), start,
        end);
  }
  QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                          int* end) const override {
    if (boundary != QAccessible::LineBoundary && boundary != QAccessible::ParagraphBoundary) {
      return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
    }
    return paragraph(edit()->document()->findBlock(std::clamp(offset, 0, characterCount())).next(),
                     start, end);
  }
  QString paragraph(const QTextBlock& block, int* start, int* end) const {
    if (!block.isValid()) {
      *start = *end = -1;
      return {};
    }
    *start = block.position();
    *end = block.position() + block.length() - 1;
    return text(*start, *end);
  }
  // No attributes, over the whole text: Orca speaks a line run by run of attributes, and
  // an empty run at each offset lost the line's last character.
  QString attributes(int, int* start, int* end) const override {
    *start = 0;
    *end = characterCount();
    return {};
  }
};

QAccessibleInterface* help_text_accessible(const QString& class_name, QObject* object) {
  auto* edit = qobject_cast<QTextEdit*>(object);
  if (edit == nullptr || class_name != QLatin1String("QTextEdit") ||
      edit->objectName() != QLatin1String("help_text")) {
    return nullptr;
  }
  return new HelpTextAccessible(edit);
}

// Up and Down go from paragraph to paragraph, the unit a screen reader reads at the caret.
class ParagraphKeys : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    auto* edit = qobject_cast<QTextEdit*>(watched);
    if (edit == nullptr || event->type() != QEvent::KeyPress) return false;
    const auto& key = static_cast<const QKeyEvent&>(*event);
    if (key.modifiers() != Qt::NoModifier && key.modifiers() != Qt::KeypadModifier) return false;
    if (key.key() != Qt::Key_Down && key.key() != Qt::Key_Up) return false;
    QTextCursor cursor = edit->textCursor();
    cursor.clearSelection();
    if (key.key() == Qt::Key_Down) {
      if (!cursor.movePosition(QTextCursor::NextBlock)) cursor.movePosition(QTextCursor::End);
    } else if (!cursor.atBlockStart()) {
      cursor.movePosition(QTextCursor::StartOfBlock);
    } else {
      cursor.movePosition(QTextCursor::PreviousBlock);
    }
    edit->setTextCursor(cursor);
    edit->ensureCursorVisible();
    return true;
  }
};

// "Korvelix - Help" as a screen reader says it: a comma, not a dash read aloud.
QString spoken_title(QString title) {
  return title.replace(QLatin1String(" - "), QLatin1String(", "));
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
  // The items of the list being read, escaped.
  QStringList items;

  const auto close_block = [&] {
    if (open == Open::paragraph) html += QStringLiteral("<p>%1</p>").arg(shown_text(block));
    if (open == Open::item) items << shown_text(block);
    block.clear();
    open = Open::nothing;
  };
  // A long list goes out as lists of at most kListPart items, one after the other without
  // a gap: the cost of laying out a list item grows with the number of items of its list.
  const auto close_list = [&] {
    close_block();
    for (qsizetype first = 0; first < items.size(); first += kListPart) {
      const bool continued = first > 0;
      const bool continues = first + kListPart < items.size();
      html += continued || continues
                  ? QStringLiteral("<ul style=\"margin-top:%1px; margin-bottom:%2px\">")
                        .arg(continued ? 0 : kListMargin)
                        .arg(continues ? 0 : kListMargin)
                  : QStringLiteral("<ul>");
      for (qsizetype i = first; i < items.size() && i < first + kListPart; ++i) {
        html += QStringLiteral("<li>") + items[i] + QStringLiteral("</li>");
      }
      html += QStringLiteral("</ul>");
    }
    items.clear();
  };
  const auto heading = [&](const char* tag, const QString& text) {
    close_list();
    html += QStringLiteral("<%1>%2</%1>").arg(QLatin1String(tag), shown_text(text));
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
  // A read-only text edit rather than a text browser: the help has no links, and screen
  // readers take a browser's text for a label, an edit's for a text they read line by line.
  browser_ = new QTextEdit(window_);
  browser_->setObjectName(QStringLiteral("help_text"));
  browser_->setReadOnly(true);
  browser_->setUndoRedoEnabled(false);
  // Read by keys: a caret that the arrows move through the lines, so a screen reader
  // reads each line and its say-all the whole text through the text interface. Still
  // read-only; selecting to copy works with the mouse and with Shift and the arrows.
  browser_->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
  browser_->setFocusPolicy(Qt::StrongFocus);
  browser_->installEventFilter(new ParagraphKeys(browser_));
  static const bool factory_installed = [] {
    QAccessible::installFactory(help_text_accessible);
    return true;
  }();
  (void)factory_installed;
  // The text fills the window: a margin of its own keeps it off the window's edges.
  browser_->setFrameShape(QFrame::NoFrame);
  browser_->document()->setDocumentMargin(kTextMargin);
  auto* layout = new QVBoxLayout(window_);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  window_->resize(kViewerWidth, kViewerHeight);
  // Escape closes the help, as it closes other desktop programs' help windows.
  auto* closer = new QShortcut(QKeySequence(Qt::Key_Escape), window_);
  closer->setContext(Qt::WindowShortcut);
  QObject::connect(closer, &QShortcut::activated, window_.data(), &QWidget::close);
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
  // A screen reader says the title once, as the window's name, and then the paragraph the
  // caret is on: the first one after the title.
  window_->setAccessibleName(spoken_title(window_->windowTitle()));
  browser_->setHtml(to_html(text));
  browser_->moveCursor(QTextCursor::Start);
  if (!title.isEmpty()) browser_->moveCursor(QTextCursor::NextBlock);
  window_->show();
  window_->raise();
  window_->activateWindow();
  // The text has the keys from the start, its caret on the title.
  browser_->setFocus(Qt::ActiveWindowFocusReason);
}

}  // namespace korvelix
