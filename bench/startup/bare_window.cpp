// The yardstick of the start-up benchmark: the smallest Qt Widgets program with a window,
// a plain background in the main window's green, of the main window's size and centred
// on the screen as the game's window is.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(192, 220, 192));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.resize(702, 516);
  const QRect screen = window.screen()->geometry();
  window.move(screen.center() - window.rect().center());
  window.show();
  return QApplication::exec();
}
