// The menu bar's keys and access letters; see menu_access_keys.h.
#include "menu_access_keys.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionMenuItem>
#include <iterator>

#include "spoken_texts.h"

namespace korvelix {
namespace {

// Every caption of the bar in both languages and its access letter's place in it. In
// French: Nouveau, Indice, Statistiques, Puzzle, Annuler, Rétablir, Niveau, Langue,
// Info; in English: New, Hint, Statistics, Puzzle, Undo, Redo, Level, Language, Info.
// "?" has none: F1 opens the help.
struct AccessLetter {
  const char* caption;
  int index;
};
constexpr AccessLetter kAccessLetters[] = {
    // French, English, and the letters.
    {"Nouveau", 0},      {"New", 0},         // N, N
    {"Indice", 2},       {"Hint", 0},        // D, H
    {"Statistiques", 0}, {"Statistics", 0},  // S, S
    {"Puzzle", 0},                           // P in both
    {"Annuler", 0},      {"Undo", 0},        // A, U
    {"Rétablir", 0},     {"Redo", 0},        // R, R
    {"Niveau", 2},       {"Level", 0},       // V, L
    {"Langue", 0},       {"Language", 1},    // L, A
    {"Info", 0},                             // I in both
};

}  // namespace

int access_letter(const QString& caption) {
  for (const AccessLetter& letter : kAccessLetters) {
    if (caption == QString::fromUtf8(letter.caption)) return letter.index;
  }
  return -1;
}

// The application's own style for the bar, with the access letters underlined while they
// are shown. Otherwise every call goes to the application's style as it is, so the bar
// draws exactly as without this style.
class AccessLetterStyle : public QProxyStyle {
 public:
  AccessLetterStyle() : QProxyStyle(QStyleFactory::create(QApplication::style()->name())) {}

  bool shown = false;

  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* answer) const override {
    if (hint == SH_UnderlineShortcut && shown) return 1;
    // F10 and Alt alone walk the bar with the arrows whatever the style says.
    if (hint == SH_MenuBar_AltKeyNavigation) return 1;
    return QProxyStyle::styleHint(hint, option, widget, answer);
  }

  void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                   const QWidget* widget) const override {
    const auto* item = qstyleoption_cast<const QStyleOptionMenuItem*>(option);
    if (element == CE_MenuBarItem && shown && item != nullptr) {
      if (const int at = access_letter(item->text); at >= 0) {
        QStyleOptionMenuItem marked = *item;
        marked.text.insert(at, QLatin1Char('&'));
        QProxyStyle::drawControl(element, &marked, painter, widget);
        return;
      }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
  }
};

MenuAccessKeys::MenuAccessKeys(QMenuBar& bar)
    : QObject(&bar), bar_(bar), style_(new AccessLetterStyle) {
  style_->setParent(this);
  bar_.setStyle(style_);
  // A command chosen after F10, on the bar or in one of its menus, gives the keys back.
  connect(&bar_, &QMenuBar::triggered, this, [this] { give_keys_back(); });
  // Reached by keys (F10, the arrows, Alt and a letter) or by the pointer.
  connect(&bar_, &QMenuBar::hovered, this, &MenuAccessKeys::say_entry);
  // Alt is watched wherever the keys go in the window, its release included.
  qApp->installEventFilter(this);
}

bool MenuAccessKeys::letters_shown() const {
  return style_->shown;
}

void MenuAccessKeys::speak_with(std::function<void(const QString&)> say,
                                std::function<bool()> english) {
  say_ = std::move(say);
  english_ = std::move(english);
}

void MenuAccessKeys::say_entry(const QAction* action) {
  if (!say_ || action == nullptr) return;
  const std::string text =
      bar_entry_text(action->text().toStdString(), action->menu() != nullptr, english_());
  if (!text.empty()) say_(QString::fromStdString(text));
}

void MenuAccessKeys::show_letters(bool shown) {
  if (style_->shown == shown) return;
  style_->shown = shown;
  bar_.update();
}

bool MenuAccessKeys::in_bar_window(QObject* watched) const {
  const auto* widget = qobject_cast<const QWidget*>(watched);
  return widget != nullptr && widget->window() == bar_.window();
}

bool MenuAccessKeys::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::KeyRelease: {
      const auto& key = static_cast<const QKeyEvent&>(*event);
      const bool alt_down = (key.modifiers() & Qt::AltModifier) != 0;
      // Alt's own press carries the modifier, its release no longer does.
      show_letters(key.key() == Qt::Key_Alt ? event->type() == QEvent::KeyPress
                                            : alt_down && in_bar_window(watched));
      if (event->type() != QEvent::KeyPress || !in_bar_window(watched)) break;
      if (key.key() == Qt::Key_F10 && key.modifiers() == Qt::NoModifier) {
        activate_bar();
        return true;
      }
      // Escape on the bar: the bar lets its item go, then the keys go back.
      if (watched == &bar_ && key.key() == Qt::Key_Escape && bar_.hasFocus() &&
          keys_back_to_ != nullptr) {
        static_cast<QObject&>(bar_).event(event);
        give_keys_back();
        return true;
      }
      // Down on a command, which has no items to open, names it.
      if (watched == &bar_ && key.key() == Qt::Key_Down && key.modifiers() == Qt::NoModifier &&
          bar_.hasFocus() && bar_.activeAction() != nullptr &&
          bar_.activeAction()->menu() == nullptr && say_) {
        say_(QString::fromStdString(
            bar_command_text(bar_.activeAction()->text().toStdString(), english_())));
        return true;
      }
      if (key.modifiers() == Qt::AltModifier && open_by_letter(key)) return true;
      break;
    }
    case QEvent::FocusOut:
      // The keys left the bar after F10 for somewhere else (a click, another window): the
      // bar lets its item go, as on Escape. A menu opening takes no keys from it.
      if (watched == &bar_ && keys_back_to_ != nullptr &&
          static_cast<const QFocusEvent&>(*event).reason() != Qt::PopupFocusReason) {
        keys_back_to_ = nullptr;
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        static_cast<QObject&>(bar_).event(&escape);
      }
      break;
    case QEvent::ApplicationStateChange:
    case QEvent::WindowDeactivate:
      show_letters(false);
      break;
    default:
      break;
  }
  return false;
}

void MenuAccessKeys::activate_bar() {
  if (!bar_.isVisible() || bar_.hasFocus()) return;
  QAction* first = nullptr;
  for (QAction* action : bar_.actions()) {
    if (action->isVisible() && action->isEnabled() && !action->isSeparator()) {
      first = action;
      break;
    }
  }
  if (first == nullptr) return;
  // Qt 6 enters the bar's keyboard mode on Alt alone only where the desktop's theme asks
  // for it; the bar takes the keys here instead, and gives them back where they were.
  keys_back_to_ = QApplication::focusWidget();
  bar_.setFocus(Qt::MenuBarFocusReason);
  bar_.setActiveAction(first);
}

void MenuAccessKeys::give_keys_back() {
  QPointer<QWidget> back = keys_back_to_;
  keys_back_to_ = nullptr;
  if (bar_.hasFocus() && back != nullptr && back != &bar_) back->setFocus(Qt::MenuBarFocusReason);
}

bool MenuAccessKeys::open_by_letter(const QKeyEvent& key) {
  const QString text = key.text();
  QChar letter = text.size() == 1 ? text.front().toUpper() : QChar();
  if (letter.isNull() && key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) {
    letter = QChar(key.key());
  }
  if (letter.isNull()) return false;
  for (QAction* action : bar_.actions()) {
    const int at = access_letter(action->text());
    if (at < 0 || !action->isVisible() || !action->isEnabled()) continue;
    if (action->text().at(at).toUpper() != letter) continue;
    if (action->menu() != nullptr) {
      // Open on its first item, its title highlighted on the bar.
      bar_.setActiveAction(action);
      if (QMenu* menu = action->menu(); !menu->actions().isEmpty()) {
        menu->setActiveAction(menu->actions().front());
      }
    } else {
      action->trigger();
    }
    return true;
  }
  return false;
}

}  // namespace korvelix
