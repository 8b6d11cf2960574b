// A panel as the game's windows draw them: a flat colour with an optional caption, framed
// by an outer bevel, a border of the panel's colour and an inner bevel, and optionally by
// a sunken single border around all of it.
#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

namespace korvelix {

class BevelPanel : public QWidget {
  Q_OBJECT
 public:
  enum class Bevel { none, lowered, raised, space };

  explicit BevelPanel(QWidget* parent = nullptr);

  void set_bevels(Bevel outer, Bevel inner, int bevel_width);
  void set_border_width(int width);
  // The sunken 2-pixel edge of a panel with a single border. Children are placed inside it.
  void set_single_border(bool single);
  void set_color(const QColor& color);
  QColor color() const { return color_; }
  void set_caption(const QString& caption, Qt::Alignment alignment = Qt::AlignCenter);
  QString caption() const { return caption_; }

  // Puts `child` at (left, top) of the panel's client area with the given size; the client
  // area starts inside the single border.
  void place(QWidget* child, int left, int top, int width, int height);
  // Width of the single border: 2 with it, 0 without.
  int edge() const { return single_border_ ? 2 : 0; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Bevel outer_ = Bevel::raised;
  Bevel inner_ = Bevel::none;
  int bevel_width_ = 1;
  int border_width_ = 0;
  bool single_border_ = false;
  QColor color_;
  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignCenter;
};

}  // namespace korvelix
