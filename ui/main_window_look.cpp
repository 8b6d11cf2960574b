// The main window's look: its fonts, the helpers that dress its controls, and the fonts of
// its first frame.
#include "main_window_look.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QList>

#include "picture_loading.h"
#include "unit_main.h"

namespace korvelix {
namespace {

QFont font_of(const char* family, int pixels, bool bold = false, bool italic = false,
              bool underline = false) {
  QFont font(QString::fromLatin1(family));
  font.setStyleHint(QFont::SansSerif);
  font.setPixelSize(pixels);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

}  // namespace

QFont form_font() { return font_of("MS Sans Serif", 11); }
QFont board_font() { return font_of("Arial", 16, true); }
QFont arsenal_font() { return font_of("Arial", 11, true); }
QFont title_font() { return font_of("Arial", 16, true, true); }
QFont link_font() { return font_of("Arial", 15, true, false, true); }
QFont balloon_font() { return font_of("Arial", 12); }
QFont bravo_font() { return font_of("Arial", 21, true); }

void fill_with(QWidget* widget, const QColor& colour) {
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, colour);
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

// The classic group box: the whole box in its colour, a thin grey frame whose top line
// runs through the middle of the caption, the caption on a strip of the box's colour. Qt's
// own styles put the frame under the caption, where it would cut through the ship pictures
// that sit 16 pixels from the top of their boxes.
QGroupBox* group_box(QWidget* parent, QRect place, const char* caption, const QColor& colour) {
  auto* box = new QGroupBox(QString::fromUtf8(caption), parent);
  box->setGeometry(place);
  fill_with(box, colour);
  box->setStyleSheet(QStringLiteral("QGroupBox { background-color: %1; background-clip: margin;"
                                    " border: 1px solid rgb(160, 160, 160);"
                                    " border-radius: 0px; margin-top: 6px; }"
                                    "QGroupBox::title { subcontrol-origin: margin;"
                                    " subcontrol-position: top left; left: 6px; top: 0px;"
                                    " padding: 0px 2px 0px 0px; background-color: %1; }"
                                    // Only a box reached by Tab has the focus.
                                    "QGroupBox:focus { border: 1px dashed black; }")
                         .arg(colour.name()));
  // A style sheet stops the font from flowing down from the parent, so the box takes it
  // explicitly: the ship boxes use the ship panel's font.
  box->setFont(parent->font());
  return box;
}

QLabel* panel_picture(QWidget* parent, QRect place, const char* picture, bool visible) {
  auto* label = new QLabel(parent);
  label->setGeometry(place);
  label->setPixmap(
      transparent_pixmap(picture_path(QString::fromLatin1(picture)), kPanelSeeThrough));
  label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
  label->setVisible(visible);
  return label;
}

QList<QFont> TForm1::first_frame_fonts() {
  return {form_font(), board_font(), arsenal_font(), title_font(), link_font()};
}

void TForm1::load_first_frame_fonts() {
  for (const QFont& font : first_frame_fonts()) QFontMetrics(font).height();
}

}  // namespace korvelix
