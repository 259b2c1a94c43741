// Test entry of the test programs that need Qt: one application object for the
// whole run, on the headless platform unless the caller chose another. The build
// picks the smallest application class the layer under test needs (PW_TEST_APP:
// 1 core, 2 gui, 3 widgets).
#include <cstdlib>

#include <gtest/gtest.h>

#if PW_TEST_APP == 1
#include <QCoreApplication>
using TestApplication = QCoreApplication;
#elif PW_TEST_APP == 2
#include <QGuiApplication>
using TestApplication = QGuiApplication;
#else
#include <QApplication>
using TestApplication = QApplication;
#endif

int main(int argc, char** argv) {
  if (std::getenv("QT_QPA_PLATFORM") == nullptr) setenv("QT_QPA_PLATFORM", "offscreen", 1);
  ::testing::InitGoogleTest(&argc, argv);
  TestApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
