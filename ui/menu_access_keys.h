// The menu bar by keys, as desktop programs have it: F10 makes the bar active on its first
// item (the arrows walk the bar, Enter or Down opens, Escape gives the keys back), Alt and
// a caption's access letter opens that menu or runs that command, and the access letters
// are underlined only while Alt is held. The captions keep their text, with no '&': the
// letters come from this file's table and a style draws them on the bar only while Alt is
// down, so a player who never presses Alt sees the bar exactly as before. A screen reader
// is told the name of each entry the keys reach that its caption does not say ("Level
// menu", "Help" for "?"), and Down on a command names it.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

class QAction;
class QKeyEvent;
class QMenuBar;

namespace korvelix {

class AccessLetterStyle;

// Where `caption`'s access letter stands in it, or -1 for a caption without one. No two
// captions that can share the bar (in either language) have the same letter.
int access_letter(const QString& caption);

// Installed on a window's menu bar for the life of the bar.
class MenuAccessKeys : public QObject {
  Q_OBJECT

 public:
  explicit MenuAccessKeys(QMenuBar& bar);

  // Whether the access letters are drawn underlined now.
  bool letters_shown() const;

  // What a screen reader is to hear of the bar goes through `say`, in the language
  // `english` tells; nothing is said before this is called.
  void speak_with(std::function<void(const QString&)> say, std::function<bool()> english);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool in_bar_window(QObject* watched) const;
  void show_letters(bool shown);
  // F10: the bar takes the keys on its first item, as Alt pressed and released alone does.
  void activate_bar();
  // Back to where the keys were before F10, if the bar still has them.
  void give_keys_back();
  // Alt and a letter: the bar item whose access letter it is opens or runs; false when no
  // caption has that letter.
  bool open_by_letter(const QKeyEvent& key);
  // The bar's entry `action` was reached: its spoken name, when its caption is not enough.
  void say_entry(const QAction* action);

  QMenuBar& bar_;
  AccessLetterStyle* style_;
  // Where the keys were when F10 gave them to the bar.
  QPointer<QWidget> keys_back_to_;
  std::function<void(const QString&)> say_;
  std::function<bool()> english_;
};

}  // namespace korvelix
