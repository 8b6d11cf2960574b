// The main window's look: its colours, its fonts, and the helpers that give a control its
// ground, its classic group box frame or its ship picture.
#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QGroupBox;
class QLabel;
class QWidget;

namespace korvelix {

inline constexpr QColor kMoneyGreen{192, 220, 192};
// The hint balloon's ground: its square is water, or a ship.
inline constexpr QColor kHintWater{215, 232, 255};
inline constexpr QColor kHintShip{255, 236, 190};
// The desktop's colour for the gradient of an active window caption.
inline constexpr QColor kGradientActiveCaption{185, 209, 234};

// The window's fonts. The first five show in the window's first frame (the form's font in
// the menu bar and the board's clues); the balloon's and the congratulation's come later.
QFont form_font();
QFont board_font();
QFont arsenal_font();
QFont title_font();
QFont link_font();
QFont balloon_font();
QFont bravo_font();

// The widget's ground in `colour`.
void fill_with(QWidget* widget, const QColor& colour);
// A group box at `place` in `colour`, with the classic frame.
QGroupBox* group_box(QWidget* parent, QRect place, const char* caption, const QColor& colour);
// A picture of the ship panel, by its picture name, with its see-through colour.
QLabel* panel_picture(QWidget* parent, QRect place, const char* picture, bool visible);

}  // namespace korvelix
