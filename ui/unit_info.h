// TFormInfo: the about window. It shows the program's title with its version, the author's
// name and web page; it is made the first time the main window's Info command asks for it,
// shown by that command without blocking it, and hidden again by its OK button or Escape.
#pragma once

#include <QDialog>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>

#include "platform.h"

class QLabel;
class QPushButton;

namespace korvelix {

class BevelPanel;
class TLabelUrl;

// Where the about window goes at its first show: centred over the main window (outer
// sizes, frames included), halves dropped, and never left of or above the screen's origin.
QPoint info_window_position(const QRect& main_frame, const QSize& own_outer_size);

class TFormInfo : public QDialog {
  Q_OBJECT

 public:
  // `main_window` owns the about window (it stays above it and goes with it) and is the one
  // it is centred over; `english_checked` reads the main window's language check mark;
  // `version_text` is appended to the title. The link labels open the author's web page
  // through `opener`.
  TFormInfo(QWidget* main_window, UrlOpener& opener, std::function<bool()> english_checked,
            const QString& version_text);

  BevelPanel* Panel2;
  BevelPanel* Panel1;
  QLabel* Image1;
  QLabel* Label1;
  QLabel* Label2;
  TLabelUrl* LabelUrl1;
  TLabelUrl* LabelUrl2;
  QPushButton* BitBtn1;

  // Whether the main window's English item is checked now, as FormShow reads it.
  bool english_checked() const;

  // Each show: the title label in the language checked in the main window.
  void FormShow(QObject* sender);
  // OK: hides the window; the next Info shows it again.
  void BitBtn1Click(QObject* sender);

  void setVisible(bool visible) override;

 protected:
  void showEvent(QShowEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;

 private:
  QWidget* main_window_;
  std::function<bool()> english_checked_;
  QString version_text_;
  bool placed_ = false;
};

}  // namespace korvelix
