// The yardsticks of the start-up benchmark: the smallest Qt Widgets program with a window,
// a plain background in the main window's green, of the main window's size and centred
// on the screen as the game's window is. With --text it also shows one line of text in
// the game's menu font, which is what any window with words pays for fonts on top.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QScreen>
#include <QWidget>
#include <cstring>

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QWidget window;
  QPalette palette = window.palette();
  palette.setColor(QPalette::Window, QColor(192, 220, 192));
  window.setPalette(palette);
  window.setAutoFillBackground(true);
  window.resize(702, 516);
  if (argc > 1 && std::strcmp(argv[1], "--text") == 0) {
    auto* line = new QLabel(QStringLiteral("Nouveau  Niveau  Langue  Aide  Info"), &window);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(11);
    line->setFont(font);
    line->move(8, 4);
  }
  const QRect screen = window.screen()->geometry();
  window.move(screen.center() - window.rect().center());
  window.show();
  return QApplication::exec();
}
