// A panel drawn the classic desktop way: an optional single sunken border, an outer bevel,
// a border of the panel's colour, an inner bevel, then the caption. The congratulation
// panel and the credit panel of the main window are made of it.
#pragma once

#include <QColor>
#include <QPoint>
#include <QString>
#include <QWidget>

namespace korvelix {

class BevelPanel : public QWidget {
  Q_OBJECT

 public:
  enum class Bevel { none, raised, lowered };

  explicit BevelPanel(QWidget* parent = nullptr);

  void set_bevels(Bevel outer, Bevel inner, int bevel_width, int border_width);
  // The two-pixel sunken edge of a control with a single border; children sit inside it.
  void set_single_border(bool on);
  void set_colour(const QColor& colour);
  void set_caption(const QString& caption, Qt::Alignment alignment);

  QString caption() const { return caption_; }
  QColor colour() const { return colour_; }
  // Where the client area starts: children's places are counted from here.
  QPoint client_origin() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Bevel outer_ = Bevel::raised;
  Bevel inner_ = Bevel::none;
  int bevel_width_ = 1;
  int border_width_ = 0;
  bool single_border_ = false;
  QColor colour_{192, 192, 192};
  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignCenter;
};

}  // namespace korvelix
