// The peer of the program-level CPU and memory benchmark (bench/program_cpu.sh):
// what a Qt developer would write for the same animation with stock widgets. The
// test window's size, two timers of 50 ms and 100 ms, two progress bars stepped as
// the two wheels are (0..200 by 5 wrapping past 200 to 0; 0..99 by 1 on a 0..100
// range) and labels with the percent and the position.
#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QProgressBar>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace {

QLabel* MakeLabel(QWidget* parent, const QString& text, int x, int y, int w, int h) {
  auto* label = new QLabel(text, parent);
  label->setGeometry(x, y, w, h);
  return label;
}

QProgressBar* MakeBar(QWidget* parent, int max, int x, int y, int w, int h) {
  auto* bar = new QProgressBar(parent);
  bar->setRange(0, max);
  bar->setValue(0);
  bar->setGeometry(x, y, w, h);
  return bar;
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.setWindowTitle("Plain Progress");
  window.resize(626, 439);
  window.setFont(QFont("MS Sans Serif", 8));

  QProgressBar* demoBar = MakeBar(&window, 200, 455, 40, 115, 24);
  QLabel* demoText = MakeLabel(&window, "0%", 495, 15, 50, 15);
  QLabel* demoPosition = MakeLabel(&window, "Label", 475, 170, 100, 15);
  QProgressBar* testBar = MakeBar(&window, 100, 195, 20, 100, 24);
  QLabel* testPosition = MakeLabel(&window, "Label", 250, 190, 100, 15);

  int demoCount = 0;
  QTimer demoTimer;
  QObject::connect(&demoTimer, &QTimer::timeout, [&] {
    demoCount += 5;
    if (demoCount > 200) demoCount = 0;
    demoBar->setValue(demoCount);
    demoText->setText(QString::number(demoCount * 100 / 200) + '%');
    demoPosition->setText("Position - " + QString::number(demoCount));
  });
  int testCount = 0;
  QTimer testTimer;
  QObject::connect(&testTimer, &QTimer::timeout, [&] {
    testCount += 1;
    if (testCount > 99) testCount = 0;
    testBar->setValue(testCount);
    testPosition->setText("Position:  " + QString::number(testCount));
  });
  demoTimer.start(50);
  testTimer.start(100);

  window.show();
  return QApplication::exec();
}
