// Loading the game's pictures, which are compiled into the program as Qt resources under
// ":/pictures/<name>.png" (the desktop icon under ":/icons/korvelix.png").
#pragma once

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QString>

namespace korvelix {

// The colours that the ship-panel pictures and the OK tick use for their ground; the
// window shows those pixels as see-through.
inline const QColor kPanelSeeThrough{255, 255, 255};
inline const QColor kTickSeeThrough{128, 128, 0};

// ":/pictures/<name>.png", for example picture_path("ImageSM").
QString picture_path(const QString& name);
// The same picture drawn at twice the resolution, ":/pictures/<name>@2x.png". Loaded, it
// carries a device pixel ratio of 2, so it paints at the size of the plain one.
QString picture_path_2x(const QString& name);

// The picture with every pixel of exactly the colour `see_through` made fully transparent
// and every other pixel fully opaque. A missing file gives a null image.
QImage transparent_image(const QString& path, QColor see_through);

// The same as a pixmap for a label or a button; needs a running QGuiApplication. On a
// screen of more than one device pixel per pixel it takes the picture's "@2x" twin
// where there is one.
QPixmap transparent_pixmap(const QString& path, QColor see_through);

}  // namespace korvelix
