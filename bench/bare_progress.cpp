// The floor of the program-level CPU and memory benchmark (bench/program_cpu.sh):
// the test window's size with only what its animation changes, in stock widgets
// at their defaults. Two progress bars stepped as the two wheels are (0..200 by 5
// on a 50 ms timer, wrapping past 200 to 0; 0..99 by 1 on a 100 ms timer on a
// 0..100 range) and three labels with the percent and the two positions, set at
// the same ticks; no font of its own and no words around the numbers.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QTimer>
#include <QWidget>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Bare Progress");
  window.resize(626, 439);

  QProgressBar demoBar(&window), testBar(&window);
  demoBar.setRange(0, 200);
  demoBar.setGeometry(455, 40, 115, 24);
  testBar.setGeometry(195, 20, 100, 24);
  QLabel demoText(&window), demoPosition(&window), testPosition(&window);
  demoText.setGeometry(495, 15, 50, 15);
  demoPosition.setGeometry(475, 170, 100, 15);
  testPosition.setGeometry(250, 190, 100, 15);

  int demoCount = 0;
  QTimer demoTimer;
  QObject::connect(&demoTimer, &QTimer::timeout, [&] {
    demoCount = demoCount >= 200 ? 0 : demoCount + 5;
    demoBar.setValue(demoCount);
    demoText.setNum(demoCount / 2);
    demoPosition.setNum(demoCount);
  });
  int testCount = 0;
  QTimer testTimer;
  QObject::connect(&testTimer, &QTimer::timeout, [&] {
    testCount = testCount >= 99 ? 0 : testCount + 1;
    testBar.setValue(testCount);
    testPosition.setNum(testCount);
  });
  demoTimer.start(50);
  testTimer.start(100);

  window.show();
  return QApplication::exec();
}
