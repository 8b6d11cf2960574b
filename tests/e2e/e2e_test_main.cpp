// Entry point of the end-to-end tests: a Qt application on the X server that the tests
// share with the program under test, used only to grab the screen.
#include <gtest/gtest.h>

#include <QGuiApplication>

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  if (qEnvironmentVariableIsEmpty("DISPLAY")) {
    fprintf(stderr, "No X display: run these tests under xvfb-run (ctest does).\n");
    return 1;
  }
  qputenv("QT_QPA_PLATFORM", "xcb");
  QGuiApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
